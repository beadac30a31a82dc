#include "block_ui/ui_hooks.h"

#include "effects/music_manager.h"

void UiHooks::Reset() {
  interstitialOccasion = [] {};
  rewardedShow = [](const std::string&) {};
  wrapperRewardedVideo = [](std::function<void(bool)>) { return false; };
  hideBanner = [] {};
  registerEvent = [](const std::string&, int) {};
  // The music manager lives for the whole process; the first use makes it, and it then takes
  // these slots over.
  playBackground = [](float v) {
    if (auto* m = MusicManager::Ensure()) m->Play(m->audioSourceBG, v);
  };
  pauseBackground = [] {
    if (auto* m = MusicManager::Ensure()) m->Pause(m->audioSourceBG);
  };
  isBackgroundPlaying = [] {
    auto* m = MusicManager::Ensure();
    return m && m->IsPlaying(m->audioSourceBG);
  };
  playRevive = [](float v) {
    if (auto* m = MusicManager::Ensure()) m->Play(m->audioSourceSave, v);
  };
  pauseRevive = [] {
    if (auto* m = MusicManager::Ensure()) m->Pause(m->audioSourceSave);
  };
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
