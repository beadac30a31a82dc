/*
 * Builds a static scene from a backdrop, a tile, two lines of text and a menu button. A press of
 * that button and the back key, polled each frame by a small component, both end in GoHome, which
 * loads "Menu".
 */
#include "app/sudoku_placeholder.h"

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace app_scenes {
namespace {
using namespace eng;

void GoHome() { scenes::Load("Menu"); }

// The back key returns to the menu, as it will from the finished Sudoku scene.
class BackToMenu : public Component {
 public:
  void OnFrame() override {
    if (input::BackPressed()) GoHome();
  }
};

SceneObject* Label(const std::string& name, const std::string& text, Vec3 pos, float size) {
  SceneObject* o = CreateObject(name);
  o->SetLocalPosition(pos);
  o->AddText(text, size);
  return o;
}
}  // namespace

void BuildSudokuPlaceholder() {
  SceneObject* bg = CreateObject("Background");
  bg->SetLocalPosition({0, 0, 10});
  bg->AddSprite("menu_bg", {camera::kViewWidth, camera::kViewHeight});

  SceneObject* tile = CreateObject("SudokuTile");
  tile->SetLocalPosition({0, 2.2f, 0});
  tile->AddSprite("mode_sudoku", {2.6f, 2.6f});
  tile->SetLocalScale(0.8f);
  // The tile starts at 0.8 of its size and grows to full size in half a second; OutBack carries it
  // slightly past 1.0 before it settles.
  tw::Scale(tile, 1.0f, 0.5f).SetEase(tw::Ease::OutBack).SetRealtime();

  Label("Title", "Sudoku", {0, 0.2f, 0}, 0.8f);
  Label("Subtitle", "Coming soon", {0, -0.7f, 0}, 0.4f);

  SceneObject* home = CreateObject("HomeButton");
  home->layer = layers::UI;
  home->SetLocalPosition({0, -2.6f, -1});
  home->AddSprite("button_blue", {3.2f, 1.0f});
  // Same size as the sprite above, so the whole face of the button takes the tap; change the two
  // together.
  home->AddCollider({3.2f, 1.0f});
  home->AddComponent<Button>()->AddListener(GoHome);
  SceneObject* caption = CreateObject("HomeLabel", home);
  // Relative to the button, its parent: the caption ends up at (0, -2.6, -1.1).
  caption->SetLocalPosition({0, 0, -0.1f});
  caption->AddText("MENU", 0.42f);

  CreateObject("BackKey")->AddComponent<BackToMenu>();
}

}  // namespace app_scenes
