// Automation scripts played by the real frame loop (engine::Run) on the headless backend: every
// way the game can end pauses it first, so a running game saves; bad lines are reported with
// their number and the script goes on; dump reports the scene, the time and the new sounds.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "backend/headless/headless_backend.h"
#include "engine/automation_queue.h"
#include "engine/engine.h"
#include "engine/frame_steps.h"
#include "platform/audio.h"
#include "platform/automation.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "support/temp_dir.h"

namespace {
using namespace eng;
namespace fs = std::filesystem;

std::vector<std::string> gMoments;

const Json& Field(const Json& j, const std::string& key) {
  static const Json kNull;
  const Json* f = j.Get(key);
  return f ? *f : kNull;
}

// Stands in for a game in progress: saves itself when the application pauses.
struct SavesOnPause : Component {
  void OnAppPause(bool paused) override {
    gMoments.push_back(paused ? "pause" : "resume");
    if (!paused) return;
    prefs::Typed().SetString("savedGame", "board");
    prefs::Typed().Flush();
  }
  void OnDestroyed() override { gMoments.push_back("destroyed"); }
};

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.Ok());
    dir = tmp.path();
    gMoments.clear();
  }

  // Starts the engine with `script` (none when empty), lets `setup` add to the fresh engine,
  // and runs frames until the game quits. Returns the virtual time it ended at.
  double Play(const std::string& script, const std::function<void(headless::HeadlessBackend&)>& setup = {}) {
    headless::HeadlessBackend backend;
    engine::Config cfg;
    cfg.seed = 1;
    cfg.dataDir = (dir / "data").string();
    cfg.maxFrames = 60 * 60;  // a game that never quits by itself still ends the test
    if (!script.empty()) {
      cfg.script = (dir / "script.txt").string();
      std::ofstream(cfg.script) << script;
    }
    std::string err;
    EXPECT_TRUE(engine::Start(backend, cfg, &err)) << err;
    CreateObject("game")->AddComponent<SavesOnPause>();
    if (setup) setup(backend);
    engine::Run();
    return backend.Now();
  }

  std::string SavedGame() const {
    std::ifstream in(dir / "data" / "prefs.json", std::ios::binary);
    auto j = Json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    return j ? Field(*j, "savedGame").AsString() : "";
  }

  test::TempDir tmp{"tessera-script"};
  fs::path dir;
};

TEST_F(ScriptTest, EveryWayOfQuittingPausesTheGameFirst) {
  enum class Also { Nothing, CloseWindow, Signal };
  struct Case {
    const char* name;
    std::string script;
    Also also;
    std::vector<std::string> moments;
  };
  const std::vector<Case> cases = {
      {"quit command", "wait 0.5\nquit\nwait 100\n", Also::Nothing, {"pause", "destroyed"}},
      {"end of the script", "wait 0.5\n", Also::Nothing, {"pause", "destroyed"}},
      {"window closed", "", Also::CloseWindow, {"pause", "destroyed"}},
      {"interrupted (SIGTERM)", "wait 100\n", Also::Signal, {"pause", "destroyed"}},
      // Already paused (and saved) in the background: quitting does not pause a second time.
      {"quit while in the background", "background\nwait 0.5\nquit\n", Also::Nothing, {"pause", "destroyed"}},
      {"back in the foreground, then quit",
       "background\nforeground\nwait 0.5\nquit\n",
       Also::Nothing,
       {"pause", "resume", "pause", "destroyed"}},
  };
  for (const Case& c : cases) {
    gMoments.clear();
    fs::remove_all(dir / "data");
    const double ended = Play(c.script, [&](headless::HeadlessBackend& b) {
      if (c.also == Also::CloseWindow) b.Push(DeviceEvent{DeviceEvent::Type::Quit, {}, {}});
      if (c.also == Also::Signal) tw::DelayedCall(nullptr, 0.5f, [] { ::raise(SIGTERM); });
    });
    EXPECT_EQ(gMoments, c.moments) << c.name;
    EXPECT_EQ(SavedGame(), "board") << c.name;
    EXPECT_LT(ended, 2.0) << c.name << ": the game did not end when told";
  }
}

