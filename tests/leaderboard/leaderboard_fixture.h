#pragma once
// A headless game with the menu, the block game and the leaderboard installed, talking to the
// real score server (in-process, its own database, a free loopback port) or, where a test needs
// a server misbehaving, to a stand-in on loopback that answers an error status, a broken body or
// nothing at all. Web requests run on the real clock, so waiting for an answer pumps frames with
// a short real pause between them.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "backend/headless/headless_game.h"
#include "platform/json.h"
#include "rules/mode_table.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace score_server {
class SqliteStore;
class HttpServer;
class ProofService;
}  // namespace score_server

namespace leaderboard_test {

// The project's score server on 127.0.0.1, serving from its own thread.
class ScoreServer {
 public:
  // `port` 0 picks a free one.
  // With `proofs` it issues seeds and takes proved games, and (`requireProof`) the plain GET
  // raises no best.
  explicit ScoreServer(const std::filesystem::path& dbFile, int top = 10, int port = 0,
                       score_server::ProofService* proofs = nullptr, bool requireProof = false);
  int Port() const { return port_; }
  ~ScoreServer();
  std::string Url() const;
  // A submission as the game makes it, from another device; returns the answer document.
  nlohmann::json Submit(const std::string& device, const std::string& name, long long score,
                        const std::string& game = "tessera_classic");

 private:
  std::unique_ptr<score_server::SqliteStore> store_;
  std::unique_ptr<score_server::HttpServer> server_;
  std::thread thread_;
  int port_ = 0;
};

// A loopback server that answers every request with `status` and `body`. A held stand-in
// keeps its answers back until Release() (or until it stops), so a test decides what the game
// sees while it waits whatever the speed of the machine.
class StandIn {
 public:
  StandIn(int status, std::string body, bool held = false);
  ~StandIn();
  std::string Url() const;
  int Requests() const { return requests_; }
  void Release() { released_ = true; }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> released_{false};
  std::atomic<int> requests_{0};
  int port_ = 0;
};

// A loopback port that refuses connections: bound, never listening, held until destroyed.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  std::string Url() const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The device identifier the tests give the game, so the server can be primed with its row.
inline constexpr const char* kDevice = "test-device-0001";

class LeaderboardTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the engine with the score server's base URL (and a short request timeout) and the
  // device identifier kDevice already in the engine store.
  void StartGame(const std::string& serverUrl, long timeoutMs = 2000);
  // Best score of the classic mode in the typed store (flushed), before a scene starts.
  void SetStoredBest(const std::string& key, int best);

  // The menu, its entrance played, then a tap on its rank button.
  void OpenFromMenu();
  // The block game of `mode` (tutorial done), then the pause panel and its rank button.
  void StartMode(rules::Mode mode);
  void OpenFromPause();

  // Frames until done() holds, at most `realSeconds` of real time.
  bool PumpUntil(const std::function<bool()>& done, double realSeconds = 5.0);
  // Frames until the request has been answered (or failed) and the panel has settled.
  bool WaitForAnswer();

  eng::Json Board();  // the `leaderboard` field of dump
  // The typed store as written to disk (what survives a crash).
  nlohmann::json TypedFile() const;

  std::optional<test::TempDir> tmp_;
  std::filesystem::path dir;  // this test's own folder: data folder and database
  std::unique_ptr<eng::headless::HeadlessGame> game;
  std::optional<test::FakeServices> services;
};

}  // namespace leaderboard_test
