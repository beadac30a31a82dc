// Each server process answers from its own copy of the boards, kept in step through the
// boards' change logs in Redis. These drive two or more stores on one Redis through what can
// go wrong with that: a copy that misses entries, data replaced under it, a log edited by
// hand, a board read while it changes.
#include <hiredis/hiredis.h>

#include <atomic>
#include <random>
#include <thread>

#include "answer_json.hpp"
#include "server_fixture.hpp"

namespace score_server::testing {
namespace {

class RedisReplicaTest : public ScoreServerTest {
 protected:
  void SetUp() override {
    ScoreServerTest::SetUp();
    admin_ = redisConnect(redis_.host.c_str(), redis_.port);
    ASSERT_TRUE(admin_ && !admin_->err);
  }
  void TearDown() override {
    if (admin_) redisFree(admin_);
    ScoreServerTest::TearDown();
  }

  // A command from outside any store; its second word names one of the board's keys.
  using Command = std::vector<std::string>;
  void admin(Command cmd) {
    cmd[1] = redis_.prefix + ":{g|Normal}:" + cmd[1];
    std::vector<const char*> argv;
    std::vector<std::size_t> lens;
    for (const auto& a : cmd) {
      argv.push_back(a.data());
      lens.push_back(a.size());
    }
    auto* r = static_cast<redisReply*>(
        redisCommandArgv(admin_, static_cast<int>(argv.size()), argv.data(), lens.data()));
    ASSERT_TRUE(r) << cmd[0];
    EXPECT_NE(r->type, REDIS_REPLY_ERROR) << cmd[0] << ": " << std::string(r->str, r->len);
    freeReplyObject(r);
  }

  static Submission sub(int player, std::int64_t score, const std::string& name = "") {
    return {"g", "Normal", name.empty() ? "P" + std::to_string(player) : name, "d" + std::to_string(player), score};
  }
  static std::string answer(RedisStore& store, const Submission& s) {
    return leaderboard_json(store.submit(s, BoardShape{5, 2}));
  }

  redisContext* admin_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Redis, RedisReplicaTest, ::testing::Values(StoreKind::redis), store_name);

// What B answers after A changed the board while B was not looking, for each way B can find
// its copy out of step: the answer is always the one a store reading the board afresh gives.
TEST_P(RedisReplicaTest, ACopyThatLostStepWithTheLogIsReadAgain) {
  struct Case {
    const char* what;
    int changes;                  // by A while B looks away
    std::vector<Command> before;  // done by hand before A's changes
    std::vector<Command> after;   // and after them
  };
  const Case cases[] = {
      {"more than one round of the log behind", 5000, {}, {}},
      {"the entries it lacks were trimmed away", 30, {}, {{"XTRIM", "log", "MAXLEN", "10"}}},
      {"the board was replaced: its counter went back",
       30,
       {{"DEL", "rank"}, {"DEL", "member"}, {"DEL", "name"}, {"DEL", "seq"}, {"DEL", "log"}},
       {}},
      {"the log was edited by hand past the counter", 30, {{"XADD", "log", "99999999999-0", "x", "y"}}, {}},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    redis_.prefix = "rr" + std::to_string(::getpid()) + "_" + std::to_string(round++);
    RedisStore a(redis_), b(redis_);
    for (int p = 0; p < 50; ++p) answer(a, sub(p, p * 10));
    answer(b, sub(0, 0));  // B has read the board
    for (const Command& cmd : c.before) admin(cmd);
    for (int i = 0; i < c.changes; ++i) answer(a, sub(100 + i, 1000 + i, i % 2 ? "renamed" : ""));
    for (const Command& cmd : c.after) admin(cmd);
    RedisStore fresh(redis_);
    for (const int p : {0, 7, 49, 100, 100 + c.changes - 1}) {
      const Submission look = sub(p, 0);
      EXPECT_EQ(answer(b, look), answer(fresh, look)) << "player " << p;
    }
  }
}

// Two stores take requests at once from several threads while a third first reads the board
// half-way through (its scan runs under the changes). Afterwards all three answer every
// player exactly as a store reading the settled board afresh does.
TEST_P(RedisReplicaTest, CopiesReadUnderChangesEndWhereRedisIs) {
  constexpr int kPlayers = 300, kThreads = 4, kEach = 400;
  RedisStore a(redis_), b(redis_);
  for (int p = 0; p < kPlayers; ++p) answer(a, sub(p, p));
  std::unique_ptr<RedisStore> late;
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::mt19937 rng(t);
      std::uniform_int_distribution<int> who(0, kPlayers - 1), score(0, 5000), name(0, 9);
      for (int i = 0; i < kEach; ++i) {
        RedisStore& store = (i + t) % 2 ? a : b;
        const int p = who(rng);
        store.submit(sub(p, score(rng), name(rng) == 0 ? "N" + std::to_string(i) : ""), BoardShape{5, 2});
        ++done;
      }
    });
  }
  while (done < kThreads * kEach / 2) std::this_thread::yield();
  late = std::make_unique<RedisStore>(redis_);
  answer(*late, sub(0, 0));  // reads the whole board while the others still change it
  for (auto& t : threads) t.join();

  RedisStore fresh(redis_);
  for (int p = 0; p < kPlayers; ++p) {
    const Submission look = sub(p, 0, "look");  // a rename, so every store writes and reads back
    const std::string want = answer(fresh, look);
    ASSERT_EQ(answer(a, look), want) << "player " << p;
    ASSERT_EQ(answer(b, look), want) << "player " << p;
    ASSERT_EQ(answer(*late, look), want) << "player " << p;
  }
}

}  // namespace
}  // namespace score_server::testing
