// Whatever goes wrong on the way to the server, the panel trades its loading indicator for the
// notice, the best score stays, and the back key returns to where the panel was opened from.
#include <memory>

#include "block/data.h"
#include "block/manager.h"
#include "leaderboard/leaderboard_fixture.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace leaderboard_test {
namespace {

constexpr long kShortTimeoutMs = 300;
constexpr const char* kGoodBody = R"({"score": 99999, "current_position": 1, "avt": 0, "pre_player": []})";

enum class Fault { ServerDown, Http500, MalformedJson, NotADocument, NeverAnswers, NoAddress, Oversize };

struct FaultCase {
  const char* name;
  Fault fault;
  const char* logged;  // what the log line says went wrong
};
// Test names and messages show the case by its name.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FailureTest : public LeaderboardTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  // The server of the case and the base URL the game is given.
  std::string ServerFor(Fault f) {
    switch (f) {
      case Fault::ServerDown: closed_ = std::make_unique<ClosedPort>(); return closed_->Url();
      case Fault::Http500:
        standIn_ = std::make_unique<StandIn>(500, R"({"error": "server_error", "message": "database failed"})");
        break;
      case Fault::MalformedJson:
        standIn_ = std::make_unique<StandIn>(200, R"({"score": 99999, "pre_player": [{"player_name": "A")");
        break;
      case Fault::NotADocument: standIn_ = std::make_unique<StandIn>(200, "[99999]"); break;
      case Fault::NeverAnswers:
        // A good answer, but only long after the game has given up.
        standIn_ = std::make_unique<StandIn>(200, kGoodBody, 60.0);
        break;
      case Fault::NoAddress: return "";
      case Fault::Oversize:
        // Over the 4 MB an answer may have: cut off, though its status says 200.
        standIn_ = std::make_unique<StandIn>(200, "{\"score\": 1, \"x\": \"" + std::string(5 << 20, 'a') + "\"}");
        break;
    }
    return standIn_->Url();
  }

  std::unique_ptr<ClosedPort> closed_;
  std::unique_ptr<StandIn> standIn_;
};

TEST_P(FailureTest, NoticeReplacesTheLoadingIndicatorAndNothingElseChanges) {
  const FaultCase c = GetParam();
  eng::log::Capture log;
  StartGame(ServerFor(c.fault), c.fault == Fault::Oversize ? 5000 : kShortTimeoutMs);
  SetStoredBest("BEST0808", 1200);
  StartMode(rules::Mode::Classic);
  ASSERT_NO_FATAL_FAILURE(OpenFromPause());

  if (c.fault == Fault::NeverAnswers) {
    // Still waiting well within the timeout: the indicator turns, no notice yet.
    PumpUntil([] { return false; }, 0.05);
    EXPECT_TRUE(Board().Get("loading")->AsBool());
    EXPECT_FALSE(Board().Get("notice")->AsBool());
    EXPECT_EQ(standIn_->Requests(), 1);
  }
  ASSERT_TRUE(WaitForAnswer());
  const eng::Json b = Board();
  EXPECT_TRUE(b.Get("notice")->AsBool());
  EXPECT_FALSE(b.Get("loading")->AsBool());
  EXPECT_TRUE(b.Get("rows")->AsArray().empty());
  EXPECT_TRUE(b.Get("player")->AsObject().empty());
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_LEADERBOARD_NOTICE);
  EXPECT_EQ(eng::prefs::Typed().GetInt("BEST0808", 0), 1200);
  EXPECT_EQ(block::Manager::instance->bestScore, 1200);
  EXPECT_EQ(eng::http::PendingCount(), 0);
  EXPECT_TRUE(log.Contains(std::string("[DataServer] leaderboard request failed: ") + c.logged));

  // The back key closes the notice and gives the back key back to the pause panel.
  game->Key("back");
  game->Advance(0.6);
  EXPECT_FALSE(Board().Get("notice")->AsBool());
  EXPECT_FALSE(Board().Get("open")->AsBool());
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_PAUSE);
  game->Key("back");  // now resumes the game
  game->Advance(0.6);
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailureTest,
    ::testing::Values(FaultCase{"ServerDown", Fault::ServerDown, ""}, FaultCase{"Http500", Fault::Http500, "HTTP 500"},
                      FaultCase{"MalformedJson", Fault::MalformedJson, "the answer is not"},
                      FaultCase{"NotADocument", Fault::NotADocument, "the answer is not"},
                      FaultCase{"NeverAnswers", Fault::NeverAnswers, ""}, FaultCase{"NoAddress", Fault::NoAddress, ""},
                      FaultCase{"Oversize", Fault::Oversize, "answer larger than 4194304 bytes (HTTP 200)"}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

// There is no retry of its own: the player opens the panel again, and once the server is back
// the rows come.
TEST_F(LeaderboardTest, OpeningAgainAfterTheNoticeAsksAgain) {
  auto server = std::make_unique<ScoreServer>(dir / "scores.sqlite");
  const int port = server->Port();
  server.reset();  // the address now refuses connections
  StartGame("http://127.0.0.1:" + std::to_string(port), kShortTimeoutMs);
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu());
  ASSERT_TRUE(WaitForAnswer());
  ASSERT_TRUE(Board().Get("notice")->AsBool());
  ASSERT_TRUE(game->Click("buttonCloseNoti"));
  game->Advance(0.6);
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);

  server = std::make_unique<ScoreServer>(dir / "scores.sqlite", 10, port);
  ASSERT_TRUE(game->Click("buttonRank"));
  ASSERT_TRUE(WaitForAnswer());
  const eng::Json b = Board();
  EXPECT_FALSE(b.Get("notice")->AsBool());
  EXPECT_EQ(b.Get("player")->Get("rank")->AsInt(), 1);
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_LEADERBOARD);
}

// The player need not wait: the back key closes the panel while it is still loading, and an
// answer that comes later is not shown.
TEST_F(LeaderboardTest, BackKeyWhileLoadingClosesThePanel) {
  StandIn server(200, kGoodBody, /*held=*/true);
  StartGame(server.Url());
  ASSERT_NO_FATAL_FAILURE(OpenFromMenu());
  ASSERT_TRUE(Board().Get("loading")->AsBool());
  game->Key("back");
  game->Advance(0.6);
  eng::Json b = Board();
  EXPECT_FALSE(b.Get("open")->AsBool());
  EXPECT_FALSE(b.Get("loading")->AsBool());
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);

  server.Release();
  ASSERT_TRUE(PumpUntil([] { return eng::http::PendingCount() == 0; }));
  game->Advance(0.5);
  b = Board();
  EXPECT_FALSE(b.Get("open")->AsBool());
  EXPECT_TRUE(b.Get("player")->AsObject().empty());
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);
  EXPECT_EQ(server.Requests(), 1);
}

}  // namespace
}  // namespace leaderboard_test
