#pragma once
// Drives the second ad network with its fixed placement ids: a banner shown at the bottom as
// soon as it arrives, an interstitial shown on every third request, and a rewarded video.
// Survives scene changes.
#include <memory>

#include "platform/scene.h"
#include "platform/second_network.h"
#include "services/service_settings.h"

namespace services {

class SecondaryAdsManager : public eng::Component {
 public:
  explicit SecondaryAdsManager(services::SecondNetworkPlacements placements) : placements_(std::move(placements)) {}

  static SecondaryAdsManager* instance;  // the most recently created one

  std::shared_ptr<eng::second_ads::AdView> adView;
  std::shared_ptr<eng::second_ads::InterstitialAd> interstitialAd;
  std::shared_ptr<eng::second_ads::RewardedVideoAd> rewardedVideoAd;
  bool isLoaded = false;  // one flag for both full-screen formats
  int interadcounter = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  void LoadBanner();
  void LoadInterstitial();
  void LoadRewardedVideo();
  void HideBanner();
  void ShowInterstitial();
  void ShowRewardedVideo();

 private:
  services::SecondNetworkPlacements placements_;
};

}  // namespace services
