/*
 * Starts a headless game and a loopback peer for it to talk to. Each server helper has its port by
 * the end of its constructor, so Url() can be passed straight to StartGame, and the helpers that
 * serve do so from a thread which their destructor stops and joins. SetUp puts the process-wide
 * hooks and block state in a known condition, StartGame builds the engine on the test's own
 * folder, and the scene helpers then drive it by clicks and keys. Answers arrive in real time
 * while the game moves by frames, so the wait helpers advance both.
 */
#include "leaderboard/leaderboard_fixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "app/game_scene.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block/panel_keys.h"
#include "block_ui/menu_scene.h"
#include "block_ui/ui_hooks.h"
#include "http_server.hpp"
#include "leaderboard/leader_board.h"
#include "leaderboard/leaderboard_hooks.h"
#include "leaderboard/score_request.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "sqlite_store.hpp"
#include "support/percent_encode.h"
#include "support/tip_key.h"

namespace leaderboard_test {

namespace {

std::string LoopbackUrl(int port) { return "http://127.0.0.1:" + std::to_string(port); }

// The test's own encoder, not the game's (support/percent_encode.h).
using test_support::PercentEncode;

}  // namespace

// ------------------------------------------------------------------ servers

ScoreServer::ScoreServer(const std::filesystem::path& dbFile, int top, int port, score_server::ProofService* proofs,
                         bool requireProof) {
  store_ = std::make_unique<score_server::SqliteStore>(dbFile.string());
  score_server::ServerConfig config{{top, 2}, 8, /*requests_per_connection=*/1};
  config.proofs = proofs;
  config.require_proof = requireProof;
  server_ = std::make_unique<score_server::HttpServer>(*store_, config);
  // Binding comes before the thread starts, so port_ holds the real port, not the requested 0,
  // when the constructor returns. ADD_FAILURE is used because the fatal ASSERT macros return from
  // the function, which a constructor does not allow.
  port_ = server_->bind(port);
  if (port_ <= 0) ADD_FAILURE() << "the score server could not bind a loopback port";
  thread_ = std::thread([this] { server_->run(); });
}

ScoreServer::~ScoreServer() {
  // run() has to return before the join can finish, and a thread still joinable at destruction
  // would terminate the program.
  server_->stop();
  thread_.join();
}

std::string ScoreServer::Url() const { return LoopbackUrl(port_); }

nlohmann::json ScoreServer::Submit(const std::string& device, const std::string& name, long long score,
                                   const std::string& game) {
  httplib::Client c(score_server::kLoopback, port_);
  // The query values are percent-encoded below, so the client must send the path as it stands.
  c.set_url_encode(false);
  c.set_connection_timeout(5);
  c.set_read_timeout(10);
  const std::string path = "/get_send_score?game=" + PercentEncode(game) + "&mode=Normal&name=" + PercentEncode(name) +
                           "&score=" + std::to_string(score) + "&device=" + PercentEncode(device);
  auto res = c.Get(path.c_str());
  // An empty result means no response at all, so it is tested before the status is read. Either
  // failure marks the test and returns a null document.
  if (!res || res->status != 200) {
    ADD_FAILURE() << "submission refused: " << path << (res ? " " + res->body : std::string(" (no answer)"));
    return {};
  }
  return nlohmann::json::parse(res->body);
}

StandIn::StandIn(int status, std::string body, bool held) {
  // The handler outlives the constructor, so it copies status, body and held instead of referring
  // to the parameters.
  server_.Get("/get_send_score", [this, status, body, held](const httplib::Request&, httplib::Response& res) {
    // Counted before the hold, so Requests() shows that a request has arrived while its answer is
    // still kept back.
    ++requests_;
    while (held && !released_ && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    res.status = status;
    res.set_content(body, "application/json");
  });
  server_.set_keep_alive_max_count(1);  // no idle connection of the game's to hold up stop()
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

StandIn::~StandIn() {
  // Set before stop(): a handler still in the hold loop would otherwise keep the server thread
  // from ending, and the join would hang.
  stopping_ = true;
  server_.stop();
  thread_.join();
}

std::string StandIn::Url() const { return LoopbackUrl(port_); }

ClosedPort::ClosedPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; getsockname below reads the choice back, in network byte order.
  a.sin_port = 0;
  socklen_t len = sizeof a;
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    ADD_FAILURE() << "no loopback port for the closed server";
  port_ = ntohs(a.sin_port);
}

ClosedPort::~ClosedPort() {
  if (fd_ >= 0) ::close(fd_);
}

std::string ClosedPort::Url() const { return LoopbackUrl(port_); }

// ------------------------------------------------------------------ the game

void LeaderboardTest::SetUp() {
  eng::log::SetQuiet(true);
  tmp_.emplace("tessera_leaderboard");
  ASSERT_TRUE(tmp_->Ok());
  dir = tmp_->path();
  // Hooks outlive a single test, so they are cleared first; a reset after
  // InstallLeaderboardHooks() would wipe what it installs.
  block::Hooks().Reset();
  block_ui::UiHooksInstance().Reset();
  services.emplace();
  leaderboard::InstallLeaderboardHooks();
  eng::scenes::Register(1, "Menu", block_ui::BuildMenuScene);
  eng::scenes::Register(2, "Game", game_scene::Build);
  block::Data::idTypeGame = rules::Mode::Classic;
  block::Data::Init();
  block::Data::isPauseGame = block::Data::isGameOver = block::Data::isPlayEffect = false;
  block::ClosePanels();
}

void LeaderboardTest::TearDown() {
  // The game goes first, while its hooks and services still stand, and the temporary folder last,
  // since the game's data lies inside it. A test may already have reset the game; doing it again
  // is harmless.
  game.reset();
  block_ui::UiHooksInstance().Reset();
  block::Hooks().Reset();
  services.reset();
  tmp_.reset();
}

void LeaderboardTest::StartGame(const std::string& serverUrl, long timeoutMs) {
  eng::headless::Options o;
  // The folder is the same on each call, so a second StartGame in one test acts as a restart on
  // the stored data.
  o.dataDir = (dir / "data").string();
  std::filesystem::create_directories(o.dataDir);
  eng::Json settings = eng::Json::MakeObject();
  settings.Set(leaderboard::kServerUrlSetting, serverUrl);
  settings.Set(leaderboard::kTimeoutSetting, static_cast<double>(timeoutMs));
  o.settingsJson = settings.Dump();
  // The new game is constructed before the assignment destroys an old one, so tests that restart
  // call game.reset() first.
  game = std::make_unique<eng::headless::HeadlessGame>(o);
  // This overwrites the identifier on each start. A test that needs a drawn identifier to survive
  // a restart must construct HeadlessGame itself.
  eng::prefs::Engine().SetString(leaderboard::kDeviceIdKey, kDevice);
  eng::prefs::Engine().SetString(block::Data::KEY_NAME_PLAYER, "Player777");
  eng::prefs::Engine().Save();
  // The tutorial and the modes' first-play tips have been seen.
  eng::prefs::Typed().SetInt(block::Data::KEY_HELP, block::Data::HELP_DONE);
  eng::prefs::Typed().SetBool(test::TipKey(rules::Mode::Timed), true);
  eng::prefs::Typed().SetBool(test::TipKey(rules::Mode::Bomb), true);
  eng::prefs::Typed().SetBool(test::TipKey(rules::Mode::Hard), true);
  eng::prefs::Typed().Flush();
}

void LeaderboardTest::SetStoredBest(const std::string& key, int best) {
  eng::prefs::Typed().SetInt(key, best);
  eng::prefs::Typed().Flush();
}

void LeaderboardTest::OpenFromMenu() {
  game->LoadScene("Menu");
  game->Advance(2.0);  // the entrance
  // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // the test as well.
  ASSERT_TRUE(game->Click("buttonRank"));
  ASSERT_TRUE(Board().Get("open")->AsBool()) << "the rank button did not open the leaderboard";
}

void LeaderboardTest::StartMode(rules::Mode mode) {
  block::Data::InitStatic();
  // The mode is set before Init() and the scene load, so both run with the new one.
  block::Data::idTypeGame = mode;
  block::Data::Init();
  game->LoadScene("Game");
  game->Advance(2.5);  // the entrance and the first pieces
}

void LeaderboardTest::OpenFromPause() {
  game->Key("back");  // the back key opens the pause panel
  game->Advance(0.6);
  ASSERT_EQ(block::Data::IdPopup(), 1);
  ASSERT_TRUE(game->Click("RankButton"));
  ASSERT_TRUE(Board().Get("open")->AsBool()) << "the rank button did not open the leaderboard";
}

bool LeaderboardTest::PumpUntil(const std::function<bool()>& done, double realSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  // The condition is checked before the deadline: if it already holds no frame runs, and if the
  // last frame meets it the result is true even when time is up.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    game->Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool LeaderboardTest::WaitForAnswer() {
  // A notice ends the wait too, so true does not mean success; tests check `notice` for that. The
  // default request timeout of 2000 ms fits inside PumpUntil's default 5 seconds.
  const bool answered = PumpUntil([this] {
    const eng::Json b = Board();
    return !b.Get("loading")->AsBool(true) || b.Get("notice")->AsBool(false);
  });
  game->Advance(0.5);  // the frame's or the notice's pulse
  return answered;
}

eng::Json LeaderboardTest::Board() {
  const eng::Json d = game->Dump();
  const eng::Json* b = d.Get("leaderboard");
  // Returns a copy, because b points into the local dump.
  return b ? *b : eng::Json();
}

nlohmann::json LeaderboardTest::TypedFile() const {
  std::ifstream in(dir / "data" / "prefs.json");
  // With exceptions off, an absent or broken file gives a discarded value, on which contains() is
  // false but value() throws.
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

}  // namespace leaderboard_test
