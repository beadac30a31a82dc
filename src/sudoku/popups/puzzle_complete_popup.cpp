/*
 * Shows the result of a solved puzzle and leads on from it. OnShowing records the completion event
 * and fills the labels from the input data, except the hint count, which it reads from the game
 * manager. Both the button and the back key end in CloseWinPopup, which signals an interstitial
 * occasion, records the level-up event and only then hides the popup.
 */
#include "sudoku/popups/puzzle_complete_popup.h"

#include "platform/analytics.h"
#include "platform/services.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/game/time_text.h"
#include "sudoku/popups/popup_data.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {

void PuzzleCompletePopup::OnShowing(const PopupData& in) {
  eng::service::Analytics().RegisterEvent("GameComplete");
  ui::SetText(difficultyNameText.get(), DataAt<std::string>(in, 0));
  // The times must be stored as float: the read needs the exact type, so a double would come out
  // as 0.
  ui::SetText(puzzleTimeText.get(), FormatTimer(DataAt<float>(in, 1)));
  ui::SetText(bestTimeText.get(), FormatTimer(DataAt<float>(in, 2)));
  // Set on every showing, in both directions, so a marker from an earlier best doesn't stay on.
  if (eng::SceneObject* o = newBestIndicator.get()) o->SetActive(DataAt<bool>(in, 3));
  // This only displays the number; no hints are given here. Without a game manager the label reads
  // "+0".
  const int hints = GameManager::Exists() ? GameManager::Instance()->hintsPerCompletedPuzzle : 0;
  ui::SetText(awardedHintsText.get(), "+" + std::to_string(hints));
}

// Cancel() calls this too, so whatever must happen on leaving the popup belongs here and not in
// the button's handler.
void PuzzleCompletePopup::CloseWinPopup() {
  eng::service::Ads().InterstitialOccasion();
  eng::service::Analytics().RegisterEvent(eng::analytics::kEventLevelUp);
  Hide(false);
}

PuzzleCompletePopup* BuildPuzzleCompletePopup(eng::SceneObject* parent) {
  const SudokuConfig* cfg = GameManager::Exists() ? &GameManager::Instance()->Config() : nullptr;
  auto text = [cfg](const char* key) { return cfg ? cfg->Text(key) : std::string(key); };
  ui::PopupFrame f = ui::MakePopupFrame(parent, "PuzzleCompletePopup", "panel_tall");
  auto* p = f.root->AddComponent<PuzzleCompletePopup>();
  p->animContainer = f.panel;
  eng::SceneObject* panel = f.panel;
  ui::Picture(panel, "Badge", "complete_badge", {2.0f, 2.0f}, {0, 2.6f, -0.1f});
  ui::Label(panel, "Title", text("complete.title"), 0.56f, {0, 1.2f, -0.1f}, "panel_text");
  p->difficultyNameText = ui::Label(panel, "Difficulty", "", 0.36f, {0, 0.55f, -0.1f}, "panel_label",
                                    eng::Align::Center, false);
  ui::Label(panel, "TimeCaption", text("complete.time"), 0.3f, {-1.2f, -0.2f, -0.1f}, "panel_label", eng::Align::Center,
            false);
  p->puzzleTimeText = ui::Label(panel, "Time", "", 0.5f, {-1.2f, -0.75f, -0.1f}, "panel_text");
  ui::Label(panel, "BestCaption", text("complete.best"), 0.3f, {1.2f, -0.2f, -0.1f}, "panel_label", eng::Align::Center,
            false);
  p->bestTimeText = ui::Label(panel, "Best", "", 0.5f, {1.2f, -0.75f, -0.1f}, "panel_text");
  eng::SceneObject* newBest = ui::Picture(panel, "NewBest", "button_pill", {2.3f, 0.58f}, {0, -1.45f, -0.1f}, "accent");
  ui::Label(newBest, "Label", text("complete.newBest"), 0.27f, {0, 0.02f, -0.01f}, "accent_text");
  // The caption is a child of the pill, so OnShowing needs just this one reference to switch the
  // marker.
  p->newBestIndicator = newBest;
  ui::Picture(panel, "HintIcon", "icon_bulb", {0.5f, 0.5f}, {-0.45f, -2.15f, -0.1f}, "panel_icon");
  // The "+1" is only a starting text; OnShowing replaces it.
  p->awardedHintsText = ui::Label(panel, "AwardedHints", "+1", 0.42f, {0.15f, -2.15f, -0.1f}, "panel_text");
  ui::ButtonLook next = ui::ThemedLook();
  next.label = text("complete.next");
  ui::Button(panel, text("complete.next"), next, {0, -3.05f, -0.1f}, [p] { p->CloseWinPopup(); });
  return p;
}

}  // namespace quorvel::Sudoku
