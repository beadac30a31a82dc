#include "sudoku/widgets/toggle_row.h"

#include "platform/ui.h"
#include "sudoku/theme/theme_manager.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {
namespace {
// The switch paints its track between two theme colours itself; this keeps them current.
class ToggleColors : public ThemeBehaviour {
 public:
  ToggleColors() : ThemeBehaviour("accent") {}

 protected:
  void ApplyColor(eng::Color on) override {
    if (auto* t = object().GetComponent<ToggleSlider>()) {
      t->handleOnColor = on;
      t->handleOffColor = ui::ThemeColor("switch_off");
      t->Repaint();
    }
  }
};
}  // namespace

ToggleSlider* BuildToggleRow(eng::SceneObject* parent, const std::string& name, const std::string& label, float y,
                             const std::string& onWord, const std::string& offWord) {
  ui::Label(parent, name + "Label", label, 0.29f, {-2.45f, y, -0.1f}, "panel_text", eng::Align::Left, false);
  const eng::Vec2 track{1.5f, 0.75f};
  eng::SceneObject* root = ui::Picture(parent, name, "toggle_track", track, {1.8f, y, -0.1f});
  // Its outline, so an off switch shows on a panel of its own colour.
  ui::Picture(root, "Edge", "toggle_track", {track.x + 2 * ui::kEdgeWidth, track.y + 2 * ui::kEdgeWidth},
              {0, 0, 0.004f}, "control_edge");
  root->layer = eng::layers::UI;
  root->AddCollider(track);
  root->AddComponent<eng::Button>();  // a tap target (the switch reads the touch itself)
  auto* t = root->AddComponent<ToggleSlider>();
  // The handle travels between the two ends of the track, less its own width.
  t->handleSlideArea = ui::Node(root, "SlideArea", {0, 0, -0.01f});
  t->handleSlideArea->AddSprite("sudoku/line", {track.x - track.y, 0.1f}).visible = false;
  t->onText = ui::Label(root, "On", onWord, 0.22f, {-0.3f, 0.01f, -0.01f}, "accent_text");
  t->offText = ui::Label(root, "Off", offWord, 0.22f, {0.3f, 0.01f, -0.01f}, "switch_off_text");
  eng::SceneObject* handle = ui::Picture(root, "Handle", "toggle_handle", {0.66f, 0.66f}, {0, 0.01f, -0.02f});
  t->handle = handle;
  t->handleColorGraphic = root;
  t->handleOnColor = ui::ThemeColor("accent");
  t->handleOffColor = ui::ThemeColor("switch_off");
  root->AddComponent<ToggleColors>();
  return t;
}

}  // namespace quorvel::Sudoku
