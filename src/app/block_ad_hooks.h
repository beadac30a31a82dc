#pragma once
// Fills the block game's advert hooks from the ad manager. Header-only: the block
// game sits above the services, so the program (which links both) compiles this.
#include "block/hooks.h"
#include "platform/ads.h"
#include "services/ad_manager.h"

namespace services {

inline void InstallBlockAdHooks() {
  block::BlockHooks& hooks = block::Hooks();
  hooks.rewardedReady = [] { return AdManager::Instance && AdManager::Instance->RewardedReady(); };
  hooks.showBanner = [] {
    if (AdManager::Instance) AdManager::Instance->ShowBanner();
  };
  // The ad manager's own adverts, and the second network's, which it does not see.
  hooks.fullScreenAdShowing = [] {
    return AdManager::AnyFullScreenAdShowing() || eng::ads::ShowingOverlay() != eng::ads::Overlay::None;
  };
}

}  // namespace services
