// A score server on an ephemeral loopback port, with its own database file, run in-process.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "http_server.hpp"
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
  return {{"game", game}, {"mode", "Normal"}, {"name", name}, {"score", std::to_string(score)},
          {"device", device}};
}

class ScoreServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("score_server_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }

  void TearDown() override {
    stop();
    std::filesystem::remove_all(dir_);
  }

  std::string db_path() const { return (dir_ / "scores.sqlite").string(); }

  void start(BoardShape shape = {}) {
    store_ = std::make_unique<SqliteStore>(db_path());
    server_ = std::make_unique<HttpServer>(*store_, ServerConfig{shape, 16});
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
  std::unique_ptr<SqliteStore> store_;
  std::unique_ptr<HttpServer> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace score_server::testing
