// The real game on the real SDL backend (dummy video driver: no display needed): a script
// waits for the start-up scene, takes a screenshot and quits; the art it rasterised is left in
// the cache folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/json.h"
#include "support/png_probe.h"
#include "support/temp_dir.h"

namespace eng::sdl::testing {
namespace {

namespace fs = std::filesystem;

TEST(SdlSmoke, TheGameShowsAPictureInItsWindow) {
  const fs::path binary = fs::path(TESSERA_BINARY_DIR) / "tessera";
  if (!fs::exists(binary)) GTEST_SKIP() << "the game binary " << binary << " is not built";
  test::TempDir tmp("tessera-sdl-smoke");
  ASSERT_TRUE(tmp.Ok());
  tmp.Keep();  // kept after a failure: the log and the picture are in it
  const fs::path dir = tmp.path();
  fs::create_directories(dir / "data");
  const fs::path shot = dir / "shot.png";
  const fs::path script = dir / "smoke.txt";
  std::ofstream(script) << "wait 1.5\nscreenshot " << shot.string() << "\nwait 0.2\nquit\n";

  const std::string command =
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
      "SDL_FRAMEBUFFER_ACCELERATION=0 timeout 120 '" +
      binary.string() + "' --script '" + script.string() + "' --data-dir '" + (dir / "data").string() + "' > '" +
      (dir / "log.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see " << (dir / "log.txt");

  PngProbe png(shot.string());
  ASSERT_TRUE(png.Ok()) << "no screenshot at " << shot;
  EXPECT_EQ(png.Width(), 540);
  EXPECT_EQ(png.Height(), 960);
  EXPECT_GT(png.Colours(), 16u) << "the screenshot is (nearly) a single colour";
  // The window keeps what it rasterised for the next launch.
  int rasters = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir / "data" / "cache" / "art", ec))
    rasters += e.path().extension() == ".argb" && e.file_size() > 48;
  EXPECT_GE(rasters, 3) << "no raster files in the cache folder";
  if (!HasFailure()) tmp.Remove();
}

// Runs the game in its window on a script; returns the two dumps it wrote (a, b).
std::pair<Json, Json> RunAndDump(const std::string& options, const std::string& before, double seconds,
                                 const fs::path& dir) {
  const fs::path binary = fs::path(TESSERA_BINARY_DIR) / "tessera";
  const fs::path a = dir / "a.json", b = dir / "b.json", script = dir / "script.txt";
  std::ofstream(script) << before << "dump " << a.string() << "\nwait " << seconds << "\ndump " << b.string()
                        << "\nquit\n";
  const std::string command =
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "
      "timeout 120 '" +
      binary.string() + "' " + options + " --pref typed:BlockVartelblock_vartel_help=int:4 --script '" +
      script.string() + "' --data-dir '" + (dir / "data").string() + "' > '" + (dir / "log.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << (dir / "log.txt");
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto j = Json::Parse(text);
    return j ? *j : Json();
  };
  return {read(a), read(b)};
}

// A still game screen in the window: the loop runs on at the frame rate only for what moves,
// so on an empty board (where the passing light shows nowhere) it sleeps from one step of the
// light to the next and draws nothing; a still Sudoku's clock counts every frame's time, and the loop wakes for it
// often enough that no frame's time is cut (a frame counts a tenth of a second at most). Checked on the loop's own
// decisions and clocks, not against the wall clock: a loaded machine runs fewer frames, never different ones.
TEST(SdlSmoke, AStillScreenDrawsNothingButItsClockGoesOn) {
  const fs::path binary = fs::path(TESSERA_BINARY_DIR) / "tessera";
  if (!fs::exists(binary)) GTEST_SKIP() << "the game binary " << binary << " is not built";
  {
    test::TempDir tmp("tessera-sdl-rest");
    ASSERT_TRUE(tmp.Ok());
    auto [a, b] = RunAndDump("--mode 8", "wait 6\n", 2.5, tmp.path());
    ASSERT_TRUE(a.IsObject() && b.IsObject()) << "no dumps";
    EXPECT_EQ(a["scene"].AsString(), "Game");
    Json pacing = b["pacing"];
    ASSERT_TRUE(pacing.IsObject()) << b.Dump();
    // (The frame in which a sweep of the light ends asks for the next at the frame rate.)
    EXPECT_LE(pacing["fullRate"].AsInt(), 2) << "frames run at the frame rate by a still game screen";
    EXPECT_LE(b["drawn"].AsInt() - a["drawn"].AsInt(), 2) << "frames drawn by a still game screen";
    // The loop sleeps from one step of the passing light to the next (30 a second), however
    // long the seconds the machine gave it were.
    const double passed = b["time"].AsDouble() - a["time"].AsDouble();
    EXPECT_GT(pacing["slept"].AsInt(), 0);
    EXPECT_LE(pacing["slept"].AsInt(), 30 * passed + 2) << "woken more often than the light steps";
  }
  {
    test::TempDir tmp("tessera-sdl-sudoku-clock");
    ASSERT_TRUE(tmp.Ok());
    auto [a, b] = RunAndDump("", "wait 4\nclick sudokuGame\nwait 2\n", 3, tmp.path());
    ASSERT_TRUE(a.IsObject() && b.IsObject()) << "no dumps";
    ASSERT_EQ(a["scene"].AsString(), "Sudoku");
    const double counted = b["sudoku"]["time"].AsDouble() - a["sudoku"]["time"].AsDouble();
    const double gameTime = b["gameTime"].AsDouble() - a["gameTime"].AsDouble();
    const double passed = b["time"].AsDouble() - a["time"].AsDouble();
    // Every frame's time counted: a dump comes before its frame's tick, so the two differ by
    // the time of the two frames the dumps fall in, a tenth of a second each at most.
    EXPECT_GT(counted, 0) << "the Sudoku clock stood still with the screen";
    EXPECT_NEAR(counted, gameTime, 0.1 + 1e-3) << "frames whose time the clock did not count";
    EXPECT_LE(counted, passed + 0.1) << "the clock counted more than the time that passed";
    // No sleep longer than a frame's capped time: the game time it counts is the time that
    // passed whenever the machine wakes the loop when asked.
    EXPECT_LE(b["pacing"]["longestSleep"].AsDouble(), 0.1) << "the loop slept through the clock's seconds";
    // Each second the clock showed anew was drawn.
    const double shown = std::floor(b["sudoku"]["time"].AsDouble()) - std::floor(a["sudoku"]["time"].AsDouble());
    EXPECT_GE(b["drawn"].AsInt() - a["drawn"].AsInt(), shown) << "the shown seconds were not drawn";
  }
}

}  // namespace
}  // namespace eng::sdl::testing
