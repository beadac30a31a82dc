#pragma once
// A headless game with the block game's screens: the real menu scene, a game scene holding
// the screens (and, where a test asks for it, the whole block game), and recorders in every
// service seam the screens call.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/headless_backend.h"
#include "backend/headless/headless_game.h"
#include "platform/math.h"
#include "rules/mode_table.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace screens_test {

// What the screens asked of the parts above them (the services are recorded by the fakes).
struct ServiceLog {
  std::vector<int> leaderboard;
  std::vector<bool> clockPauses;   // the timed mode's clock: true paused, false running
  std::vector<float> clockStarts;  // seconds the clock was (re)started with
};

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the engine (a fresh data folder unless `dataDir` is given) with the scenes.
  void StartGame(const std::string& dataDir = "");
  // A data folder of this test that outlives the engine sessions started on it (removed at
  // the end of the test): for what a later session must read back.
  const std::string& KeptDataDir();
  void SetTutorialDone();  // stores the finished tutorial, as the game does
  // Makes "Game" the whole block game (board, tray, controller and screens) instead of the
  // screens alone.
  void UseWholeGame();
  // Loads "Game" in `mode` and runs frames until the controller has loaded the board.
  void PlayMode(rules::Mode mode);

  // Music clips ("music_background", "music_revive") started from their beginning so far, and
  // whether the revive offer's music plays now as the game sees it.
  int MusicStarts(const std::string& name) const;
  bool RevivePlaying() const;
  int SoundCount(const std::string& name) const;                  // "score" counts "Sounds/score" plays
  std::vector<double> SoundTimes(const std::string& name) const;  // when each play started
  bool Shown(const std::string& objectName) const;

  std::unique_ptr<eng::headless::HeadlessGame> game;
  ServiceLog log;
  std::optional<test::FakeServices> services;

 private:
  std::optional<test::TempDir> keptTmp_;
  std::string keptDir_;
};

}  // namespace screens_test
