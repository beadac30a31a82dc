#pragma once
// The real Sudoku scene on the headless backend, with recorders in the framework's service
// slots and small helpers to add test screens, popups and saveables to the running scene.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/headless_game.h"
#include "framework/popup_manager.h"
#include "framework/save_manager.h"
#include "framework/screen_manager.h"
#include "framework/sound_manager.h"
#include "platform/json.h"
#include "platform/log.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace framework_test {

// A saveable whose section is whatever the test puts in `section`.
class TestSaveable : public eng::Component, public quorvel::ISaveable {
 public:
  std::string id = "test";
  eng::Json section = eng::Json::MakeObject();
  const eng::Json* loaded = nullptr;
  std::string SaveId() const override { return id; }
  eng::Json Save() override { return section; }
  void OnDestroyed() override { quorvel::SaveManager::Unregister(this); }
};

class SudokuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the engine on `dataDir` (a fresh folder of this test when empty) and loads the
  // Sudoku scene.
  void Start(const std::string& dataDir = "");
  // Leaves the scene (the save manager saves) and ends the engine.
  void Stop();
  const std::string& DataDir();  // outlives Start/Stop; removed at the end of the test
  std::string SavePath();
  void WriteSaveFile(const std::string& text);
  std::string ReadSaveFile();  // "" when there is none

  // A screen of the scene (id, swipe or fade) added to the screen manager.
  quorvel::Screen* AddScreen(const std::string& id, bool swipe, float duration = 0.4f);
  // A zooming popup added to the popup manager under `id`.
  quorvel::Popup* AddPopup(const std::string& id, float duration = 0.3f);
  TestSaveable* AddSaveable(const std::string& id, eng::Json section);

  quorvel::ScreenManager& Screens();
  quorvel::PopupManager& Popups();
  quorvel::SaveManager& Saves();
  quorvel::SoundManager& Sounds();

  void Frames(int n);
  int ClipPlays(const std::string& clip);  // "Sounds/sudoku_music" plays started so far

  std::unique_ptr<eng::headless::HeadlessGame> game;
  std::unique_ptr<eng::log::Capture> logs;
  std::optional<test::FakeServices> fakes;  // what the framework asked of the services

 private:
  std::optional<test::TempDir> tmp_;
  std::string dir_;
  std::vector<std::string> played_;
};

}  // namespace framework_test
