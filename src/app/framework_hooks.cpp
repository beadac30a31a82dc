#include "app/framework_hooks.h"

#include "framework/framework_services.h"
#include "services/ad_manager.h"
#include "services/analytics_management.h"

void InstallFrameworkServices() {
  quorvel::FrameworkServices& s = quorvel::Services();
  // The ad manager may be missing (a test scene, the game started straight into a mode).
  s.hideBanner = [] {
    if (AdManager::Instance) AdManager::Instance->HideBanner();
  };
  s.showBanner = [] {
    if (AdManager::Instance) AdManager::Instance->ShowBanner();
  };
  s.interstitialOccasion = [] {
    if (AdManager::Instance) AdManager::Instance->InterstitialAdsShowAd();
  };
  s.registerEvent = [](const std::string& name, int count) { AnalyticsManagement::RegisterEventBet(name, count); };
}
