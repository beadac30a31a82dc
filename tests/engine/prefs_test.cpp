// The preference stores survive crashes and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backend/headless/headless_game.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {
using namespace eng;
namespace fs = std::filesystem;

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

class PrefsTest : public ::testing::Test {
 protected:
  headless::HeadlessGame game;
  fs::path Dir() const { return game.DataDir(); }
};

TEST_F(PrefsTest, BothStoresRoundTripThroughTheirFiles) {
  auto& e = prefs::Engine();
  auto& t = prefs::Typed();
  e.SetString("Name", "Ada");
  e.SetInt("interstitialAdcount", 3);
  e.SetFloat("volume", 0.5f);
  e.Save();
  t.SetInt("BEST0808", 1200);
  t.SetBool("isSound", true);
  t.SetString("MapData0808", "{\"cells\":[]}");
  t.SetInt("gone", 1);
  t.DeleteKey("gone");
  t.Flush();
  EXPECT_TRUE(fs::exists(Dir() / "engine_prefs.json"));
  EXPECT_TRUE(fs::exists(Dir() / "prefs.json"));
  prefs::Reload();
  EXPECT_EQ(e.GetString("Name"), "Ada");
  EXPECT_EQ(e.GetInt("interstitialAdcount"), 3);
  EXPECT_FLOAT_EQ(e.GetFloat("volume"), 0.5f);
  EXPECT_EQ(t.GetInt("BEST0808"), 1200);
  EXPECT_TRUE(t.GetBool("isSound"));
  EXPECT_EQ(t.GetString("MapData0808"), "{\"cells\":[]}");
  EXPECT_FALSE(t.HasKey("gone"));
  EXPECT_EQ(t.GetInt("isSound", -1), -1);  // another type reads as the default
  EXPECT_EQ(t.Keys(), (std::vector<std::string>{"BEST0808", "isSound", "MapData0808"}));
}

TEST_F(PrefsTest, TypedStoreWritesOnlyOnFlushEngineStoreOnPause) {
  prefs::Typed().SetInt("BEST", 5);
  prefs::Engine().SetString("Name", "Bo");
  prefs::Reload();  // nothing was written yet
  EXPECT_FALSE(prefs::Typed().HasKey("BEST"));
  EXPECT_FALSE(prefs::Engine().HasKey("Name"));
  prefs::Engine().SetString("Name", "Bo");
  game.Background();
  prefs::Reload();
  EXPECT_EQ(prefs::Engine().GetString("Name"), "Bo");
}

TEST_F(PrefsTest, CrashBetweenWriteAndRenameLeavesThePreviousContents) {
  prefs::Typed().SetInt("BEST", 10);
  prefs::Typed().Flush();
  // The next write was cut short: a partial temporary file, never renamed.
  WriteFile(Dir() / "prefs.json.tmp", "{\"BEST\": 2");
  prefs::Reload();
  EXPECT_EQ(prefs::Typed().GetInt("BEST"), 10);
  prefs::Typed().SetInt("BEST", 11);  // and the next flush still works
  prefs::Typed().Flush();
  prefs::Reload();
  EXPECT_EQ(prefs::Typed().GetInt("BEST"), 11);
  EXPECT_FALSE(fs::exists(Dir() / "prefs.json.tmp"));
}

TEST_F(PrefsTest, CorruptFileIsKeptAsideAndDefaultsAreUsed) {
  const std::string damaged[] = {"{\"BEST\": 12", "[1, 2]", std::string("\xff\xfe{}", 4), ""};
  int n = 0;
  for (const std::string& text : damaged) {
    WriteFile(Dir() / "prefs.json", text);
    log::Capture logs;
    prefs::Reload();
    ++n;
    EXPECT_EQ(prefs::Typed().GetInt("BEST", -1), -1) << n;
    const fs::path aside = Dir() / ("prefs.json.corrupt-" + std::to_string(n));
    ASSERT_TRUE(fs::exists(aside)) << n;  // never deleted
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    EXPECT_EQ(logs.Lines().size(), 1u);
  }
  prefs::Typed().SetInt("BEST", 1);
  prefs::Typed().Flush();
  prefs::Reload();
  EXPECT_EQ(prefs::Typed().GetInt("BEST"), 1);
}
}  // namespace
