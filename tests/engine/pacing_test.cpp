// Frame pacing of a windowed run, on a stand-in window backend with a clock of its own: full
// rate (one frame every 1/60 s) while anything moves, and otherwise one long wait for the next
// event or due timer, with no frames drawn in between.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/engine.h"
#include "platform/app.h"
#include "platform/http.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "support/temp_dir.h"

namespace {
using namespace eng;
namespace fs = std::filesystem;

// A window that is not there: its clock moves only by the waits the loop asks for.
class StillWindow : public Backend {
 public:
  bool IsHeadless() const override { return false; }
  Vec2 WindowSize() const override { return {540, 960}; }
  double Now() override { return clock; }
  void PollEvents(std::vector<DeviceEvent>&) override {}
  void Present(const DrawList&) override {
    ++presented;
    showsStandIns = standInFrames > 0;
    if (standInFrames > 0) --standInFrames;
  }
  bool Settling() const override { return showsStandIns; }
  void WaitFor(double seconds) override {
    lastWait = seconds;
    if (seconds > 0) clock += seconds;
  }
  void SleepFor(double seconds) override { WaitFor(seconds); }
  bool Capture(const std::string&) override { return false; }
  float ClipLength(const std::string&) override { return 0; }
  void PlayOnChannel(int, const std::string&, float, bool) override {}
  void PauseChannel(int, bool) override {}
  void StopChannel(int) override {}
  void SetChannelVolume(int, float) override {}
  void OpenURL(const std::string&) override {}

  double clock = 0;
  double lastWait = 0;
  int presented = 0;
  int standInFrames = 0;  // how many of the next frames presented show stand-ins
  bool showsStandIns = false;
};

// Starts an entrance tween on its first frame, as the game's screens do.
struct Entrance : Component {
  void OnFirstFrame() override { tw::Move(&object(), {1, 0, 0}, 0.5f); }
};

class PacingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.Ok());
    dir = tmp.path();
    engine::Config cfg;
    cfg.seed = 1;
    cfg.dataDir = dir.string();
    std::string err;
    ASSERT_TRUE(engine::Start(window, cfg, &err)) << err;
  }
  void TearDown() override {
    engine::Shutdown();
    tmp.Remove();
  }
  // One frame and the wait after it; returns the time until the next frame.
  double Step() {
    const double before = window.clock;
    engine::Frame();
    engine::WaitForNextFrame();
    return window.clock - before;
  }
  StillWindow window;
  test::TempDir tmp{"tessera-pacing"};
  fs::path dir;
};

TEST_F(PacingTest, AStillScreenWaitsForTheNextEventInsteadOfDrawing) {
  CreateObject("backdrop")->AddSprite("menu_bg", {7.2f, 12.8f});
  Step();
  EXPECT_GE(window.lastWait, 60.0) << "nothing moves: the loop should sleep until something happens";
}

TEST_F(PacingTest, ASceneLoadedAtTheEndOfAFrameGetsItsFirstFrameAndItsTweensRunAtFullRate) {
  scenes::Register(200, "PacingPanel", [] { CreateObject("panel")->AddComponent<Entrance>(); });
  Step();
  // The scene is built at the end of the frame, after the components' walk: the loop owes its
  // components the frame that starts them (and their entrance tweens).
  scenes::Load("PacingPanel");
  EXPECT_NEAR(Step(), 1.0 / 60, 1e-9);
  const int before = window.presented;
  for (int i = 0; i < 30; ++i) EXPECT_NEAR(Step(), 1.0 / 60, 1e-9) << "frame " << i;  // the tween moves
  EXPECT_EQ(window.presented - before, 30);
  EXPECT_NEAR(Step(), 1.0 / 60, 1e-9) << "the frame after the last step draws the panel at rest";
  Step();  // ended: idle again
  EXPECT_GE(window.lastWait, 60.0);
}

// A frame that showed an animation's stand-in pictures is followed by one that shows them at
// their own size, though nothing moves any more; then the loop sleeps.
TEST_F(PacingTest, AWindowShowingStandInsGetsTheFrameThatReplacesThem) {
  CreateObject("backdrop")->AddSprite("menu_bg", {7.2f, 12.8f});
  Step();
  ASSERT_GE(window.lastWait, 60.0);
  window.standInFrames = 1;
  const int before = window.presented;
  EXPECT_NEAR(Step(), 1.0 / 60, 1e-9) << "the frame after one with stand-ins comes at once";
  Step();
  EXPECT_EQ(window.presented - before, 2);
  EXPECT_GE(window.lastWait, 60.0) << "nothing on show is a stand-in any more: the loop sleeps";
}

TEST_F(PacingTest, ADelayedCallIsWokenForOnTime) {
  int fired = 0;
  tw::DelayedCall(nullptr, 2.0f, [&] { ++fired; });
  const double waited = Step();
  EXPECT_NEAR(waited, 2.0, 0.02) << "one wait up to the call, no frames in between";
  Step();
  EXPECT_EQ(fired, 1);
}

