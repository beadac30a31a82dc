/*
 * Assembles the question card from the configured texts and reduces either answer to one Hide
 * call: false for yes, true for no, so the flag means cancelled, not agreed. Nothing here deals or
 * discards a puzzle.
 */
#include "sudoku/popups/confirm_popup.h"

#include "sudoku/game/game_manager.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {

ConfirmPopup* BuildConfirmPopup(eng::SceneObject* parent) {
  // Texts are looked up once, while the popup is built; without a GameManager the keys themselves
  // appear as the texts.
  const SudokuConfig* cfg = GameManager::Exists() ? &GameManager::Instance()->Config() : nullptr;
  auto text = [cfg](const char* key) { return cfg ? cfg->Text(key) : std::string(key); };
  ui::PopupFrame f = ui::MakePopupFrame(parent, "ConfirmPopup", "panel_short");
  auto* p = f.root->AddComponent<ConfirmPopup>();
  p->animContainer = f.panel;
  eng::SceneObject* panel = f.panel;
  ui::Label(panel, "Title", text("confirm.title"), 0.44f, {0, 1.7f, -0.1f}, "panel_text");
  ui::Label(panel, "Message", text("confirm.message"), 0.27f, {0, 0.95f, -0.1f}, "panel_text", eng::Align::Center,
            false);
  ui::ButtonLook yes = ui::ThemedLook();
  yes.label = text("confirm.yes");
  ui::Button(panel, text("confirm.yes"), yes, {0, -0.35f, -0.1f}, [p] { p->Hide(false); });
  ui::ButtonLook no = ui::ThemedLook();
  no.label = text("confirm.no");
  no.faceTheme = "tool_button";
  no.labelTheme = "tool_text";
  ui::Button(panel, text("confirm.no"), no, {0, -1.65f, -0.1f}, [p] { p->Hide(true); });
  return p;
}

}  // namespace quorvel::Sudoku
