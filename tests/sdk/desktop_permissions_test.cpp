// The desktop's permission store: a file that cannot be read is kept aside byte for byte, as
// every store is, and the next grant starts a fresh one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/headless/headless_game.h"
#include "platform/log.h"
#include "platform/permissions.h"

namespace {

// Damages the permission file in three ways and checks that the first query answers no and moves
// the damaged bytes to a numbered copy, and that a later grant works. Read returns raw bytes for
// the comparison, so it opens files in binary mode.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DesktopPermissions, AnUnreadableFileIsKeptAsideAndANewOneStarts) {
  constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";
  // Cut-off JSON, valid JSON that is an array instead of an object, and bytes that are not UTF-8;
  // the length 10 covers the whole last literal.
  for (const std::string& damaged : {std::string("{\"android.permission.POST_NOTIFICATIONS\": tru"),
                                     std::string("[true]"), std::string("\xff\xfe garbage", 10)}) {
    eng::headless::HeadlessGame game;
    const std::filesystem::path file = std::filesystem::path(game.DataDir()) / "desktop_permissions.json";
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the query reads them.
    std::ofstream(file, std::ios::binary) << damaged;
    eng::log::SetQuiet(true);
    eng::log::Capture log;
    EXPECT_FALSE(eng::permissions::HasUserAuthorizedPermission(kPermission));
    eng::log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("desktop_permissions.json is unreadable; kept as"));
    EXPECT_EQ(Read(file.string() + ".corrupt-1"), damaged);
    EXPECT_FALSE(std::filesystem::exists(file));

    bool granted = false;
    eng::permissions::RequestUserPermission(kPermission, {[&](const std::string&) { granted = true; }, {}, {}});
    game.Advance(0.1);
    EXPECT_TRUE(granted);
    EXPECT_TRUE(eng::permissions::HasUserAuthorizedPermission(kPermission));
    EXPECT_EQ(Read(file.string() + ".corrupt-1"), damaged) << "the kept file is not touched again";
  }
}

}  // namespace
