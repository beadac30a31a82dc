// A data folder on a full disk (a real 8 MB tmpfs, mounted in a mount namespace of a child
// process, so nothing outlives the test) whose cache folder holds the rest: the stores are
// saved from the first write of the run, before any cache of the window exists.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>

#include "backend/headless/headless_game.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "support/bounded_child.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(FullDisk, TheStoresAreSavedByTakingRoomFromTheCacheFolder) {
  test::TempDir dir("tessera-full-disk");
  const fs::path mountAt = dir.path() / "small";
  fs::create_directories(mountAt);
  enum Code { Ok = 0, NoNamespace = 10, NotFull = 11, SaveFailed = 12, OwnFilesTouched = 13 };
  const test::ChildResult r = test::RunInChild(
      [&]() -> int {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tessera-test", mountAt.c_str(), "tmpfs", 0, "size=8m") != 0)
          return NoNamespace;
        const fs::path data = mountAt / "data", art = data / "cache" / "art";
        fs::create_directories(art);
        std::ofstream(data / "notes.txt") << "the player's own";
        const std::string block(256 * 1024, 'r');
        bool full = false;
        for (int i = 0; i < 64 && !full; ++i) full = !eng::files::WriteWhole((art / std::to_string(i)).string(), block);
        if (!full) return NotFull;
        eng::log::SetQuiet(true);
        eng::log::Capture logs;
        eng::headless::Options o;
        o.dataDir = data.string();
        eng::headless::HeadlessGame game(o);
        eng::prefs::Typed().SetString("MapData0808", std::string(100 * 1024, 'g'));
        eng::prefs::Typed().Flush();
        game.Background();  // the engine store too
        if (logs.Contains("could not be written")) return SaveFailed;
        if (!fs::exists(data / "notes.txt")) return OwnFilesTouched;
        return fs::exists(data / "prefs.json") && fs::exists(data / "engine_prefs.json") ? Ok : SaveFailed;
      },
      30s);
  ASSERT_FALSE(r.timedOut);
  if (r.exitCode == NoNamespace) GTEST_SKIP() << "no mount namespace here (not root)";
  EXPECT_NE(r.exitCode, NotFull) << "the filesystem did not fill";
  EXPECT_NE(r.exitCode, SaveFailed) << "a store could not be written on the full disk";
  EXPECT_NE(r.exitCode, OwnFilesTouched) << "room was taken outside the cache folder";
  EXPECT_EQ(r.exitCode, Ok);
}

}  // namespace
