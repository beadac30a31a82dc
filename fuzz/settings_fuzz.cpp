// The deployment settings file: any JSON object is taken, every reader of it gives a value in
// its range (timeouts, demo network, addresses).
#include "fuzz_support.h"
#include "leaderboard/score_request.h"
#include "platform/app.h"
#include "platform/json.h"
#include "platform/log.h"
#include "sdk/demo_network.h"
#include "services/service_settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes are taken as JSON text. Text that does not parse, and valid JSON such as an array or
  // a number, ends the run on the next line, before any setting is touched.
  auto doc = eng::Json::Parse(fuzz::Text(data, size));
  if (!doc || !doc->IsObject()) return 0;
  // The readers below take no document as argument, so the settings have to be installed before
  // the first of them is called.
  eng::app::SetSettings(*doc);
  const eng::http::Options o = leaderboard::RequestOptions();
  fuzz::Require(o.totalTimeoutMs >= 1 && o.totalTimeoutMs <= 600000, "the request timeout is in range");
  // The upper bound is the total just read, not a constant: with a total of 5000 ms, a connect
  // timeout of 6000 ms stops the run.
  fuzz::Require(o.connectTimeoutMs >= 1 && o.connectTimeoutMs <= o.totalTimeoutMs, "the connect timeout is in range");
  const sdk::demo::Config c = sdk::demo::Current();
  fuzz::Require(c.loadSeconds >= 0 && c.loadSeconds <= 60 && c.fill >= 0 && c.fill <= 1 && c.rewardedSeconds >= 0 &&
                    c.rewardedSeconds <= 600,
                "the demo network's settings are in range");
  fuzz::Require(!services::AdConfigUrl().empty(), "there is always a configuration address");
  (void)services::StorePageAddress();
  (void)services::PrivacyUrl();
  (void)services::SecondNetwork();
  (void)leaderboard::ServerUrl();
  (void)eng::app::SettingBool("show_fps", false);
  return 0;
}
