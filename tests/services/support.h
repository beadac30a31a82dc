#pragma once
// Shared by the services tests: the two scenes the start-up flow moves between, a loopback
// configuration server, and frame pumping for answers that arrive in real time.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "backend/headless/headless_game.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "sdk/demo_network.h"
#include "sdk/demo_reset.h"
#include "services/startup_scene.h"

namespace test {

// Builds of the stand-in menu scene (build index 1).
inline int& MenuBuilds() {
  static int builds = 0;
  return builds;
}

inline void RegisterScenes() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::scenes::Register(0, "Startup", [] { services::BuildStartupScene(); });
  eng::scenes::Register(1, "Menu", [] {
    ++MenuBuilds();
    eng::CreateObject("TestMenu");
  });
}

// A fresh engine with fresh SDKs.
inline eng::headless::Options GameOptions(const std::string& settingsJson, const std::string& dataDir = "") {
  RegisterScenes();
  sdk::demo::ResetAll();
  MenuBuilds() = 0;
  eng::headless::Options o;
  o.settingsJson = settingsJson;
  o.dataDir = dataDir;
  return o;
}

// Frames (1/60 s of virtual time each) with a short real pause between them, until done() or
// the real-time bound runs out. Returns done().
inline bool PumpUntil(eng::headless::HeadlessGame& game, const std::function<bool()>& done, double realSeconds = 5.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    game.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// One HTTP endpoint on 127.0.0.1 with a chosen answer. A held answer stands for a slow or
// silent server: it goes out only when the test calls Release() (or the server stops), so what
// arrives before or after the game's own timer does not depend on how fast this machine runs.
class LoopbackServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    bool held = false;
  };

  explicit LoopbackServer(Answer answer) : answer_(std::move(answer)) {
    server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      received_ = true;
      while (answer_.held && !released_ && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      res.status = answer_.status;
      res.set_content(answer_.body, "application/json");
    });
    // One request per connection: the engine's HTTP keeps idle connections open, and a kept
    // connection would hold the server's stop() for its whole keep-alive timeout.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 200 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~LoopbackServer() {
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  // Lets a held answer go out now.
  void Release() { released_ = true; }
  // Whether the request has reached the server (a held answer is then waiting).
  bool Received() const { return received_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

 private:
  Answer answer_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> released_{false};
  std::atomic<bool> received_{false};
};

inline std::string SettingsWithConfigUrl(const std::string& url, const std::string& demoAds = "") {
  std::string s = "{\"ad_config_url\": \"" + url + "\"";
  if (!demoAds.empty()) s += ", \"demo_ads\": " + demoAds;
  return s + "}";
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace test
