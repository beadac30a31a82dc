// A real game played on screen, headless from the start-up scene, leaves a record that the
// rules replay to exactly the score the screen shows, in every mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/boot.h"
#include "backend/headless/headless_backend.h"
#include "block/rule_data.h"
#include "block_ui/ui_hooks.h"
#include "engine/engine.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "rules/game_record.h"
#include "rules/replay.h"
#include "sdk/demo_reset.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

struct Played {
  int score = -1;
  std::string record;
  std::string disagreement;  // the first line where the board and the rules' game parted
};

// One launch on the data folder in `dir`: the mode's tile (a saved game resumes), `moves`
// placements, a dump, quit (which saves a running game).
Played PlayOnScreen(const fs::path& dir, const rules::ModeRow& mode, uint64_t seed, int moves = 60, int from = 0) {
  fs::create_directories(dir);
  const fs::path dump = dir / ("end" + std::to_string(from) + ".json");
  std::ostringstream s;
  s << "wait 3\nclick " << mode.tile.object << "\nwait 5\n";
  const int n = mode.board.size;
  for (int k = from; k < from + moves; ++k)
    s << "place 0 " << (k * 7 + k / 3) % n << ' ' << (k * 3 + k / n) % n << "\nwait 1.2\n";
  s << "dump " << dump.string() << "\nquit\n";
  eng::headless::HeadlessBackend backend;
  eng::engine::Config cfg;
  cfg.seed = seed;
  cfg.dataDir = (dir / "data").string();
  cfg.script = (dir / ("script" + std::to_string(from) + ".txt")).string();
  cfg.maxFrames = 60 * 200;
  cfg.prefs = {"typed:BlockVartelblock_vartel_help=int:4"};
  for (const rules::ModeRow& m : rules::AllModes())
    if (!m.tip.key.empty()) cfg.prefs.push_back("typed:" + std::string(m.tip.key) + "=bool:true");
  std::ofstream(cfg.script) << s.str();
  sdk::demo::ResetAll();
  std::string err;
  eng::log::Capture log;
  EXPECT_TRUE(eng::engine::Start(backend, cfg, &err)) << err;
  app::Boot();
  eng::scenes::Load(0);
  eng::engine::Run();
  std::ifstream in(dump);
  const auto j = eng::Json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
  Played out;
  for (const std::string& line : log.Lines())
    if (line.find("disagree") != std::string::npos && out.disagreement.empty()) out.disagreement = line;
  if (!j) return out;
  if (const eng::Json* score = j->Get("score"); score && score->IsInt()) out.score = static_cast<int>(score->AsInt());
  if (const eng::Json* record = j->Get("record"); record && record->IsString()) out.record = record->AsString();
  return out;
}

class RecordReplayTest : public ::testing::TestWithParam<rules::Mode> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.Ok());
    eng::log::SetQuiet(true);
  }
  void TearDown() override { block_ui::UiHooksInstance().Reset(); }
  test::TempDir tmp{"tessera-record"};
};

TEST_P(RecordReplayTest, AGamePlayedOnScreenReplaysToItsScore) {
  const rules::ModeRow& mode = rules::Row(GetParam());
  const Played played = PlayOnScreen(tmp.path() / std::string(mode.name), mode, 11);
  ASSERT_GT(played.score, 0);
  EXPECT_EQ(played.disagreement, "");
  ASSERT_FALSE(played.record.empty()) << "the game kept no record";
  std::string error;
  const auto record = rules::GameRecord::FromText(played.record, &error);
  ASSERT_TRUE(record) << error;
  EXPECT_EQ(record->mode, GetParam());
  EXPECT_GT(record->entries.size(), 5u);
  const rules::ReplayResult r = rules::Replay(*record, block::GameRuleData());
  EXPECT_TRUE(r.ok) << r.error << " at entry " << r.entry;
  EXPECT_EQ(r.score, played.score);
}

// A game left running (the program quits, as a kill after the last saved move would leave it)
// resumes with its record, and the whole record, both sessions' moves, replays to the score.
TEST_P(RecordReplayTest, AResumedGameKeepsItsRecord) {
  const rules::ModeRow& mode = rules::Row(GetParam());
  if (!mode.rules.keepsGame) GTEST_SKIP() << "this mode keeps no game to resume";
  const fs::path dir = tmp.path() / (std::string(mode.name) + "_resumed");
  const Played first = PlayOnScreen(dir, mode, 11, 8, 0);
  const auto before = rules::GameRecord::FromText(first.record);
  ASSERT_TRUE(before) << "the first session kept no record";
  const Played second = PlayOnScreen(dir, mode, 12, 20, 8);
  EXPECT_EQ(first.disagreement, "");
  EXPECT_EQ(second.disagreement, "");
  ASSERT_FALSE(second.record.empty()) << "the resumed game is not recorded";
  const auto after = rules::GameRecord::FromText(second.record);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->seed, before->seed);
  EXPECT_GT(after->entries.size(), before->entries.size());
  const rules::ReplayResult r = rules::Replay(*after, block::GameRuleData());
  EXPECT_TRUE(r.ok) << r.error << " at entry " << r.entry;
  EXPECT_EQ(r.score, second.score);
}

INSTANTIATE_TEST_SUITE_P(Modes, RecordReplayTest,
                         ::testing::Values(rules::Mode::Classic, rules::Mode::Timed, rules::Mode::Easy,
                                           rules::Mode::Bomb, rules::Mode::Hard),
                         [](const auto& p) { return std::string(rules::Row(p.param).name); });

}  // namespace
