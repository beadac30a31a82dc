#pragma once
// The screens' seams towards services that are built elsewhere: adverts, analytics, music,
// store review, sharing, the store and privacy pages, the leaderboard. Every slot starts as a
// harmless default (nothing happens, no advert is ever shown) and is filled by the part that
// provides the service. Main thread only.
#include <functional>
#include <string>

#include "platform/hook_slot.h"

namespace block_ui {

struct UiHooks {
  // ---------------------------------------------------------------- adverts
  // AdManager.InterstitialAdsShowAd(): one interstitial occasion.
  eng::HookSlot<void()> interstitialOccasion{[] {}};
  // AdManager.RewardedAdsShowAd(type): "saveme" or "x2". On the reward the ad manager calls
  // SaveMe.CompleteMethod(true) or Manager.Postx2Reward().
  eng::HookSlot<void(const std::string& rewardType)> rewardedShow{[](const std::string&) {}};
  // AdManager.RewardedAdsShowAd(type) ends in one grant or, when the advert closes before its
  // reward or cannot show, in one miss: SaveMe.CompleteMethod(false) for "saveme".
  // The ads wrapper's rewarded video with a completion (true: reward earned). With no video
  // ready it shows nothing, never calls the completion and answers false; true means the
  // completion will come.
  eng::HookSlot<bool(std::function<void(bool completed)> completion)> wrapperRewardedVideo{
      [](const std::function<void(bool)>&) { return false; }};
  // AdManager.HideBanner(): the menu hides the banner.
  eng::HookSlot<void()> hideBanner{[] {}};

  // ---------------------------------------------------------------- analytics
  // AnalyticsManagement.RegisterEventBet(name, value).
  eng::HookSlot<void(const std::string& name, int value)> registerEvent{[](const std::string&, int) {}};

  // ---------------------------------------------------------------- music (MusicManager)
  // The background music and the revive music. Play obeys the music switch (Data::isMusic).
  eng::HookSlot<void(float volume)> playBackground{[](float volume) { PlayBackgroundMusic(volume); }};
  eng::HookSlot<void()> pauseBackground{PauseBackgroundMusic};
  eng::HookSlot<bool()> isBackgroundPlaying{IsBackgroundMusicPlaying};
  eng::HookSlot<void(float volume)> playRevive{[](float volume) { PlayReviveMusic(volume); }};
  eng::HookSlot<void()> pauseRevive{PauseReviveMusic};

  // ---------------------------------------------------------------- review, share, pages
  eng::HookSlot<void()> requestReview{[] {}};                         // InAppReview.RequestReview()
  eng::HookSlot<void(bool withScreenshot)> shareNative{[](bool) {}};  // ShareNativeManager.ShareNative
  eng::HookSlot<void()> openRateGame{[] {}};                          // ShareNativeManager.OpenRateGame()
  eng::HookSlot<void()> policyGame{[] {}};                            // ShareNativeManager.PolicyGame()

  // ---------------------------------------------------------------- leaderboard
  eng::HookSlot<void(int kind)> leaderboardRequest{[](int) {}};  // DataServer.Request(kind)

  // The music slots' defaults: the music manager, made on first use (it lives for the process).
  static void PlayBackgroundMusic(float volume);
  static void PauseBackgroundMusic();
  static bool IsBackgroundMusicPlaying();
  static void PlayReviveMusic(float volume);
  static void PauseReviveMusic();

  void Reset() { *this = UiHooks(); }
};

UiHooks& UiHooksInstance();

}  // namespace block_ui
