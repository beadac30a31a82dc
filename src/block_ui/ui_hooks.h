#pragma once
// The screens' seams towards services that are built elsewhere: adverts, analytics, music,
// store review, sharing, the store and privacy pages, the leaderboard. Every slot starts as a
// harmless default (nothing happens, no advert is ever shown) and is filled by the part that
// provides the service. Main thread only.
#include <functional>
#include <string>

struct UiHooks {
  // ---------------------------------------------------------------- adverts
  // AdManager.InterstitialAdsShowAd(): one interstitial occasion.
  std::function<void()> interstitialOccasion;
  // AdManager.RewardedAdsShowAd(type): "saveme" or "x2". On the reward the ad manager calls
  // SaveMe.CompleteMethod(true) or Manager.Postx2Reward().
  std::function<void(const std::string& rewardType)> rewardedShow;
  // AdManager.RewardedAdsShowAd(type) ends in one grant or, when the advert closes before its
  // reward or cannot show, in one miss: SaveMe.CompleteMethod(false) for "saveme".
  // The ads wrapper's rewarded video with a completion (true: reward earned). With no video
  // ready it shows nothing, never calls the completion and answers false; true means the
  // completion will come.
  std::function<bool(std::function<void(bool completed)> completion)> wrapperRewardedVideo;
  // AdManager.HideBanner(): the menu hides the banner.
  std::function<void()> hideBanner;

  // ---------------------------------------------------------------- analytics
  // AnalyticsManagement.RegisterEventBet(name, value).
  std::function<void(const std::string& name, int value)> registerEvent;

  // ---------------------------------------------------------------- music (MusicManager)
  // The background music and the revive music. Play obeys the music switch (Data::isMusic).
  std::function<void(float volume)> playBackground;
  std::function<void()> pauseBackground;
  std::function<bool()> isBackgroundPlaying;
  std::function<void(float volume)> playRevive;
  std::function<void()> pauseRevive;

  // ---------------------------------------------------------------- review, share, pages
  std::function<void()> requestReview;                 // InAppReview.RequestReview()
  std::function<void(bool withScreenshot)> shareNative;  // ShareNativeManager.ShareNative
  std::function<void()> openRateGame;                  // ShareNativeManager.OpenRateGame()
  std::function<void()> policyGame;                    // ShareNativeManager.PolicyGame()

  // ---------------------------------------------------------------- leaderboard
  std::function<void(int kind)> leaderboardRequest;    // DataServer.Request(kind)

  UiHooks() { Reset(); }
  void Reset();
};

UiHooks& UiHooksInstance();
