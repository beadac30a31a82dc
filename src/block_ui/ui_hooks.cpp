#include "block_ui/ui_hooks.h"

void UiHooks::Reset() {
  interstitialOccasion = [] {};
  rewardedShow = [](const std::string&) {};
  wrapperRewardedVideo = [](std::function<void(bool)>) {};
  hideBanner = [] {};
  registerEvent = [](const std::string&, int) {};
  playBackground = [](float) {};
  pauseBackground = [] {};
  isBackgroundPlaying = [] { return false; };
  playRevive = [](float) {};
  pauseRevive = [] {};
  requestReview = [] {};
  shareNative = [](bool) {};
  openRateGame = [] {};
  policyGame = [] {};
  leaderboardRequest = [](int) {};
}

UiHooks& UiHooksInstance() {
  static UiHooks hooks;
  return hooks;
}
