#pragma once
// Deployment settings of the services (the --settings file), each with its default; the
// whole table is in docs/settings.md.
//
//   ad_config_url    remote ad configuration endpoint (default: the bundled
//                    assets/config/ad_config.json, ads on)
//   store_page_base  the store's app-details page; "?id=<package>" is appended
//   privacy_url      the privacy policy page (default: none, the button opens nothing)
//   second_network   { "banner", "interstitial", "rewarded" } placement ids
#include <string>

namespace services {

inline constexpr const char* kProductName = "Tessera";
inline constexpr const char* kPackageId = "org.tessera.puzzle";

struct SecondNetworkPlacements {
  std::string banner;
  std::string interstitial;
  std::string rewarded;
};

std::string DefaultAdConfigUrl();
std::string AdConfigUrl();
std::string StorePageBase();
std::string PrivacyUrl();
SecondNetworkPlacements SecondNetwork();

// The store page of the game: the base address, "?id=" and the package identifier.
std::string StorePageAddress();
// Only plain web addresses are handed to the system.
bool IsWebAddress(const std::string& url);

}  // namespace services
