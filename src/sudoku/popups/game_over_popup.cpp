/*
 * Offers two ways out of a lost game, both ending in CompleteMethod, which closes the popup.
 * Restart gets there directly, after its advert occasion. Continue only sets taskrewarded and asks
 * for the advert, leaving the popup open meanwhile.
 */
#include "sudoku/popups/game_over_popup.h"

#include "platform/log.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/popups/popup_data.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {

void GameOverPopup::OnFirstFrame() {
  Popup::OnFirstFrame();
  if (eng::SceneObject* b = ContinueButton.get())
    if (auto* clickable = b->GetComponent<eng::Button>()) clickable->AddListener([this] { TaskOnClick(); });
}

void GameOverPopup::OnShowing(const PopupData& in) {
  eng::service::Analytics().RegisterEventBet("GameOver", 1);
  // The caller must pass the difficulty text as the first item of the popup data.
  ui::SetText(difficultyText.get(), DataAt<std::string>(in, 0));
}

void GameOverPopup::TaskOnClick() {
  // Set before the advert is requested, so the flag already holds if the reward arrives during
  // that call.
  taskrewarded = true;
  if (eng::SceneObject* b = ContinueButton.get()) b->SetActive(true);
  eng::service::Ads().ShowRewarded("task");
}

void GameOverPopup::RestartInterAds() { eng::service::Ads().InterstitialOccasion(); }

// The argument goes to Hide as its cancelled flag, so true, the rewarded case, closes the popup as
// cancelled and false leads to a new puzzle. The flag is cleared after Hide, so code running
// inside Hide can still read it.
void GameOverPopup::CompleteMethod(bool completed) {
  eng::log::Info(std::string(" -> Completed ") + (completed ? "True" : "False"));
  Hide(completed);
  taskrewarded = false;
}

GameOverPopup* BuildGameOverPopup(eng::SceneObject* parent) {
  const SudokuConfig* cfg = GameManager::Exists() ? &GameManager::Instance()->Config() : nullptr;
  auto text = [cfg](const char* key) { return cfg ? cfg->Text(key) : std::string(key); };
  ui::PopupFrame f = ui::MakePopupFrame(parent, "GameOverPopup", "panel_tall");
  auto* p = f.root->AddComponent<GameOverPopup>();
  p->animContainer = f.panel;
  eng::SceneObject* panel = f.panel;
  ui::Picture(panel, "Badge", "game_over_badge", {2.0f, 2.0f}, {0, 2.6f, -0.1f});
  ui::Label(panel, "Title", text("over.title"), 0.56f, {0, 1.2f, -0.1f}, "panel_text");
  p->difficultyText = ui::Label(panel, "Difficulty", "", 0.36f, {0, 0.55f, -0.1f}, "panel_label", eng::Align::Center,
                                false);
  ui::Label(panel, "Message", text("over.message"), 0.32f, {0, -0.15f, -0.1f}, "panel_label", eng::Align::Center,
            false);
  ui::ButtonLook cont = ui::ThemedLook();
  cont.label = text("over.continue");
  // The video mark at the left end, the words in the room beside it.
  cont.labelSize = 0.33f;
  cont.labelOffset = {0.28f, 0.03f};
  cont.icon = "icon_video";
  cont.iconSize = {0.46f, 0.46f};
  cont.iconOffset = {-1.72f, 0.03f};
  // Built without a handler because OnFirstFrame attaches TaskOnClick; giving one here as well
  // would make a click act twice.
  p->ContinueButton = ui::Button(panel, text("over.continue"), cont, {0, -1.55f, -0.1f}, nullptr);
  ui::ButtonLook restart = ui::ThemedLook();
  restart.label = text("over.restart");
  restart.faceTheme = "tool_button";
  restart.labelTheme = "tool_text";
  p->button = ui::Button(panel, text("over.restart"), restart, {0, -2.95f, -0.1f}, [p] {
    p->RestartInterAds();
    p->CompleteMethod(false);
  });
  return p;
}

}  // namespace quorvel::Sudoku
