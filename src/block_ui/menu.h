#pragma once
// The main menu: reloads the app-wide settings, starts the background music, animates its
// buttons in, and launches one of the five block-game modes or the Sudoku game. It also opens
// the settings panel, the leaderboard, the store review and the share sheet.
#include <string>
#include <vector>

#include "platform/scene.h"

class Menu : public eng::Component {
 public:
  static inline Menu* instance = nullptr;
  static constexpr float END_EFFECT_SECONDS = 1.7f;  // the entrance's last grow ends here
  static constexpr float OUT_DELAY = 0.4f;           // press to exit animation
  static constexpr float FADE_DELAY = 1.4f;          // exit animation to the black fade

  eng::ObjRef top, bottom, title;
  eng::ObjRef button88, buttonRotate, button1010, buttonBomb, buttonHard, sudokuGame;
  eng::ObjRef buttonRank, buttonRate, buttonSetting, buttonShare;
  eng::ObjRef blackIn;
  eng::ObjRef playerName;  // the player's name on its plate in the top bar
  bool isEndEffect = false;

  // Analytics name of a mode id, empty for an unknown id.
  static std::string ModeEventName(int typeBlock);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

  void GotoGame(int typeBlock);
  void OnSudokuClick();
  void SettingClick();
  void RateClick();
  void ShareClick();
  void LeaderBoardClick();
  void EffectIn();
  void EffectOut();

  // Names of the game buttons shown now (automation).
  std::vector<std::string> VisibleGameButtons() const;

 private:
  void BackKey();
  void ShowPlayerName();
  std::string shownName_;  // the name last fitted onto the plate
};
