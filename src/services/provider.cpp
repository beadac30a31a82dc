/*
 * Adapts the service interfaces the games call to the components that do the work. The adapters
 * hold no state: those that need a component look up its current instance on each call, so one
 * created or destroyed later is noticed without providing the services again. Analytics events and
 * reward registrations go to static functions and need no component at all.
 */
#include "services/provider.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/ads_wrapper.h"
#include "platform/services.h"
#include "services/ad_manager.h"
#include "services/analytics_management.h"
#include "services/in_app_review.h"
#include "services/share_native_manager.h"

namespace services {

namespace {

class Adverts final : public eng::service::AdService {
 public:
  void ShowBanner() override {
    if (AdManager::Instance) AdManager::Instance->ShowBanner();
  }
  void HideBanner() override {
    if (AdManager::Instance) AdManager::Instance->HideBanner();
  }
  void InterstitialOccasion() override {
    if (AdManager::Instance) AdManager::Instance->InterstitialAdsShowAd();
  }
  // With no manager, neither the grant nor the miss of this type runs, because the call that
  // settles them is never made.
  void ShowRewarded(const std::string& rewardType) override {
    if (AdManager::Instance) AdManager::Instance->RewardedAdsShowAd(rewardType);
  }
  bool RewardedReady() const override { return AdManager::Instance && AdManager::Instance->RewardedReady(); }
  bool FullScreenShowing() const override { return AdManager::AnyFullScreenAdShowing(); }
  // Static on the manager, so a mode can register its grant before, or without, a manager in the
  // scene.
  void SetRewardGrant(const std::string& rewardType, std::function<void()> grant) override {
    AdManager::SetRewardGrant(rewardType, std::move(grant));
  }
  void SetRewardMissed(const std::string& rewardType, std::function<void()> missed) override {
    AdManager::SetRewardMissed(rewardType, std::move(missed));
  }
  // The wrapper shows nothing and never calls back when it has no video ready (or was never
  // started): the revive offer does not wait for it.
  bool WrapperRewardedVideo(std::function<void(bool completed)> completion) override {
    if (!eng::ads_wrapper::IsRewardedVideoAvailable()) return false;
    // The true below says only that the video was asked to show; whether it was watched to the end
    // arrives through completion.
    eng::ads_wrapper::ShowRewardedVideo(std::move(completion));
    return true;
  }
};

class Analytics final : public eng::service::AnalyticsService {
 public:
  void RegisterEventBet(const std::string& name, int64_t value) override {
    AnalyticsManagement::RegisterEventBet(name, value);
  }
  void RegisterEvent(const std::string& name) override { AnalyticsManagement::RegisterEvent(name); }
};

class Review final : public eng::service::ReviewService {
 public:
  void RequestReview() override {
    if (InAppReview::instance) InAppReview::instance->RequestReview();
  }
};

class Sharing final : public eng::service::ShareService {
 public:
  void ShareNative(bool withScreenshot) override {
    if (ShareNativeManager::Instance) ShareNativeManager::Instance->ShareNative(withScreenshot);
  }
  void OpenRateGame() override {
    if (ShareNativeManager::Instance) ShareNativeManager::Instance->OpenRateGame();
  }
  void PolicyGame() override {
    if (ShareNativeManager::Instance) ShareNativeManager::Instance->PolicyGame();
  }
};

}  // namespace

void ProvideServices() {
  // Function-local statics, because Provide() is handed bare pointers that must stay valid for the
  // run. A second call passes the same four objects again.
  static Adverts ads;
  static Analytics analytics;
  static Review review;
  static Sharing sharing;
  eng::service::Provide({&ads, &analytics, &review, &sharing});
}

}  // namespace services
