// Recording bests and reading the board back: the answer the game's leaderboard panel shows.
#include "server_fixture.hpp"

namespace score_server::testing {
namespace {

using nlohmann::json;

std::vector<std::string> names_of(const json& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.at("player_name").get<std::string>());
  return out;
}

std::vector<long long> ranks_of(const json& rows) {
  std::vector<long long> out;
  for (const auto& r : rows) out.push_back(r.at("rank").get<long long>());
  return out;
}

TEST_P(ScoreServerTest, FirstPlayerOnAnEmptyBoardGetsTheWholeDocument) {
  start();
  const json a = send(player("dev-a", "Player123", 420));
  EXPECT_EQ(a.at("score"), 420);
  EXPECT_EQ(a.at("current_position"), 1);
  EXPECT_EQ(a.at("avt"), 0);
  // "verified" came later: older clients read the other members as before.
  const json row = {{"player_name", "Player123"}, {"score", 420},     {"avt", 0}, {"rank", 1},
                    {"current_position", 1},      {"verified", false}};
  EXPECT_EQ(a.at("pre_player"), json::array({row}));
  EXPECT_EQ(a.at("around_player"), json::array({row}));
}

TEST_P(ScoreServerTest, BestIsNeverLoweredAndTheNameFollowsTheLatestRequest) {
  start();
  EXPECT_EQ(send(player("dev-a", "Ann", 100)).at("score"), 100);
  EXPECT_EQ(send(player("dev-a", "Ann", 300)).at("score"), 300);
  const json lower = send(player("dev-a", "Annie", 200));
  EXPECT_EQ(lower.at("score"), 300);
  EXPECT_EQ(names_of(lower.at("pre_player")), std::vector<std::string>{"Annie"});
  EXPECT_EQ(lower.at("pre_player")[0].at("score"), 300);

  // Survives a restart of the server on the same file.
  stop();
  start();
  const json again = send(player("dev-a", "Annie", 0));
  EXPECT_EQ(again.at("score"), 300);
  EXPECT_EQ(again.at("current_position"), 1);
}

TEST_P(ScoreServerTest, RanksOrderByScoreThenByWhoReachedItFirst) {
  start();
  send(player("dev-a", "A", 500));
  send(player("dev-b", "B", 700));
  send(player("dev-c", "C", 500));  // ties with A, reached later
  send(player("dev-d", "D", 100));
  const json d = send(player("dev-d", "D", 500));  // D reaches 500 last of all
  EXPECT_EQ(names_of(d.at("pre_player")), (std::vector<std::string>{"B", "A", "C", "D"}));
  EXPECT_EQ(ranks_of(d.at("pre_player")), (std::vector<long long>{1, 2, 3, 4}));
  EXPECT_EQ(d.at("current_position"), 4);

  // Re-sending an equal score is not a new achievement: C keeps its place ahead of D.
  EXPECT_EQ(send(player("dev-c", "C", 500)).at("current_position"), 3);
  // A lower one neither.
  EXPECT_EQ(send(player("dev-a", "A", 10)).at("current_position"), 2);
}

TEST_P(ScoreServerTest, TopListIsCutAtNAndAroundShowsTheNeighbours) {
  start({/*top=*/3, /*around=*/1});
  const json empty_ish = send(player("dev-1", "P1", 10));
  EXPECT_EQ(empty_ish.at("pre_player").size(), 1u);  // fewer players than N
  EXPECT_EQ(empty_ish.at("around_player").size(), 1u);
  send(player("dev-2", "P2", 20));
  EXPECT_EQ(send(player("dev-3", "P3", 30)).at("pre_player").size(), 3u);  // exactly N
  send(player("dev-4", "P4", 40));
  send(player("dev-5", "P5", 50));

  const json mid = send(player("dev-3", "P3", 30));
  EXPECT_EQ(mid.at("current_position"), 3);
  EXPECT_EQ(names_of(mid.at("pre_player")), (std::vector<std::string>{"P5", "P4", "P3"}));
  EXPECT_EQ(names_of(mid.at("around_player")), (std::vector<std::string>{"P4", "P3", "P2"}));
  EXPECT_EQ(ranks_of(mid.at("around_player")), (std::vector<long long>{2, 3, 4}));

  // At the ends of the board the window is one-sided.
  const json last = send(player("dev-1", "P1", 0));
  EXPECT_EQ(last.at("current_position"), 5);
  EXPECT_EQ(ranks_of(last.at("around_player")), (std::vector<long long>{4, 5}));
  EXPECT_EQ(ranks_of(send(player("dev-5", "P5", 0)).at("around_player")), (std::vector<long long>{1, 2}));
}

TEST_P(ScoreServerTest, EachGameAndModeHasItsOwnBoard) {
  start();
  send(player("dev-a", "A", 900, "tessera_classic"));
  const json timed = send(player("dev-a", "A", 50, "tessera_timed"));
  EXPECT_EQ(timed.at("score"), 50);
  EXPECT_EQ(timed.at("pre_player").size(), 1u);
  Query other_mode = player("dev-b", "B", 5);
  other_mode[1].second = "Weekly";
  EXPECT_EQ(send(other_mode).at("current_position"), 1);
  EXPECT_EQ(send(player("dev-b", "B", 5)).at("current_position"), 2);
}

}  // namespace
}  // namespace score_server::testing
