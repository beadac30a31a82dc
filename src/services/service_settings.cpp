#include "services/service_settings.h"

#include "platform/app.h"
#include "platform/json.h"
#include "platform/resources.h"

namespace services {

namespace {

std::string NestedString(const char* section, const char* key, const std::string& def) {
  const eng::Json* s = eng::app::Settings().Get(section);
  const eng::Json* v = s ? s->Get(key) : nullptr;
  return v && v->IsString() && !v->AsString().empty() ? v->AsString() : def;
}

std::string NonEmpty(const char* key, const std::string& def) {
  std::string v = eng::app::SettingString(key, def);
  return v.empty() ? def : v;
}

}  // namespace

std::string DefaultAdConfigUrl() {
  // The bundled configuration of the assets in use; the build's copy when it is missing (the
  // load then fails as it would for any missing file, and the defaults hold).
  std::string path = eng::resources::AssetPath("config/ad_config.json");
  if (path.empty()) path = std::string(TESSERA_ASSETS_DIR) + "/config/ad_config.json";
  std::string url = "file://";
  for (char c : path) {
    if (c == ' ') url += "%20";
    else if (c == '%') url += "%25";
    else url += c;
  }
  return url;
}
std::string AdConfigUrl() { return NonEmpty("ad_config_url", DefaultAdConfigUrl()); }
std::string StorePageBase() { return NonEmpty("store_page_base", "https://play.google.com/store/apps/details"); }
// No privacy page is made up: until the deployment names one, the policy button opens nothing.
std::string PrivacyUrl() { return NonEmpty("privacy_url", ""); }

SecondNetworkPlacements SecondNetwork() {
  return {NestedString("second_network", "banner", "1000000000000001_2000000000000001"),
          NestedString("second_network", "interstitial", "1000000000000001_2000000000000002"),
          NestedString("second_network", "rewarded", "1000000000000001_2000000000000003")};
}

std::string StorePageAddress() { return StorePageBase() + "?id=" + kPackageId; }

bool IsWebAddress(const std::string& url) {
  const size_t scheme = url.rfind("https://", 0) == 0 ? 8 : url.rfind("http://", 0) == 0 ? 7 : 0;
  if (scheme == 0) return false;
  const size_t hostEnd = url.find_first_of("/?#", scheme);
  if ((hostEnd == std::string::npos ? url.size() : hostEnd) == scheme) return false;  // no host
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
  return true;
}

}  // namespace services
