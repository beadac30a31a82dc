/*
 * Builds the bar with a back button at the left and a settings button at the right, both from one
 * round look that is changed in between; only the back button is handed to the TopBar component.
 */
#include "framework/popup_manager.h"
#include "framework/screen_manager.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/screens/sudoku_screens.h"
#include "sudoku/ui/sudoku_ui.h"
#include "sudoku/widgets/top_bar.h"

namespace quorvel::Sudoku {

eng::SceneObject* BuildTopBar(eng::SceneObject* parent) {
  eng::SceneObject* bar = ui::Node(parent, "TopBar", {0, 5.78f, ui::depth::kTopBar});
  ui::ButtonLook round = ui::RoundButtonLook(0.95f, 0.46f, "icon_back");
  round.iconOffset = {-0.03f, 0};  // the back arrow, a touch left to look centred
  auto* top = bar->AddComponent<TopBar>();
  top->backButton = ui::Button(bar, "BackButton", round, {-3.0f, 0, 0}, [] { ScreenManager::Get().Back(); });
  round.icon = "icon_gear";
  // Undoes the arrow's shift, which would otherwise put the gear off centre.
  round.iconOffset = {0, 0};
  ui::Button(bar, "SettingsButton", round, {3.0f, 0, 0}, [] { PopupManager::Get().Show(ids::kGameSettings); });
  return bar;
}

}  // namespace quorvel::Sudoku
