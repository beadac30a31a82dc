// Many clients at once: every player keeps their best and the ranks stay one consistent order.
#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <random>

#include "server_fixture.hpp"

namespace score_server::testing {
namespace {

using nlohmann::json;

constexpr int kThreads = 32;
constexpr int kRequestsPerThread = 50;
constexpr int kPlayers = 40;  // fewer players than threads: the same player races itself

std::string device_of(int p) { return "device-" + std::to_string(p); }

TEST_P(ScoreServerTest, ConcurrentSubmissionsKeepEveryBestAndAConsistentOrder) {
  start({/*top=*/kPlayers, /*around=*/2});

  // Scores are drawn up front so the expected bests are known without any shared state.
  std::vector<std::vector<std::pair<int, long long>>> plan(kThreads);
  std::map<int, long long> expected_best;
  std::mt19937 rng(1234);
  std::uniform_int_distribution<long long> score(0, 5000);
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kRequestsPerThread; ++i) {
      const int p = (t * 7 + i) % kPlayers;
      const long long s = score(rng);
      plan[t].push_back({p, s});
      expected_best[p] = std::max(expected_best[p], s);
    }
  }

  std::atomic<int> failures{0};
  std::mutex report_mutex;
  std::string first_failure;
  const auto fail = [&](const std::string& why) {
    std::lock_guard lock(report_mutex);
    if (failures++ == 0) first_failure = why;
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      auto c = client();
      for (const auto& [p, s] : plan[t]) {
        auto res = c.Get(submit_path(player(device_of(p), "P" + std::to_string(p), s)).c_str());
        if (!res || res->status != 200) {
          fail("request failed");
          continue;
        }
        const json a = json::parse(res->body);
        // The answer reflects this submission: the best is at least what was just sent, and
        // the player's own row in around_player carries the same rank and score.
        const long long best = a.at("score");
        const long long pos = a.at("current_position");
        if (best < s) fail("best went below a submitted score");
        bool found_self = false;
        for (const auto& row : a.at("around_player")) {
          if (row.at("rank") == pos) found_self = row.at("score") == best;
        }
        if (!found_self) fail("own row missing from around_player");
        const json& top = a.at("pre_player");
        for (std::size_t k = 0; k < top.size(); ++k) {
          if (top[k].at("rank") != static_cast<long long>(k + 1)) fail("top ranks not 1..n");
          if (k > 0 && top[k].at("score") > top[k - 1].at("score")) fail("top not sorted");
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0) << first_failure;

  // Afterwards (a score of 0 records nothing new): bests are exact and ranks are a
  // permutation of 1..n that follows the scores.
  std::vector<std::pair<long long, long long>> rank_and_score;
  for (int p = 0; p < kPlayers; ++p) {
    const json a = send(player(device_of(p), "P" + std::to_string(p), 0));
    EXPECT_EQ(a.at("score"), expected_best[p]) << device_of(p);
    rank_and_score.push_back({a.at("current_position"), a.at("score")});
  }
  std::sort(rank_and_score.begin(), rank_and_score.end());
  for (int r = 0; r < kPlayers; ++r) {
    EXPECT_EQ(rank_and_score[r].first, r + 1);
    if (r > 0) {
      EXPECT_LE(rank_and_score[r].second, rank_and_score[r - 1].second);
    }
  }
  const json board = send(player(device_of(0), "P0", 0)).at("pre_player");
  ASSERT_EQ(board.size(), static_cast<std::size_t>(kPlayers));
  for (int r = 0; r < kPlayers; ++r) EXPECT_EQ(board[r].at("score"), rank_and_score[r].second);
}

}  // namespace
}  // namespace score_server::testing
