/*
 * Builds the popup where a new puzzle is chosen. The groups come from the game manager, those
 * without puzzle files are left out, and the rest become buttons stacked downward. A tap hides the
 * popup, then hands the group's id to the manager. Without a manager there are no group buttons
 * and the texts show their keys.
 */
#include "sudoku/popups/new_game_popup.h"

#include <algorithm>

#include "sudoku/game/game_manager.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {

NewGamePopup* BuildNewGamePopup(eng::SceneObject* parent) {
  GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
  auto text = [gm](const char* key) { return gm ? gm->Config().Text(key) : std::string(key); };
  ui::PopupFrame f = ui::MakePopupFrame(parent, "NewGamePopup", "panel_tall");
  auto* p = f.root->AddComponent<NewGamePopup>();
  p->animContainer = f.panel;
  eng::SceneObject* panel = f.panel;
  ui::Label(panel, "Title", text("new.title"), 0.5f, {0, 3.05f, -0.1f}, "panel_text");
  ui::Label(panel, "Message", text("new.message"), 0.3f, {0, 2.4f, -0.1f}, "panel_label", eng::Align::Center, false);
  std::vector<const PuzzleGroupData*> playable;
  if (gm)
    for (const PuzzleGroupData& g : gm->puzzleGroups)
      if (!g.puzzleFiles.empty()) playable.push_back(&g);
  // Five groups fit between the message and the close button; more share the same room.
  float y = 1.6f;
  // With 9 groups the step is 0.5, the buttons are 0.42 high (0.08 stays free between them) and
  // the last lies at y = -2.4.
  const float step = playable.size() > 5 ? 4.5f / static_cast<float>(playable.size()) : 0.9f;
  for (const PuzzleGroupData* g : playable) {
    ui::ButtonLook look = ui::ThemedLook();
    look.label = g->displayName;
    look.size = {4.4f, std::min(0.78f, step - 0.08f)};
    // The tap handler keeps its own copy of the id, so it doesn't depend on the group pointer
    // later.
    const std::string id = g->groupId;
    p->groupButtons.emplace_back(ui::Button(panel, g->displayName, look, {0, y, -0.1f}, [p, id] {
      p->Hide(false);
      GameManager::Get().RequestNewGame(id);
    }));
    y -= step;
  }
  ui::ButtonLook close = ui::ThemedLook();
  close.label = text("popup.close");
  close.faceTheme = "tool_button";
  close.labelTheme = "tool_text";
  close.size = {3.4f, 0.9f};
  ui::Button(panel, text("popup.close"), close, {0, -3.17f, -0.1f}, [p] { p->Hide(true); });
  return p;
}

}  // namespace quorvel::Sudoku
