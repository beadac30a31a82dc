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
#include "support/temp_dir.h"

namespace screens_test {

// What the screens asked of the services.
struct ServiceLog {
  int interstitials = 0;
  int reviews = 0;
  int shares = 0;
  int ratePages = 0;
  int policyPages = 0;
  int bannerHides = 0;
  std::vector<std::string> events;
  std::vector<std::string> rewarded;
  std::vector<int> leaderboard;
  bool backgroundPlaying = false;
  int backgroundStarts = 0;
  int backgroundPauses = 0;
  int reviveStarts = 0;
  int revivePauses = 0;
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

  int SoundCount(const std::string& name) const;                  // "score" counts "Sounds/score" plays
  std::vector<double> SoundTimes(const std::string& name) const;  // when each play started
  bool Shown(const std::string& objectName) const;

  std::unique_ptr<eng::headless::HeadlessGame> game;
  ServiceLog log;

 private:
  std::optional<test::TempDir> keptTmp_;
  std::string keptDir_;
};

}  // namespace screens_test
