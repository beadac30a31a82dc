#pragma once
// Fills the block game screens' service hooks: adverts of the ad manager and the ads wrapper,
// analytics, the review prompt, sharing and the store and privacy pages. Also registers the
// grants of the two block-game reward types with the ad manager. Header-only: the screens
// sit above the services, so the program (which links both) compiles this.
#include <functional>
#include <string>
#include <utility>

#include "block/manager.h"
#include "block_ui/save_me.h"
#include "block_ui/ui_hooks.h"
#include "platform/ads_wrapper.h"
#include "services/ad_manager.h"
#include "services/analytics_management.h"
#include "services/in_app_review.h"
#include "services/share_native_manager.h"

namespace services {

inline void InstallUiServiceHooks() {
  block_ui::UiHooks& ui = block_ui::UiHooksInstance();
  // Every service may be missing (the game started straight into a mode, or a test scene):
  // then the call does what the screens' defaults do, nothing.
  ui.interstitialOccasion = [] {
    if (AdManager::Instance) AdManager::Instance->InterstitialAdsShowAd();
  };
  ui.rewardedShow = [](const std::string& rewardType) {
    if (AdManager::Instance) AdManager::Instance->RewardedAdsShowAd(rewardType);
  };
  // The wrapper shows nothing and never calls back when it has no video ready (or was never
  // started): the revive offer does not wait for it.
  ui.wrapperRewardedVideo = [](std::function<void(bool completed)> completion) {
    if (!eng::ads_wrapper::IsRewardedVideoAvailable()) return false;
    eng::ads_wrapper::ShowRewardedVideo(std::move(completion));
    return true;
  };
  ui.hideBanner = [] {
    if (AdManager::Instance) AdManager::Instance->HideBanner();
  };
  ui.registerEvent = [](const std::string& name, int value) { AnalyticsManagement::RegisterEventBet(name, value); };
  ui.requestReview = [] {
    if (InAppReview::instance) InAppReview::instance->RequestReview();
  };
  ui.shareNative = [](bool withScreenshot) {
    if (ShareNativeManager::Instance) ShareNativeManager::Instance->ShareNative(withScreenshot);
  };
  ui.openRateGame = [] {
    if (ShareNativeManager::Instance) ShareNativeManager::Instance->OpenRateGame();
  };
  ui.policyGame = [] {
    if (ShareNativeManager::Instance) ShareNativeManager::Instance->PolicyGame();
  };

  // What a watched rewarded advert gives in the block game. A reward that arrives after its
  // panel or game has gone grants nothing.
  AdManager::SetRewardGrant("saveme", [] {
    if (block_ui::SaveMe::instance) block_ui::SaveMe::instance->CompleteMethod(true);
  });
  // A revive advert closed before its reward (or one that could not show) leads on as
  // declining the offer does.
  AdManager::SetRewardMissed("saveme", [] {
    if (block_ui::SaveMe::instance) block_ui::SaveMe::instance->CompleteMethod(false);
  });
  AdManager::SetRewardGrant("x2", [] {
    if (block::Manager::instance) block::Manager::instance->Postx2Reward();
  });
}

}  // namespace services
