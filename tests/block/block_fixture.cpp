/*
 * Runs the real game scene on the headless engine for the block tests. SetUp prepares services,
 * hooks and a temporary folder, but no engine; Start makes one, writes the preferences, loads the
 * scene and puts recorders on the hooks. Tests then drive the game with Hold and Release and read
 * it back through Dump, the sounds and the stored preferences. The hooks, the block data and the
 * preferences are reached through globals, so the order of resets in Start, Restart and TearDown
 * matters.
 */
#include "block/block_fixture.h"

#include <stdlib.h>

#include <filesystem>

#include "backend/headless/headless_backend.h"
#include "block/block_automation.h"
#include "block/block_scene.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "support/tip_key.h"

namespace block_test {

// Rows are drawn from the top but stored from the bottom: with ten rows, i = 0 reads
// rowsTopFirst[9]. '#' becomes status 100 with colour 6, a digit status 1 with that colour; other
// characters add no cell, which leaves it empty.
std::string Record(const std::vector<std::string>& rowsTopFirst, const std::vector<Piece>& tray, int score) {
  block::GameData d;
  d.score = score;
  const int n = static_cast<int>(rowsTopFirst.size());
  for (int i = 0; i < n; ++i) {
    const std::string& row = rowsTopFirst[static_cast<size_t>(n - 1 - i)];
    for (int j = 0; j < static_cast<int>(row.size()); ++j) {
      const char ch = row[static_cast<size_t>(j)];
      if (ch == '#') d.cells.emplace_back(i, j, 6, 100, 0, 0);
      else if (ch >= '0' && ch <= '5') d.cells.emplace_back(i, j, ch - '0', 1, 0, 0);
    }
  }
  for (const Piece& p : tray) d.blocks.emplace_back(p.id, p.slot, p.colour);
  return d.ToJson();
}

// The way back from Record, with the same flip: of ten rows, k = 0 takes board row 9. Status 0
// gives '.', 100 gives '#', and other cells show their colour as a digit.
std::vector<std::string> Picture(const eng::Json& board, const eng::Json& colors) {
  std::vector<std::string> rows;
  const size_t n = board.Size();
  for (size_t k = 0; k < n; ++k) {
    const size_t i = n - 1 - k;
    std::string row;
    for (size_t j = 0; j < board.At(i).Size(); ++j) {
      const int64_t status = board.At(i).At(j).AsInt();
      if (status == 0) row += '.';
      else if (status == 100) row += '#';
      else row += static_cast<char>('0' + colors.At(i).At(j).AsInt());
    }
    rows.push_back(row);
  }
  return rows;
}

void BlockGameTest::SetUp() {
  eng::log::SetQuiet(true);
  block::Hooks().Reset();
  services.emplace();
  // Holds a pointer to `calls`, not a copy of the flag, so a test can change rewardedReady while
  // the game runs.
  services->rewardedReady = [c = &calls] { return c->rewardedReady; };
  eng::scenes::Register(2, "Game", BlockScene);
  ownDir_.emplace("tessera-block");
  ASSERT_TRUE(ownDir_->Ok());
  dataDir = ownDir_->str();
}

// The engine goes first, while the services and the folder it uses still exist. The hooks follow,
// because the recorders in them point to the engine and to `calls`.
void BlockGameTest::TearDown() {
  game.reset();
  block::Hooks().Reset();
  services.reset();
  ownDir_.reset();
}

void BlockGameTest::Start(rules::Mode mode, const std::string& saved, bool tutorialDone, const std::string& dir,
                          bool untilLoaded) {
  // The old engine is gone before the new one is made, so two never exist at once.
  game.reset();
  eng::headless::Options o;
  o.dataDir = dir.empty() ? dataDir : dir;
  game = std::make_unique<eng::headless::HeadlessGame>(o);
  block::Data::idTypeGame = mode;
  block::Data::Init();
  auto& typed = eng::prefs::Typed();
  if (tutorialDone) {
    typed.SetInt(block::Data::KEY_HELP, block::Data::HELP_DONE);
    typed.SetBool(test::TipKey(rules::Mode::Hard), true);  // its tip would lie over the board
  }
  // An empty `saved` does not erase a stored game; Restart counts on that to carry on from the
  // last run.
  if (!saved.empty()) typed.SetString(block::Data::KEY_GAME_DATA, saved);
  typed.Flush();
  // What the menu does before it starts a mode.
  block::Data::InitStatic();
  block::Data::idTypeGame = mode;
  block::Data::Init();
  game->LoadScene("Game");
  // After LoadScene, since the scene's screens fill the hooks, and before the first frames below,
  // so that calls made during loading are recorded too.
  InstallRecorders();
  if (untilLoaded) RunUntilLoaded();
}

void BlockGameTest::Restart(rules::Mode mode) {
  game.reset();
  // The old recorders hold a pointer to the engine just destroyed, so they are cleared along with
  // the record of calls.
  block::Hooks().Reset();
  calls = Calls{};
  Start(mode, "", false);  // the tutorial state is whatever the last run stored
}

void BlockGameTest::RunUntilLoaded() {
  // Stops after 600 frames, so a scene that does not load fails the check below instead of hanging
  // the test.
  for (int k = 0; k < 600 && !(block::Manager::instance && block::Manager::instance->Loaded()); ++k) game->Frame();
  ASSERT_TRUE(block::Manager::instance && block::Manager::instance->Loaded());
  game->Advance(0.6);  // the tray slides in
}

void BlockGameTest::InstallRecorders() {
  // The screens fill these when they are created; the recorders keep their behaviour.
  block::BlockHooks& h = block::Hooks();
  Calls* c = &calls;
  auto* g = game.get();
  // The hook's present function is copied out first, as the replacement has to call it; reading
  // the hook again inside the lambda would make it call itself. The other two recorders work the
  // same way.
  auto showSaveMe = h.showSaveMe;
  h.showSaveMe = [c, showSaveMe] {
    ++c->saveMeShown;
    showSaveMe();
  };
  auto showGameOver = h.showGameOver;
  h.showGameOver = [c, g, showGameOver](bool active, bool isHigh) {
    // Hiding the screen comes through the same hook and is only passed on; the time and the
    // high-score flag are stored together, so the two lists stay in step.
    if (active) {
      c->gameOverShownAt.push_back(g->Backend().Now());
      c->gameOverIsHigh.push_back(isHigh);
    }
    showGameOver(active, isHigh);
  };
  auto clockStart = h.clockStart;
  h.clockStart = [c, clockStart](float seconds) {
    c->clockStarts.push_back(seconds);
    clockStart(seconds);
  };
}

void BlockGameTest::Hold(int index, int row, int col) {
  std::string error;
  const block::block_automation::PlacePath path = block::block_automation::PlanPlace(index, row, col, &error);
  // A placement that cannot be planned ends here, before any touch is sent.
  ASSERT_EQ(error, "");
  game->TouchDown(path.down);
  // The piece needs this time to be picked up before the finger moves. The finger stays down at
  // the end, so a test can look at the board before Release.
  game->Advance(block::block_automation::kPickUpWait);
  for (const eng::Vec2& p : path.moves) game->TouchMove(p);
}

void BlockGameTest::Release() { game->TouchUp(); }

eng::Json BlockGameTest::Dump() { return game->Dump(); }

// -1 tells a missing controller from a score of 0.
int BlockGameTest::Score() { return block::Manager::instance ? block::Manager::instance->score : -1; }

int BlockGameTest::SoundCount(const std::string& name) const { return static_cast<int>(SoundTimes(name).size()); }

std::vector<double> BlockGameTest::SoundTimes(const std::string& name) const {
  std::vector<double> out;
  for (const auto& s : game->Backend().Sounds()) {
    std::string stem = s.path.substr(s.path.find_last_of('/') + 1);
    // Folder and extension are cut off: a path like "sfx/put.wav" counts as "put". With no slash,
    // npos + 1 wraps to 0 and the whole path is kept.
    stem = stem.substr(0, stem.find('.'));
    if (stem == name) out.push_back(s.time);
  }
  return out;
}

double BlockGameTest::Now() const { return game->Backend().Now(); }

std::string BlockGameTest::Stored(const std::string& key) const { return eng::prefs::Typed().GetString(key, ""); }
// Tells a stored empty string from a missing key, which Stored returns alike.
bool BlockGameTest::HasStored(const std::string& key) const { return eng::prefs::Typed().HasKey(key); }

}  // namespace block_test
