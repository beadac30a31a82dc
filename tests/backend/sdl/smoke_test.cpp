// The real game on the real SDL backend (dummy video driver: no display needed): a script
// waits for the start-up scene, takes a screenshot and quits; the art it rasterised is left in
// the cache folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace eng::sdl::testing
