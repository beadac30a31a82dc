#include "framework/sudoku_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scene_list.h"
#include "app/sudoku_scene.h"
#include "framework/ui_build.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/scenes.h"

namespace framework_test {

void SudokuSceneTest::SetUp() {
  eng::log::SetQuiet(true);
  fakes.emplace();
  app::RegisterScenes();
  // The framework on its own: the managers and a plain home screen, without the mode.
  eng::scenes::Register(3, "Sudoku", app_scenes::BuildSudokuFrameworkScene);
}

void SudokuSceneTest::TearDown() {
  Stop();
  fakes.reset();
  tmp_.reset();
}

const std::string& SudokuSceneTest::DataDir() {
  if (dir_.empty()) {
    tmp_.emplace("tessera-framework");
    dir_ = tmp_->str();
  }
  return dir_;
}

std::string SudokuSceneTest::SavePath() { return DataDir() + "/save.json"; }

void SudokuSceneTest::WriteSaveFile(const std::string& text) {
  std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << text;
}

std::string SudokuSceneTest::ReadSaveFile() {
  std::ifstream in(SavePath(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void SudokuSceneTest::Start(const std::string& dataDir) {
  eng::headless::Options o;
  o.dataDir = dataDir.empty() ? DataDir() : dataDir;
  game = std::make_unique<eng::headless::HeadlessGame>(o);
  logs = std::make_unique<eng::log::Capture>();
  game->LoadScene("Sudoku");
  Frames(2);  // first frames of every component
}

void SudokuSceneTest::Stop() {
  logs.reset();
  game.reset();
}

quorvel::Screen* SudokuSceneTest::AddScreen(const std::string& id, bool swipe, float duration) {
  auto* s = quorvel::ui::MakeScreen<quorvel::Screen>(nullptr, id, "menu_bg");
  for (quorvel::TransitionInfo* t : {&s->showTransition, &s->hideTransition}) {
    t->animate = true;
    t->animationType = swipe ? quorvel::TransitionInfo::Type::Swipe : quorvel::TransitionInfo::Type::Fade;
    t->animationDuration = duration;
    t->animationStyle = quorvel::UIAnimation::Style::Linear;
  }
  quorvel::ui::MakeButton(&s->object(), "Button_" + id, "button_blue", {3, 1}, id, {0, 0, -0.2f}, nullptr);
  Screens().AddScreen(s);
  return s;
}

quorvel::Popup* SudokuSceneTest::AddPopup(const std::string& id, float duration) {
  auto* p = quorvel::ui::MakePopup<quorvel::Popup>(nullptr, "Popup_" + id, "panel_bg", {5, 5});
  p->animDuration = duration;
  p->animType = quorvel::Popup::AnimType::Zoom;
  quorvel::ui::MakeButton(p->animContainer.get(), "Close_" + id, "button_red", {2, 0.8f}, "OK", {0, -1.5f, -0.2f},
                          [p] { p->HideWithAction("ok"); });
  Popups().AddPopup(id, p);
  return p;
}

TestSaveable* SudokuSceneTest::AddSaveable(const std::string& id, eng::Json section) {
  auto* t = eng::CreateObject("Saveable_" + id)->AddComponent<TestSaveable>();
  t->id = id;
  t->section = std::move(section);
  Saves().Register(t);
  t->loaded = Saves().LoadSave(t);
  return t;
}

quorvel::ScreenManager& SudokuSceneTest::Screens() { return *quorvel::ScreenManager::Instance(); }
quorvel::PopupManager& SudokuSceneTest::Popups() { return *quorvel::PopupManager::Instance(); }
quorvel::SaveManager& SudokuSceneTest::Saves() { return *quorvel::SaveManager::Instance(); }
quorvel::SoundManager& SudokuSceneTest::Sounds() { return *quorvel::SoundManager::Instance(); }

void SudokuSceneTest::Frames(int n) {
  for (int i = 0; i < n; ++i) game->Frame();
}

int SudokuSceneTest::ClipPlays(const std::string& clip) {
  for (auto& p : eng::audio::TakePlayed()) played_.push_back(p.name);
  int n = 0;
  for (const auto& name : played_)
    if (name == clip) ++n;
  return n;
}

}  // namespace framework_test
