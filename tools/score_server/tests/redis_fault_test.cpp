// Redis failing under the server: down at start, killed between requests, back again. The
// server answers 503 with a JSON error meanwhile, keeps running, reconnects by itself, and
// every score it said it stored is there after the restart (Redis with appendonly yes and
// appendfsync always), also when the disk is slow.
#include <hiredis/hiredis.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server_fixture.hpp"

namespace score_server::testing {
namespace {

using nlohmann::json;

class RedisFaultTest : public ScoreServerTest {};

INSTANTIATE_TEST_SUITE_P(Redis, RedisFaultTest, ::testing::Values(StoreKind::redis), store_name);

TEST_P(RedisFaultTest, UnavailableMeans503ThenItReconnectsAndNothingStoredIsLost) {
  // A Redis of this test's own, on a port where nothing listens yet.
  const int redis_port = free_loopback_port();
  ASSERT_GT(redis_port, 0);
  redis_ = *parse_redis_url("redis://127.0.0.1:" + std::to_string(redis_port) + "/fault");
  start();

  const auto expect_unavailable = [&](const char* when) {
    SCOPED_TRACE(when);
    auto res = get(submit_path(player("dev-a", "Ann", 999)));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
    const json body = json::parse(res->body, nullptr, false);
    EXPECT_EQ(body.value("error", ""), "unavailable") << res->body;
  };
  expect_unavailable("down at start");

  auto redis = std::make_unique<RedisProcess>(dir_ / "redis", redis_port);
  ASSERT_TRUE(redis->running());
  EXPECT_EQ(send(player("dev-a", "Ann", 100)).at("score"), 100);
  EXPECT_EQ(send(player("dev-b", "Bob", 300)).at("current_position"), 1);
  EXPECT_EQ(send(player("dev-a", "Ann", 500)).at("current_position"), 1);  // stored: 500

  redis->kill();  // SIGKILL, between two requests
  expect_unavailable("killed");
  expect_unavailable("still down");

  redis->start();  // same port, same append-only file
  ASSERT_TRUE(redis->running());
  // The first request after the restart already gets through, and the board is as it was.
  const json a = send(player("dev-a", "Ann", 0));
  EXPECT_EQ(a.at("score"), 500);
  EXPECT_EQ(a.at("current_position"), 1);
  EXPECT_EQ(send(player("dev-b", "Bob", 0)).at("score"), 300);
  EXPECT_EQ(a.at("pre_player").size(), 2u);
}

// A busy disk, made so: strace holds each fsync of this Redis for 0.6 s. Redis that writes
// and syncs its file before it answers (appendfsync always) answers later meanwhile, and a
// SIGKILL loses nothing it answered. (With everysec it answers a write while the previous
// second's fsync runs and writes the file only after it: the kill then takes the last writes.)
TEST_P(RedisFaultTest, AnsweredWritesOutliveACrashWhileTheDiskIsSlow) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is installed by scripts/setup";
  auto redis = std::make_unique<RedisProcess>(dir_ / "redis");
  ASSERT_TRUE(redis->running());
  redis_ = *parse_redis_url(redis->url("slow"));
  const auto trace = dir_ / "strace.log", said = dir_ / "strace.err";
  ChildProcess slow({"strace", "-f", "-p", std::to_string(redis->pid()), "-o", trace.string(), "-e",
                     "trace=fsync,fdatasync", "-e", "inject=fsync,fdatasync:delay_enter=600000"},
                    dir_ / "strace.out", said);
  if (!wait_until([&] { return read_file(said).find("attached") != std::string::npos; },
                  std::chrono::milliseconds(5000))) {
    GTEST_SKIP() << "strace cannot attach to a process here: " << read_file(said);
  }
  // Past the second Redis started in, the first write starts the once-a-second fsync at once
  // (under everysec; the next writes would then wait in Redis's memory behind it).
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  start();
  EXPECT_EQ(send(player("dev-a", "Ann", 100)).at("score"), 100);
  EXPECT_EQ(send(player("dev-b", "Bob", 300)).at("current_position"), 1);
  EXPECT_EQ(send(player("dev-a", "Ann", 500)).at("current_position"), 1);
  redis->kill();
  EXPECT_TRUE(slow.exited_within(std::chrono::milliseconds(5000)));
  EXPECT_NE(read_file(trace).find("sync("), std::string::npos) << "no fsync was slowed";

  redis->start();
  ASSERT_TRUE(redis->running());
  const json a = send(player("dev-a", "Ann", 0));
  EXPECT_EQ(a.at("score"), 500);
  EXPECT_EQ(send(player("dev-b", "Bob", 0)).at("score"), 300);
}

// The server reads Redis's persistence settings and says when an answered score could be lost.
TEST_P(RedisFaultTest, PersistenceThatCanLoseAnsweredWritesIsReported) {
  struct Case {
    std::vector<std::string> settings;
    const char* said;  // nullptr: nothing to report
  };
  const Case cases[] = {
      {{}, nullptr},
      {{"--appendfsync", "everysec"}, "appendfsync everysec"},
      {{"--appendfsync", "no"}, "appendfsync no"},
      {{"--appendonly", "no"}, "appendonly no"},
  };
  int n = 0;
  for (const Case& c : cases) {
    RedisProcess redis(dir_ / ("redis" + std::to_string(n++)), 0, c.settings);
    ASSERT_TRUE(redis.running());
    RedisStore store(*parse_redis_url(redis.url("settings")));
    const std::optional<std::string> gap = store.durability_gap();
    if (!c.said) {
      EXPECT_FALSE(gap) << *gap;
    } else {
      ASSERT_TRUE(gap) << c.said;
      EXPECT_NE(gap->find(c.said), std::string::npos) << *gap;
    }
  }
}

TEST_P(RedisFaultTest, AScriptCacheFlushedUnderTheServerIsLoadedAgain) {
  const int redis_port = free_loopback_port();
  ASSERT_GT(redis_port, 0);
  RedisProcess redis(dir_ / "redis", redis_port);
  ASSERT_TRUE(redis.running());
  redis_ = *parse_redis_url("redis://127.0.0.1:" + std::to_string(redis_port) + "/flush");
  start();
  EXPECT_EQ(send(player("dev-a", "Ann", 100)).at("score"), 100);

  redisContext* admin = redisConnect("127.0.0.1", redis_port);
  ASSERT_TRUE(admin && !admin->err);
  freeReplyObject(redisCommand(admin, "SCRIPT FLUSH"));
  redisFree(admin);

  // Requests at once, so that several reach Redis in one go over a connection whose
  // script is gone: each is answered as if nothing had happened.
  constexpr int kClients = 8;
  std::vector<std::thread> clients;
  std::atomic<int> good{0};
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      auto res = get(submit_path(player("dev-" + std::to_string(i), "P", 10 + i)));
      if (res && res->status == 200 && json::parse(res->body).at("score") == 10 + i) ++good;
    });
  }
  for (auto& c : clients) c.join();
  EXPECT_EQ(good, kClients);
  const json a = send(player("dev-a", "Ann", 0));
  EXPECT_EQ(a.at("score"), 100);
  EXPECT_EQ(a.at("current_position"), 1);
}

}  // namespace
}  // namespace score_server::testing
