// The remote ad configuration, as the start-up reads an answer's body: any body gives a
// configuration or none, never a crash.
#include "fuzz_support.h"
#include "services/ad_configuration.h"
#include "services/rest_api.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto doc = Pelloride::ParseBody(fuzz::Text(data, size));
  const eng::Json* android = doc && doc->IsObject() ? doc->Get("android") : nullptr;
  if (!android) return 0;
  const AdConfiguration c = AdConfiguration::FromAndroid(*android);
  (void)services::ConfigString(*android, "ads_show_flag", "off");
  fuzz::Require(c.AdFrequencey() == services::ConfigInt(*android, "ad_frequency", 0), "one reading rule");
  return 0;
}
