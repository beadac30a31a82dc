#include "app/framework_hooks.h"

#include "framework/framework_services.h"
#include "services/ad_manager.h"
#include "services/analytics_management.h"

namespace app {

void InstallFrameworkServices() {
  quorvel::FrameworkServices& s = quorvel::Services();
  // The ad manager may be missing (a test scene, the game started straight into a mode).
  s.hideBanner = [] {
    if (services::AdManager::Instance) services::AdManager::Instance->HideBanner();
  };
  s.showBanner = [] {
    if (services::AdManager::Instance) services::AdManager::Instance->ShowBanner();
  };
  s.interstitialOccasion = [] {
    if (services::AdManager::Instance) services::AdManager::Instance->InterstitialAdsShowAd();
  };
  s.registerEvent = [](const std::string& name, int count) {
    services::AnalyticsManagement::RegisterEventBet(name, count);
  };
}

}  // namespace app