// A server that takes the connection and never answers: the request stays in flight.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port_ = ntohs(a.sin_port);
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST_F(PacingTest, ARequestInFlightIsLookedAtAFewTimesASecondWithoutFullRate) {
  SilentServer server;
  ASSERT_GT(server.Port(), 0);
  bool answered = false;
  const long id = http::Get("http://127.0.0.1:" + std::to_string(server.Port()) + "/config",
                            [&](const http::Response&) { answered = true; });
  ASSERT_GT(id, 0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Step(), 0.05, 1e-6) << "step " << i;
  EXPECT_FALSE(answered);
  http::Cancel(id);
  Step();
  EXPECT_GE(window.lastWait, 60.0);
}

TEST_F(PacingTest, RequestFrameKeepsFullRate) {
  struct Ticker : Component {
    void OnFrame() override { app::RequestFrame(); }
  };
  CreateObject("clock")->AddComponent<Ticker>();
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(Step(), 1.0 / 60, 1e-9);
}

// Looping decorations stepped at 20 a second wake the loop 20 times a second, not 60, and two
// of them (one on game time, one on real time, started at different moments) step together;
// rates that divide each other (a pulse at 15, a light at 30) share their steps too.
TEST_F(PacingTest, SteppedDecorationsWakeTheLoopOnlyAtTheirCommonSteps) {
  struct RateCase {
    float pulse, light;
    int framesPerSecond;
  };
  SceneObject* light = CreateObject("light");
  SceneObject* pulse = CreateObject("pulse");
  for (const RateCase c : {RateCase{20, 20, 20}, RateCase{15, 30, 30}}) {
    SCOPED_TRACE(::testing::Message() << "pulse " << c.pulse << ", light " << c.light);
    tw::Fade(pulse, 0.5f, 0.9f).SetLoops(-1, tw::LoopType::Yoyo).SetStepRate(c.pulse);
    Step();
    tw::Move(light, {5, 0, 0}, 4.0f).SetRealtime().SetStepRate(c.light);
    Step();  // the light's first step is owed at once
    for (int i = 0; i < 20; ++i) {
      const double wait = Step();
      EXPECT_GT(wait, 1.0 / 60 + 1e-6) << "step " << i << ": the loop ran at full rate";
      EXPECT_LE(wait, 1.0 / c.framesPerSecond + 1e-6) << "step " << i;
    }
    const int before = window.presented;
    const double from = window.clock;
    while (window.clock - from < 1.0 - 1e-9) Step();
    EXPECT_NEAR(window.presented - before, c.framesPerSecond, 1) << "frames in one second";
    tw::Kill(light);
    tw::Kill(pulse);
  }
  // With game time stopped, the pulse waits with it (the light is gone).
  tw::Fade(pulse, 0.5f, 0.9f).SetLoops(-1, tw::LoopType::Yoyo).SetStepRate(20);
  Step();
  time::SetTimeScale(0);
  Step();
  Step();
  EXPECT_GE(window.lastWait, 60.0);
  time::SetTimeScale(1);
}

// A stepped tween that ends between two steps is woken for at its end, so its completion is
// not late.
TEST_F(PacingTest, ASteppedTweenEndsOnTime) {
  bool done = false;
  double doneAt = -1;
  tw::LocalMoveX(CreateObject("sweep"), 1.0f, 0.125f).SetRealtime().SetStepRate(20).OnComplete([&] {
    done = true;
    doneAt = window.clock;
  });
  for (int i = 0; i < 10 && !done; ++i) Step();
  ASSERT_TRUE(done);
  EXPECT_NEAR(doneAt, 1.0 / 60 + 0.125, 1.0 / 60 + 1e-6);
}

// A script's `wait` in the window asks to be woken at its end instead of running frames.
TEST_F(PacingTest, AScriptWaitSleepsUntilItsEnd) {
  engine::Shutdown();
  const fs::path script = dir / "wait.txt";
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("wait 1.5\nwait 60\n", f);
    std::fclose(f);
  }
  engine::Config cfg;
  cfg.seed = 1;
  cfg.dataDir = dir.string();
  cfg.script = script.string();
  std::string err;
  ASSERT_TRUE(engine::Start(window, cfg, &err)) << err;
  const int before = window.presented;
  while (window.clock < 1.5 - 1e-9) Step();
  EXPECT_LE(window.presented - before, 3) << "frames run during a 1.5 s wait";
  EXPECT_NEAR(window.clock, 1.5, 1.0 / 60 + 1e-6);
}

// A component with something due later (a clock's next tick) is woken for it, with no frames
// in between.
TEST_F(PacingTest, WakeInSleepsUntilTheMomentAsked) {
  struct Clock : Component {
    double next = 1.0;
    int frames = 0;
    void OnFrame() override {
      ++frames;
      if (time::RealTime() >= next - 1e-9) next += 1.0;
      app::WakeIn(next - time::RealTime());
    }
  };
  auto* clock = CreateObject("clock")->AddComponent<Clock>();
  Step();  // its first frame
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Step(), 1.0, 1.0 / 60 + 1e-6) << "tick " << i;
  EXPECT_LE(clock->frames, 6);
}

}  // namespace
