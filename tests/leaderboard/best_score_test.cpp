// The best score the server holds raises the local best (the running game's and its HUD's
// too, the preference written at once) and never lowers it.
#include "block/data.h"
#include "block/manager.h"
#include "block_ui/game_play_ui.h"
#include "leaderboard/leaderboard_fixture.h"
#include "platform/prefs.h"

namespace leaderboard_test {
namespace {

// The HUD counts up to a new best: read it once the count has ended.
int HudBest(eng::headless::HeadlessGame& g) {
  g.Advance(block_ui::GamePlayUI::COUNT_SECONDS + 0.1);
  return static_cast<int>(g.Dump().Get("hud")->Get("best")->AsInt(-1));
}

int BestOnDisk(const nlohmann::json& typedFile) {
  const auto it = typedFile.is_object() ? typedFile.find("BEST0808") : typedFile.end();
  return it != typedFile.end() && it->is_number_integer() ? it->get<int>() : -1;
}

TEST_F(LeaderboardTest, HigherServerBestReachesTheRunningGameHudAndPreference) {
  ScoreServer server(dir / "scores.sqlite");
  server.Submit(kDevice, "Player777", 9000);  // this device's best, from an earlier install
  StartGame(server.Url());
  SetStoredBest("BEST0808", 1200);
  StartMode(rules::Mode::Classic);
  ASSERT_NE(block::Manager::instance, nullptr);
  EXPECT_EQ(HudBest(*game), 1200);

  ASSERT_NO_FATAL_FAILURE(OpenFromPause());
  ASSERT_TRUE(WaitForAnswer());
  ASSERT_FALSE(Board().Get("notice")->AsBool()) << Board().Dump();
  EXPECT_EQ(block::Manager::instance->bestScore, 9000);
  EXPECT_EQ(HudBest(*game), 9000);
  EXPECT_EQ(eng::prefs::Typed().GetInt("BEST0808", 0), 9000);
  EXPECT_EQ(BestOnDisk(TypedFile()), 9000) << TypedFile().dump();
  EXPECT_EQ(Board().Get("player")->Get("score")->AsInt(), 9000);
}

struct LowerCase {
  const char* name;
  int serverBest;
  int runningBest;  // the game's best while it runs (a new record not yet stored)
  int expectPref;
  int expectRunning;
};
// Test names and messages show the case by its name.
void PrintTo(const LowerCase& c, std::ostream* os) { *os << c.name; }

class LowerBestTest : public LeaderboardTest, public ::testing::WithParamInterface<LowerCase> {};

// A stand-in answers a chosen best: the real server never answers below what it was sent.
TEST_P(LowerBestTest, ServerBestNeverLowersALocalOne) {
  const LowerCase c = GetParam();
  StandIn server(200,
                 R"({"score": )" + std::to_string(c.serverBest) +
                     R"(, "current_position": 4, "avt": 0, "pre_player": [{"player_name": "A", "score": 99999}]})");
  StartGame(server.Url());
  SetStoredBest("BEST0808", 1200);
  StartMode(rules::Mode::Classic);
  ASSERT_NE(block::Manager::instance, nullptr);
  block::Manager::instance->SetScore(c.runningBest);  // points scored in this game

  ASSERT_NO_FATAL_FAILURE(OpenFromPause());
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_FALSE(Board().Get("notice")->AsBool());
  EXPECT_EQ(eng::prefs::Typed().GetInt("BEST0808", 0), c.expectPref);
  EXPECT_EQ(BestOnDisk(TypedFile()), c.expectPref);
  EXPECT_EQ(block::Manager::instance->bestScore, c.expectRunning);
  EXPECT_EQ(HudBest(*game), c.expectRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LowerBestTest,
    ::testing::Values(LowerCase{"Lower", 300, 0, 1200, 1200}, LowerCase{"Equal", 1200, 0, 1200, 1200},
                      // Above the stored best but below this game's new record: stored, the game keeps its own.
                      LowerCase{"BetweenStoredAndRunning", 5000, 8000, 5000, 8000}),
    [](const ::testing::TestParamInfo<LowerCase>& param) { return std::string(param.param.name); });

TEST_F(LeaderboardTest, HigherServerBestFromTheMenuIsStoredWithoutAGame) {
  ScoreServer server(dir / "scores.sqlite");
  server.Submit(kDevice, "Player777", 6500);
  StartGame(server.Url());
  SetStoredBest("BEST0808", 10);
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu());
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_EQ(block::Manager::instance, nullptr);
  EXPECT_EQ(BestOnDisk(TypedFile()), 6500);
  EXPECT_EQ(Board().Get("player")->Get("score")->AsInt(), 6500);
}

}  // namespace
}  // namespace leaderboard_test
