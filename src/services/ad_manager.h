#pragma once
// The one place through which both games show the main network's banner, interstitial and
// rewarded adverts. On creation it fetches the remote ad configuration (ad unit ids, the
// interstitial frequency and the on/off switch); its answer, or its failure, also moves the
// game on from the start-up scene. Lives from the start-up scene to the end of the process.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads.h"
#include "platform/json.h"
#include "platform/scene.h"
#include "services/ad_configuration.h"

namespace services {

class AdManager : public eng::Component {
 public:
  explicit AdManager(std::string apiUrl) : adAPIUrl(std::move(apiUrl)) {}

  static AdManager* Instance;

  bool CanShowAd = false;
  std::optional<AdConfiguration> _adConfiguration;
  std::shared_ptr<eng::ads::RewardedAd> _rewardedAd;
  std::shared_ptr<eng::ads::InterstitialAd> _interstitialAd;
  std::shared_ptr<eng::ads::BannerView> _bannerView;
  int _amBannerLoadCount = 0;
  int _amInterstitialLoadCount = 0;
  int interstitialAdcount = 0;  // mirrored in the preferences store
  std::string adAPIUrl;

  void OnCreate() override;
  void OnDestroyed() override;

  void ShowBanner();
  void HideBanner();
  void CreateBannerView();
  void BannerAdsDestroyAd();

  void InterstitialAdsShowAd();  // one interstitial occasion
  void InterstitialAdsLoadAd();
  void InterstitialAdsDestroyAd();

  void RewardedAdsShowAd(const std::string& rewardType);
  void RewardedAdsLoadAd();
  void RewardedAdsDestroyAd();
  // What the game asks before offering a revive: a rewarded ad is held and can show.
  bool RewardedReady() const;
  // An interstitial or rewarded advert was asked to show and has neither closed nor failed:
  // the player cannot play, so the games' clocks stand still.
  bool FullScreenAdShowing() const { return fullScreenShowing_; }
  static bool AnyFullScreenAdShowing() { return Instance && Instance->fullScreenShowing_; }

  void HandleOnSuccesAPI(const eng::Json& response);
  void HandleOnFailAPI(int64_t responseCode, const std::string& errorMessage);

  // The grant of a reward type is performed by the part of the game that owns it (the revive
  // panel, the controller, the Sudoku popups); it registers it here. Unregistered: no grant.
  static void SetRewardGrant(const std::string& rewardType, std::function<void()> grant);
  // Runs inside the reward callback: grant, analytics event, log line.
  static void GrantReward(const std::string& rewardType, const eng::ads::Reward& reward);
  // What a reward type does when its advert ends without the reward: closed before it was
  // earned, failed to open, or nothing to show. Each RewardedAdsShowAd() call ends in exactly
  // one grant or one miss. Unregistered: nothing happens.
  static void SetRewardMissed(const std::string& rewardType, std::function<void()> missed);
  static void MissReward(const std::string& rewardType);

 private:
  void StoreInterstitialCount();
  void SubscribeInterstitial();
  void SubscribeRewarded();
  void SubscribeBanner();
  bool isInstance_ = false;
  bool fullScreenShowing_ = false;
};

}  // namespace services
