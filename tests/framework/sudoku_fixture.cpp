/*
 * Builds a small scene from the framework's managers and one home screen, and runs it on the
 * headless backend for the tests. SetUp only registers the scene builders; Start creates the
 * engine and loads the scene. The Add helpers and the manager accessors work on the running scene,
 * so they need Start first. Stop ends the engine but keeps the data folder and the list of played
 * clips, which lets a test start again on its own save. TearDown then releases the rest.
 */
#include "framework/sudoku_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/popup_manager.h"
#include "framework/save_manager.h"
#include "framework/screen_manager.h"
#include "framework/sound_manager.h"
#include "framework/ui_build.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/scenes.h"

namespace framework_test {

namespace {

using quorvel::SoundManager;

// The sounds the framework plays here: the Sudoku's ids on the sound generator's clips.
const SoundManager::SoundInfo kSounds[] = {
    {"number-placed", "Sounds/number-placed", SoundManager::SoundType::SoundEffect, false, 0.9f},
    {"number-incorrect", "Sounds/number-incorrect", SoundManager::SoundType::SoundEffect, false, 0.9f},
    {"erased", "Sounds/erased", SoundManager::SoundType::SoundEffect, false, 0.8f},
    {"note", "Sounds/note", SoundManager::SoundType::SoundEffect, false, 0.7f},
    {"hint-placed", "Sounds/hint-placed", SoundManager::SoundType::SoundEffect, false, 0.9f},
    {"puzzle-complete", "Sounds/puzzle-complete", SoundManager::SoundType::SoundEffect, false, 1.0f},
    {"lose", "Sounds/lose", SoundManager::SoundType::SoundEffect, false, 1.0f},
    {"button", "Sounds/sudoku_button", SoundManager::SoundType::SoundEffect, false, 0.8f},
    {"music", "Sounds/music_sudoku", SoundManager::SoundType::Music, true, 0.45f},
};

// The framework's managers in the order a Sudoku scene makes them (the save manager first,
// so every saveable finds it), and a plain home screen "main" whose button leaves for "Menu".
void BuildFrameworkScene() {
  eng::CreateObject("SaveManager")->AddComponent<quorvel::SaveManager>();
  auto* sound = eng::CreateObject("SoundManager")->AddComponent<SoundManager>();
  sound->soundInfos.assign(std::begin(kSounds), std::end(kSounds));
  eng::CreateObject("PopupManager")->AddComponent<quorvel::PopupManager>();
  eng::SceneObject* ui = eng::CreateObject("SudokuUI");
  auto* screens = eng::CreateObject("ScreenManager")->AddComponent<quorvel::ScreenManager>();
  // Has to match the id given to MakeScreen below, because the home screen is looked up by it.
  screens->homeScreenId = "main";
  auto* home = quorvel::ui::MakeScreen<quorvel::Screen>(ui, "main", "menu_bg");
  quorvel::ui::MakeButton(&home->object(), "HomeButton", "button_blue", {3.2f, 1.0f}, "MENU", {0, -2.6f, -0.2f},
                          [] { eng::scenes::Load("Menu"); });
  screens->screens.push_back(home);
}

}  // namespace

void SudokuSceneTest::SetUp() {
  eng::log::SetQuiet(true);
  fakes.emplace();
  // The framework on its own: the managers and a plain home screen, without the mode; the
  // block game's menu is a stand-in.
  eng::scenes::Register(1, "Menu", [] { eng::CreateObject("MenuStandIn"); });
  eng::scenes::Register(3, "Sudoku", BuildFrameworkScene);
}

void SudokuSceneTest::TearDown() {
  // Stop goes first: leaving the scene writes the save, so the folder and the service recorders
  // must still exist at that moment.
  Stop();
  fakes.reset();
  tmp_.reset();
}

const std::string& SudokuSceneTest::DataDir() {
  // The folder is made on the first call. A non-empty dir_ marks it as made, so later calls and a
  // second Start get the same path.
  if (dir_.empty()) {
    tmp_.emplace("tessera-framework");
    dir_ = tmp_->str();
  }
  return dir_;
}

std::string SudokuSceneTest::SavePath() { return DataDir() + "/save.json"; }

void SudokuSceneTest::WriteSaveFile(const std::string& text) {
  // The temporary stream closes at the end of this statement, so the text is on disk when the
  // method returns. Earlier content is replaced.
  std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << text;
}

std::string SudokuSceneTest::ReadSaveFile() {
  // If the file is missing the stream fails to open and nothing is copied, so a missing file and
  // an empty one both give "".
  std::ifstream in(SavePath(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void SudokuSceneTest::Start(const std::string& dataDir) {
  eng::headless::Options o;
  // A folder passed in is used only by the engine: SavePath and the file helpers still point into
  // DataDir.
  o.dataDir = dataDir.empty() ? DataDir() : dataDir;
  // Call Stop before starting again, since this assignment builds the new game before it destroys
  // the old one.
  game = std::make_unique<eng::headless::HeadlessGame>(o);
  // Capturing begins after the engine exists and before the scene loads, so the managers' first
  // log lines are included.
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
  // Both directions get the same settings. Linear style makes the midpoint predictable: with 0.4
  // s, a swipe over 7.2 units is at about 3.6 after 0.2 s.
  for (quorvel::TransitionInfo* t : {&s->showTransition, &s->hideTransition}) {
    t->animate = true;
    t->animationType = swipe ? quorvel::TransitionInfo::Type::Swipe : quorvel::TransitionInfo::Type::Fade;
    t->animationDuration = duration;
    t->animationStyle = quorvel::UIAnimation::Style::Linear;
  }
  // The button has no action; a test clicks it by name, such as "Button_a", to learn whether taps
  // reach this screen.
  quorvel::ui::MakeButton(&s->object(), "Button_" + id, "button_blue", {3, 1}, id, {0, 0, -0.2f}, nullptr);
  Screens().AddScreen(s);
  return s;
}

quorvel::Popup* SudokuSceneTest::AddPopup(const std::string& id, float duration) {
  auto* p = quorvel::ui::MakePopup<quorvel::Popup>(nullptr, "Popup_" + id, "panel_bg", {5, 5});
  p->animDuration = duration;
  p->animType = quorvel::Popup::AnimType::Zoom;
  // The button sits in the animated container, so it zooms along with the panel.
  quorvel::ui::MakeButton(p->animContainer.get(), "Close_" + id, "button_red", {2, 0.8f}, "OK", {0, -1.5f, -0.2f},
                          [p] { p->HideWithAction("ok"); });
  Popups().AddPopup(id, p);
  return p;
}

TestSaveable* SudokuSceneTest::AddSaveable(const std::string& id, eng::Json section) {
  auto* t = eng::CreateObject("Saveable_" + id)->AddComponent<TestSaveable>();
  // The id must be set before Register and LoadSave, which would otherwise see the default "test".
  t->id = id;
  t->section = std::move(section);
  Saves().Register(t);
  t->loaded = Saves().LoadSave(t);
  return t;
}

// These accessors dereference the instance unchecked, so they are valid only while the scene is
// loaded.
quorvel::ScreenManager& SudokuSceneTest::Screens() { return *quorvel::ScreenManager::Instance(); }
quorvel::PopupManager& SudokuSceneTest::Popups() { return *quorvel::PopupManager::Instance(); }
quorvel::SaveManager& SudokuSceneTest::Saves() { return *quorvel::SaveManager::Instance(); }
quorvel::SoundManager& SudokuSceneTest::Sounds() { return *quorvel::SoundManager::Instance(); }

void SudokuSceneTest::Frames(int n) {
  for (int i = 0; i < n; ++i) game->Frame();
}

int SudokuSceneTest::ClipPlays(const std::string& clip) {
  // Newly reported plays are added to played_, so the count covers the whole test, restarts
  // included, and not just the time since the last call.
  for (auto& p : eng::audio::TakePlayed()) played_.push_back(p.name);
  int n = 0;
  for (const auto& name : played_)
    if (name == clip) ++n;
  return n;
}

}  // namespace framework_test
