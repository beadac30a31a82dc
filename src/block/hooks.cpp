#include "block/hooks.h"

#include "block/data.h"
#include "block/manager.h"

void BlockHooks::Reset() {
  rewardedReady = [] { return false; };
  showBanner = [] {};

  setActiveBomb = [] { return false; };
  setActiveRocket = [](int) {};
  setActiveAddTime = [](int) {};
  createBombAt = [](int, int, int) {};
  createRocketAt = [](int, int) {};
  createAddTimeAt = [](int, int, int) {};
  checkExplose = [] { return false; };
  bombCountAt = [](int, int) { return 0; };
  addTimeAt = [](int, int) { return 0; };
  markSpecialsEaten = [](int, int) {};
  resolveSpecialsAt = [](int, int, int) {};
  specialEffect = [](int, int, int, bool) {};
  destroyBombsAndAddTimes = [] {};
  destroyRockets = [] {};

  clockStart = [](float) {};
  clockPause = [](bool) {};
  clockSecondsLeft = [] { return 0.0f; };
  clockAddTime = [](int) {};
  checkAddTime = [] {};

  hudSetScore = [](int) {};
  hudSetBest = [](int) {};
  hudResetScore = [] {};
  settingClick = [] {};
  settingResume = [] {};
  tipSetActive = [](bool) {};

  showGameOver = [](bool, bool) {};
  gameOverSetScore = [](int) {};
  gameOverSetBest = [](int) {};
  gameOverResetScore = [] {};
  hideX2Button = [] {};
  gameOverReplay = [] {
    if (!Manager::instance) return;
    Manager::instance->RePlayButton();
    Data::isPauseGame = false;
    Data::isPlayEffect = false;
    Data::idPopup = 0;
  };
  showSaveMe = [] {};
  saveMeNoThank = [] {
    if (!Manager::instance) return;
    Manager::instance->SetTxtEnd(true, true);
    Manager::instance->GameOverFunction();
  };
  highScoreHide = [] {};
  leaderboardHide = [] {};
  leaderboardNotiHide = [] {};
  leaderboardRenameHide = [] {};
}

BlockHooks& Hooks() {
  static BlockHooks hooks;
  return hooks;
}
