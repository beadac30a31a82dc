#include "app/placeholder_scenes.h"

#include "platform/app.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace app_scenes {
namespace {
using namespace eng;

// The back key: leaves a game scene for the menu, quits from the menu.
class BackToMenu : public Component {
 public:
  void OnFrame() override {
    if (!input::BackPressed()) return;
    if (scenes::ActiveName() == "Menu") app::Quit();
    else scenes::Load("Menu");
  }
};

SceneObject* Background(const std::string& image) {
  SceneObject* bg = CreateObject("Background");
  bg->SetLocalPosition({0, 0, 10});
  bg->AddSprite(image, {camera::kViewWidth, camera::kViewHeight});
  return bg;
}

SceneObject* Label(const std::string& name, const std::string& text, Vec3 pos, float size) {
  SceneObject* o = CreateObject(name);
  o->SetLocalPosition(pos);
  o->AddText(text, size);
  return o;
}

SceneObject* SceneButton(const std::string& name, const std::string& caption, float y, const std::string& scene) {
  SceneObject* b = CreateObject(name);
  b->layer = layers::UI;
  b->SetLocalPosition({0, y, -1});
  b->AddSprite("button_blue", {3.6f, 1.0f});
  b->AddCollider({3.6f, 1.0f});
  b->AddComponent<Button>()->AddListener([scene] { scenes::Load(scene); });
  SceneObject* label = CreateObject(name + "Label", b);
  label->SetLocalPosition({0, 0, -0.1f});
  label->AddText(caption, 0.45f);
  return b;
}

void Placeholder(const std::string& title) {
  Background("menu_bg");
  Label("Title", title, {0, 3.5f, 0}, 0.8f);
  CreateObject("BackKey")->AddComponent<BackToMenu>();
}
}  // namespace

void BuildStartup() {
  Background("menu_bg");
  SceneObject* logo = CreateObject("TitleLogo");
  logo->SetLocalPosition({0, 2.2f, 0});
  logo->AddSprite("title_logo", {5.0f, 2.5f});
  Label("Subtitle", "Tessera", {0, 0.4f, 0}, 0.7f);
  SceneObject* loading = Label("Loading", "Loading", {0, -4.5f, 0}, 0.4f);
  tw::Fade(loading, 0.3f, 0.6f).SetEase(tw::Ease::InOutSine).SetLoops(-1, tw::LoopType::Yoyo);
  tw::DelayedCall(loading, 2.0f, [] { scenes::LoadAsync("Menu"); });
}

void BuildMenuPlaceholder() {
  Placeholder("Tessera");
  SceneButton("GameButton", "Play", 0.5f, "Game");
  SceneButton("SudokuButton", "Sudoku", -1.0f, "Sudoku");
}

void BuildGamePlaceholder() { Placeholder("Block puzzle"); }
void BuildSudokuPlaceholder() { Placeholder("Sudoku"); }

}  // namespace app_scenes