TEST_F(ScriptTest, BadLinesAreReportedWithTheirNumberAndTheScriptGoesOn) {
  const fs::path dump = dir / "state.json";
  log::SetQuiet(true);
  log::Capture logs;
  Play("# a comment, then a blank line\n\nwait\nfly 1 2\ndrag 1 2 3\nwait -1\nwait 0.25\ndump " + dump.string() + "\n");
  log::SetQuiet(false);
  EXPECT_TRUE(logs.Contains("script line 3: usage: wait SECONDS"));
  EXPECT_TRUE(logs.Contains("script line 4: unknown command fly"));
  EXPECT_TRUE(logs.Contains("script line 5: usage: drag X0 Y0 X1 Y1 SECONDS"));
  EXPECT_TRUE(logs.Contains("script line 6: usage: wait SECONDS"));
  std::ifstream in(dump, std::ios::binary);
  auto state = Json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(state && state->IsObject()) << "the lines after the bad ones did not run";
  EXPECT_NEAR(Field(*state, "time").AsDouble(), 0.25, 1.0 / 30);
}

// Numbers no game can use, keys that do not exist and files that take no data are each an
// error line; none of them is played, and none stalls the script.
TEST_F(ScriptTest, OutOfRangeNumbersUnknownKeysAndFailedWritesAreErrors) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"wait 1e39", "usage: wait SECONDS"},
      {"wait 86401", "usage: wait SECONDS"},
      {"wait nan", "usage: wait SECONDS"},
      {"down 1e12 5", "down: positions must lie within"},
      {"move 5 -1e12", "move: positions must lie within"},
      {"drag 150 850 1e30 1e30 0.5", "drag: positions must lie within"},
      {"drag 10 10 20 20 1000000", "usage: drag X0 Y0 X1 Y1 SECONDS"},
      {"drag 10 10 20 20 inf", "usage: drag X0 Y0 X1 Y1 SECONDS"},
      {"key nosuch", "key: unknown key nosuch"},
      {"screenshot /dev/full", "screenshot /dev/full failed"},
      {"dump /dev/full", "dump: cannot write /dev/full"},
  };
  std::string script;
  for (const Case& c : cases) script += std::string(c.line) + "\n";
  log::SetQuiet(true);
  log::Capture logs;
  const double ended = Play(script + "wait 0.25\n");
  log::SetQuiet(false);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_TRUE(logs.Contains("script line " + std::to_string(i + 1) + ": " + cases[i].error)) << cases[i].line;
  EXPECT_NEAR(ended, 0.25, 0.1) << "only the last wait was played";
}

// Records where the first touch is, frame by frame.
struct TouchRecorder : Component {
  static inline std::vector<std::pair<input::TouchPhase, Vec2>> seen;
  static inline size_t longestQueue = 0;
  void OnFrame() override {
    longestQueue = std::max(longestQueue, automation::Queue().size());
    if (input::TouchCount() > 0) seen.emplace_back(input::GetTouch(0).phase, input::GetTouch(0).position);
  }
};

// A drag goes down, moves along the line once per frame over its seconds and lets go at its
// end; its moves are made as the frames pass, so even the longest drag holds one queued action.
TEST_F(ScriptTest, ADragMovesFrameByFrameWithoutQueueingItsMoves) {
  TouchRecorder::seen.clear();
  TouchRecorder::longestQueue = 0;
  Play("drag 0 100 60 160 0.5\nwait 0.1\ndrag 0 0 10 10 600\n",
       [](headless::HeadlessBackend&) { CreateObject("recorder")->AddComponent<TouchRecorder>(); });
  const auto& seen = TouchRecorder::seen;
  ASSERT_GE(seen.size(), 32u);
  EXPECT_EQ(seen[0].first, input::TouchPhase::Began);
  EXPECT_EQ(seen[0].second, (Vec2{0, 100}));
  EXPECT_EQ(seen[1].second, (Vec2{2, 102})) << "1/30 of the way after one frame";
  EXPECT_EQ(seen[30].second, (Vec2{60, 160}));
  EXPECT_EQ(seen[31].first, input::TouchPhase::Ended);
  EXPECT_EQ(seen[31].second, (Vec2{60, 160}));
  EXPECT_LE(TouchRecorder::longestQueue, 1u);
}

