// The whole game in its window with a FIFO at every name it writes in its data folder, and at
// each one's "<name>.tmp": nothing it opens waits on one, so it plays into the Sudoku, goes to
// the background and back and quits as on any day, and every store is a plain file after.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace eng::sdl::testing {
namespace {

namespace fs = std::filesystem;

int RunGame(const fs::path& dir, const std::string& script) {
  const fs::path binary = fs::path(TESSERA_BINARY_DIR) / "tessera";
  std::ofstream(dir / "script.txt") << script;
  const std::string command =
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "
      "timeout -s KILL 60 '" +
      binary.string() + "' --pref typed:BlockVartelblock_vartel_help=int:4 --script '" + (dir / "script.txt").string() +
      "' --data-dir '" + (dir / "data").string() + "' >> '" + (dir / "log.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HostileNames, AFifoAtEveryNameTheGameWritesStallsNothing) {
  const fs::path binary = fs::path(TESSERA_BINARY_DIR) / "tessera";
  if (!fs::exists(binary)) GTEST_SKIP() << "the game binary " << binary << " is not built";
  test::TempDir tmp("tessera-hostile-names");
  tmp.Keep();  // the log is in it after a failure
  const fs::path data = tmp.path() / "data";
  const std::string play = "wait 3\nclick sudokuGame\nwait 2\nbackground\nwait 0.3\nforeground\nwait 0.3\nquit\n";
  // A first run makes every file (and the raster cache's files), so their names are known.
  ASSERT_EQ(RunGame(tmp.path(), play), 0) << "see " << tmp.path() / "log.txt";
  const std::string stores[] = {"engine_prefs.json", "prefs.json", "save.json", "analytics.jsonl", "instance.lock"};
  for (const std::string& name : stores) ASSERT_TRUE(fs::is_regular_file(data / name)) << name;
  std::vector<fs::path> names;
  for (const std::string& name : stores) names.push_back(data / name);
  for (const auto& e : fs::directory_iterator(data / "cache" / "art")) names.push_back(e.path());
  for (const fs::path& p : names) {
    fs::remove(p);
    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << p;
    const fs::path old = p.string() + ".tmp";
    ASSERT_EQ(::mkfifo(old.c_str(), 0600), 0) << old;
  }
  EXPECT_EQ(RunGame(tmp.path(), play), 0) << "hung (killed after 60 s) or failed; see " << tmp.path() / "log.txt";
  for (const std::string& name : stores) EXPECT_TRUE(fs::is_regular_file(data / name)) << name << " written afresh";
  EXPECT_TRUE(fs::is_fifo(data / "save.json.corrupt")) << "the FIFO kept aside, not deleted";
  if (!HasFailure()) tmp.Remove();
}

}  // namespace
}  // namespace eng::sdl::testing
