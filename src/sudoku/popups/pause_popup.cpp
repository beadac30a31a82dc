/*
 * Covers the board with a card while the puzzle is paused and closes it on a key or the resume
 * button. OnShowing notes the current frame and writes the puzzle time once; OnFrame then watches
 * the keys and uses that frame number to ignore the press that opened the popup.
 */
#include "sudoku/popups/pause_popup.h"

#include "platform/input.h"
#include "platform/time.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {

void PausePopup::OnShowing(const PopupData&) {
  shownFrame_ = eng::time::FrameCount();
  if (GameManager::Exists()) ui::SetText(timeText.get(), GameManager::Instance()->ActivePuzzleTimeStr());
}

void PausePopup::OnFrame() {
  // The base class runs first, so the state tested below is the one it leaves behind. A popup that
  // is hidden or already closing ignores the keys, so Hide isn't called a second time.
  Popup::OnFrame();
  // The key that paused must not resume in the same frame.
  if (state == State::Hidden || state == State::Hidding || eng::time::FrameCount() == shownFrame_) return;
  if (eng::input::KeyPressed("space") || eng::input::KeyPressed("p")) Hide(false);
}

PausePopup* BuildPausePopup(eng::SceneObject* parent, float boardY, float boardWidth) {
  const SudokuConfig* cfg = GameManager::Exists() ? &GameManager::Instance()->Config() : nullptr;
  auto text = [cfg](const char* key) { return cfg ? cfg->Text(key) : std::string(key); };
  eng::SceneObject* root = ui::Node(parent, "PausePopup", {0, 0, ui::depth::kPopup});
  ui::Backdrop(root, "Backdrop", 0.35f);
  // The card reaches 0.15 past the board on each side, as it is centred on boardY.
  const float side = boardWidth + 0.3f;
  eng::SceneObject* card = ui::Picture(root, "Card", "panel_short", {side, side}, {0, boardY, 0}, "panel");
  auto* p = root->AddComponent<PausePopup>();
  p->animContainer = card;
  ui::Picture(card, "Icon", "icon_pause", {1.3f, 1.3f}, {0, 1.6f, -0.1f}, "panel_icon");
  ui::Label(card, "Title", text("pause.title"), 0.62f, {0, 0.35f, -0.1f}, "panel_text");
  p->timeText = ui::Label(card, "Time", "00:00", 0.4f, {0, -0.45f, -0.1f}, "panel_label", eng::Align::Center, false);
  ui::ButtonLook resume = ui::ThemedLook();
  resume.label = text("pause.resume");
  resume.icon = "icon_play";
  resume.iconSize = {0.42f, 0.42f};
  resume.iconOffset = {-1.4f, 0.03f};
  resume.labelOffset = {0.2f, 0.03f};
  ui::Button(card, text("pause.resume"), resume, {0, -1.9f, -0.1f}, [p] { p->Hide(false); });
  return p;
}

}  // namespace quorvel::Sudoku
