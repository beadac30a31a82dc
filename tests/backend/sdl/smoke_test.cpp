// The real game on the real SDL backend (dummy video driver: no display needed): a script
// waits for the start-up scene, takes a screenshot and quits; the art it rasterised is left in
// the cache folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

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

// A still game screen in the window: the frames go on only for what moves (on an empty board
// the passing light shows nowhere, so nothing is drawn), while a still Sudoku's clock keeps
// counting the seconds.
TEST(SdlSmoke, AStillScreenDrawsNothingButItsClockGoesOn) {
  const fs::path binary = fs::path(TESSERA_BINARY_DIR) / "tessera";
  if (!fs::exists(binary)) GTEST_SKIP() << "the game binary " << binary << " is not built";
  {
    test::TempDir tmp("tessera-sdl-rest");
    ASSERT_TRUE(tmp.Ok());
    auto [a, b] = RunAndDump("--mode 8", "wait 6\n", 2.5, tmp.path());
    ASSERT_TRUE(a.IsObject() && b.IsObject()) << "no dumps";
    EXPECT_EQ(a["scene"].AsString(), "Game");
    EXPECT_LE(b["drawn"].AsInt() - a["drawn"].AsInt(), 2) << "frames drawn by a still game screen";
    EXPECT_LE(b["frame"].AsInt() - a["frame"].AsInt(), 75) << "frames run (60 a second would be 150)";
  }
  {
    test::TempDir tmp("tessera-sdl-sudoku-clock");
    ASSERT_TRUE(tmp.Ok());
    auto [a, b] = RunAndDump("", "wait 4\nclick sudokuGame\nwait 2\n", 3, tmp.path());
    ASSERT_TRUE(a.IsObject() && b.IsObject()) << "no dumps";
    ASSERT_EQ(a["scene"].AsString(), "Sudoku");
    const double counted = b["sudoku"]["time"].AsDouble() - a["sudoku"]["time"].AsDouble();
    const double passed = b["time"].AsDouble() - a["time"].AsDouble();
    EXPECT_NEAR(counted, passed, 0.2) << "the Sudoku clock stood still with the screen";
    EXPECT_GE(b["drawn"].AsInt() - a["drawn"].AsInt(), 2) << "the shown seconds were not drawn";
  }
}

}  // namespace
}  // namespace eng::sdl::testing