// The page's way in (no standard input in a browser): fed lines play like a script's, and their
// end is not the end of the game.
TEST_F(ScriptTest, FedLinesArePlayedAndTheirEndDoesNotEndTheGame) {
  const fs::path dump = dir / "fed.json";
  const double end = Play("", [&](headless::HeadlessBackend&) {
    script::Feed("wait 0.5\ndump " + dump.string() + "\n");
    script::Feed("bogus line\n");  // an error is logged and the lines go on
  });
  std::ifstream in(dump);
  const auto j = Json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(j) << "the fed dump was not run";
  EXPECT_NEAR(Field(*j, "time").AsDouble(), 0.5, 0.05);
  EXPECT_GE(end, 59.0) << "the game quit when the fed lines ran out";
}

TEST_F(ScriptTest, DumpReportsSceneTimeAndTheSoundsSinceThePreviousDump) {
  const std::string clip = "Sounds/Down";
  automation::RegisterCommand("chime", [clip](const std::vector<std::string>&) {
    audio::PlayOneShot(clip, 0.5f);
    return std::string();
  });
  const fs::path first = dir / "first.json", second = dir / "second.json";
  bool clipFound = true;
  Play("wait 0.5\nchime\ndump " + first.string() + "\nwait 0.5\ndump " + second.string() + "\n",
       [&](headless::HeadlessBackend&) { clipFound = audio::ClipLength(clip) > 0; });
  if (!clipFound) GTEST_SKIP() << "the generated sound clips are not built";
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
  };
  auto a = read(first), b = read(second);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(Field(*a, "scene").IsString());
  EXPECT_NEAR(Field(*a, "time").AsDouble(), 0.5, 1.0 / 30);
  EXPECT_NEAR(Field(*b, "time").AsDouble(), 1.0, 1.0 / 30);
  const Json& sounds = Field(*a, "sounds");
  ASSERT_EQ(sounds.Size(), 1u);
  EXPECT_EQ(Field(sounds.At(0), "name").AsString(), clip);
  EXPECT_NEAR(Field(sounds.At(0), "volume").AsDouble(), 0.5, 1e-6);
  EXPECT_TRUE(Field(*b, "sounds").IsArray());
  EXPECT_EQ(Field(*b, "sounds").Size(), 0u);  // already reported
}

// A session that never dumps keeps only the latest sounds, so it does not grow; the memory
// field reports what a long-session measurement needs.
TEST_F(ScriptTest, SoundsKeptForDumpAreBoundedToTheLatest) {
  const std::string clip = "Sounds/Down";
  constexpr int kPlayed = 1030, kKept = 1024;
  automation::RegisterCommand("chimes", [clip](const std::vector<std::string>&) {
    for (int i = 0; i < kPlayed; ++i) audio::PlayOneShot(clip, static_cast<float>(i) / 2000.0f);
    return std::string();
  });
  const fs::path out = dir / "bounded.json";
  bool clipFound = true;
  Play("chimes\ndump " + out.string() + "\n",
       [&](headless::HeadlessBackend&) { clipFound = audio::ClipLength(clip) > 0; });
  if (!clipFound) GTEST_SKIP() << "the generated sound clips are not built";
  std::ifstream in(out, std::ios::binary);
  auto state = Json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(state);
  const Json& sounds = Field(*state, "sounds");
  ASSERT_EQ(sounds.Size(), static_cast<size_t>(kKept));
  EXPECT_NEAR(Field(sounds.At(0), "volume").AsDouble(), (kPlayed - kKept) / 2000.0, 1e-6);  // the oldest dropped
  EXPECT_NEAR(Field(sounds.At(kKept - 1), "volume").AsDouble(), (kPlayed - 1) / 2000.0, 1e-6);
  const Json& memory = Field(*state, "memory");
  EXPECT_GT(Field(memory, "rssKb").AsInt(), 0);
  EXPECT_GT(Field(memory, "heapKb").AsInt(), 0);
}

}  // namespace
