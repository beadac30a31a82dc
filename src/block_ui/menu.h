#pragma once
// The main menu: reloads the app-wide settings, starts the background music, animates its
// buttons in, and launches one of the block-game modes (a tile per row of the mode table) or
// the Sudoku game. It also opens the settings panel, the leaderboard, the store review and the
// share sheet.
#include <string>
#include <vector>

#include "platform/scene.h"
#include "rules/mode_table.h"

namespace block_ui {

class Menu : public eng::Component {
 public:
  static inline Menu* instance = nullptr;
  static constexpr float END_EFFECT_SECONDS = 1.7f;  // the entrance's last grow ends here
  static constexpr float OUT_DELAY = 0.4f;           // press to exit animation
  static constexpr float FADE_DELAY = 1.4f;          // exit animation to the black fade

  eng::ObjRef top, bottom, title;
  // The mode tiles, by row of the mode table; then the Sudoku's tile.
  std::vector<eng::ObjRef> modeTiles;
  eng::ObjRef sudokuGame;
  eng::ObjRef buttonRank, buttonRate, buttonSetting, buttonShare;
  eng::ObjRef blackIn;
  eng::ObjRef playerName;  // the player's name on its plate in the top bar
  bool isEndEffect = false;

  // The tile of `mode` (null before the menu is built).
  eng::SceneObject* TileOf(rules::Mode mode) const;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

  void GotoGame(rules::Mode mode);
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
  void ShowPlayerName();
  std::string shownName_;  // the name last fitted onto the plate
};

}  // namespace block_ui
