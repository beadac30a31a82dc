// A score server on an ephemeral loopback port, run in-process, on either store: its own
// SQLite file, or its own keys in a test Redis.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "child_process.hpp"
#include "http_server.hpp"
#include "redis_store.hpp"
#include "sqlite_store.hpp"
#include "support/percent_encode.h"

namespace score_server::testing {

using Query = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte outside the unreserved set, as the game's client does.
inline std::string url_encode(const std::string& s) { return test_support::PercentEncode(s); }

inline std::string submit_path(const Query& query) {
  std::string path = "/get_send_score";
  char sep = '?';
  for (const auto& [k, v] : query) {
    path += sep + url_encode(k) + "=" + url_encode(v);
    sep = '&';
  }
  return path;
}

inline Query player(const std::string& device, const std::string& name, long long score,
                    const std::string& game = "tessera_classic") {
  return {{"game", game}, {"mode", "Normal"}, {"name", name}, {"score", std::to_string(score)}, {"device", device}};
}

// The Redis the tests share: ./scripts/test starts one and names it in TESSERA_TEST_REDIS
// (redis://127.0.0.1:PORT); run any other way, the test process starts its own.
inline std::string test_redis_url() {
  if (const char* url = std::getenv("TESSERA_TEST_REDIS"); url && *url) return url;
  static RedisProcess own(std::filesystem::temp_directory_path() /
                          ("score_server_redis_" + std::to_string(::getpid())));
  if (!own.running()) return {};
  return "redis://127.0.0.1:" + std::to_string(own.port());
}

// Letters, digits and _ only: a key prefix or a folder name made from a test's name.
inline std::string token_of(const std::string& s) {
  std::string out;
  for (const char c : s) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

enum class StoreKind { sqlite, redis };

inline const char* name_of(StoreKind k) { return k == StoreKind::sqlite ? "sqlite" : "redis"; }
inline void PrintTo(StoreKind k, std::ostream* os) { *os << name_of(k); }
inline std::string store_name(const ::testing::TestParamInfo<StoreKind>& info) { return name_of(info.param); }

class ScoreServerTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string id = token_of(std::string(info->test_suite_name()) + "_" + info->name());
    dir_ = std::filesystem::temp_directory_path() / ("score_server_test_" + std::to_string(::getpid()) + "_" + id);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    if (GetParam() == StoreKind::redis) {
      const std::string url = test_redis_url();
      ASSERT_FALSE(url.empty()) << "no redis-server could be started (scripts/setup installs it)";
      // Every test has keys of its own, so tests can share one Redis side by side.
      const auto address = parse_redis_url(url + "/t" + std::to_string(::getpid()) + "_" +
                                           std::to_string(std::hash<std::string>{}(id)));
      ASSERT_TRUE(address) << url;
      redis_ = *address;
    }
  }

  void TearDown() override {
    stop();
    std::filesystem::remove_all(dir_);
  }

  std::string db_path() const { return (dir_ / "scores.sqlite").string(); }

  void start(BoardShape shape = {}) {
    if (GetParam() == StoreKind::redis) {
      store_ = std::make_unique<RedisStore>(redis_);
    } else {
      store_ = std::make_unique<SqliteStore>(db_path());
    }
    config_.shape = shape;
    server_ = std::make_unique<HttpServer>(*store_, config_);
    port_ = server_->bind(0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->run(); });
  }

  void stop() {
    if (!server_) return;
    server_->stop();
    thread_.join();
    server_.reset();
    store_.reset();
  }

  httplib::Client client() const {
    httplib::Client c(kLoopback, port_);
    c.set_connection_timeout(5);
    c.set_read_timeout(10);
    c.set_url_encode(false);  // paths are sent exactly as the tests encode them
    return c;
  }

  httplib::Result get(const std::string& path) const { return client().Get(path.c_str()); }

  // A request that must succeed; returns its LeaderBoardData document.
  nlohmann::json send(const Query& query) const {
    auto res = get(submit_path(query));
    if (!res) {
      ADD_FAILURE() << "no answer for " << submit_path(query);
      return {};
    }
    EXPECT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json; charset=utf-8");
    return nlohmann::json::parse(res->body);
  }

  std::filesystem::path dir_;
  ServerConfig config_;  // shape set by start()
  RedisAddress redis_;
  std::unique_ptr<ScoreStore> store_;
  std::unique_ptr<HttpServer> server_;
  std::thread thread_;
  int port_ = 0;
};

// The score_server executable as a child process, its output in files of `dir`.
class ServerProcess {
 public:
  ServerProcess(const std::filesystem::path& dir, const std::string& name, const std::vector<std::string>& args)
      : out_(dir / (name + ".out")), err_(dir / (name + ".err")) {
    std::vector<std::string> argv = {SCORE_SERVER_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    process_ = std::make_unique<ChildProcess>(argv, out_, err_);
  }

  // The port from the first line, "score_server listening on http://127.0.0.1:PORT (...)".
  int wait_for_port() {
    static const std::regex listening(R"(listening on http://127\.0\.0\.1:([0-9]+) )");
    int port = -1;
    wait_until(
        [&] {
          std::smatch m;
          const std::string out = read_file(out_);
          if (std::regex_search(out, m, listening)) port = std::stoi(m[1]);
          return port > 0 || process_->exited_within(std::chrono::milliseconds(0));
        },
        std::chrono::milliseconds(10000));
    return port;
  }

  ChildProcess& process() { return *process_; }
  std::string err() const { return read_file(err_); }

 private:
  std::filesystem::path out_, err_;
  std::unique_ptr<ChildProcess> process_;
};

#define SCORE_SERVER_ON_BOTH_STORES(suite) \
  INSTANTIATE_TEST_SUITE_P(Stores, suite, ::testing::Values(StoreKind::sqlite, StoreKind::redis), store_name)

}  // namespace score_server::testing
