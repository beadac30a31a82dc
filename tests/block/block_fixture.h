#pragma once
// A headless engine running the real game scene "Game" (board, tray, controller, effect
// keepers and the in-game screens) in one mode, with its own data folder, and the helpers the
// block game's tests share: boards and trays written as saved-game records, finger drags
// through the same path as the `place` command, and recorders on the seams the core calls.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/headless_backend.h"
#include "backend/headless/headless_game.h"
#include "block/game_data.h"
#include "platform/json.h"
#include "rules/mode_table.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace block {
class Block;
class Cells;
class Manager;
}  // namespace block

namespace block_test {

// What the core asked of the parts around it.
struct Calls {
  int saveMeShown = 0;
  bool rewardedReady = false;           // answer of the adverts service: a rewarded advert is ready
  std::vector<double> gameOverShownAt;  // real time of each GameOver.SetActive(true, ...)
  std::vector<bool> gameOverIsHigh;
  std::vector<float> clockStarts;  // TimeCount.SetActive(true, seconds)
};

struct Piece {
  int id;
  int slot;
  int colour;
};

// A record of the saved-game format. `rowsTopFirst` draws the board as it looks, top row
// first: '.' empty, '0'..'5' a jewel of that colour, '#' a fixed obstacle.
std::string Record(const std::vector<std::string>& rowsTopFirst, const std::vector<Piece>& tray, int score = 0);
// The same board as drawn above, from a dump's "board" (status codes, row 0 first).
std::vector<std::string> Picture(const eng::Json& board, const eng::Json& colors);

class BlockGameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh engine (in `dataDir` when given, else a new temporary folder) with the tutorial
  // done unless `tutorialDone` is false, `saved` stored as the mode's saved game when not
  // empty; then the scene is loaded and run until the controller has loaded its state.
  // With untilLoaded false it returns as soon as the scene is built (the entrance is running).
  void Start(rules::Mode mode, const std::string& saved = "", bool tutorialDone = true, const std::string& dataDir = "",
             bool untilLoaded = true);
  // The same data folder, a new engine: what the player sees on the next launch.
  void Restart(rules::Mode mode);
  void RunUntilLoaded();

  // Picks up tray piece `index` and moves it so its anchor lies over (row, col), as `place`
  // does, without letting go; Release lets go.
  void Hold(int index, int row, int col);
  void Release();
  void Place(int index, int row, int col) {
    Hold(index, row, col);
    Release();
  }

  eng::Json Dump();
  eng::Json Board() { return Dump()["board"]; }
  int Score();
  int SoundCount(const std::string& name) const;
  std::vector<double> SoundTimes(const std::string& name) const;
  double Now() const;
  std::string Stored(const std::string& key) const;  // typed preference, "" when absent
  bool HasStored(const std::string& key) const;

  std::unique_ptr<eng::headless::HeadlessGame> game;
  std::string dataDir;  // the folder of the current engine (kept by Restart)
  Calls calls;
  std::optional<test::FakeServices> services;  // the services the game reaches

 private:
  void InstallRecorders();
  std::optional<test::TempDir> ownDir_;  // the folder SetUp made
};

}  // namespace block_test
