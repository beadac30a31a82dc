// The preference stores survive crashes and damaged files.
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "backend/headless/headless_game.h"
#include "engine/engine.h"
#include "platform/log.h"

namespace {
using namespace eng;
namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as given. The stream closes on return, so a following Reload
// sees the whole text.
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
  // These references are used again after Reload, so reloading must refill the same store objects,
  // not replace them.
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
  // Discards what is in memory and reads the files again; without it the checks below would pass
  // on values that never reached disk.
  prefs::Reload();
  EXPECT_EQ(e.GetString("Name"), "Ada");
  EXPECT_EQ(e.GetInt("interstitialAdcount"), 3);
  EXPECT_FLOAT_EQ(e.GetFloat("volume"), 0.5f);
  EXPECT_EQ(t.GetInt("BEST0808"), 1200);
  EXPECT_TRUE(t.GetBool("isSound"));
  EXPECT_EQ(t.GetString("MapData0808"), "{\"cells\":[]}");
  EXPECT_FALSE(t.HasKey("gone"));
  EXPECT_EQ(t.GetInt("isSound", -1), -1);  // another type reads as the default
  // Keys come back in the order they were first set, without the deleted one.
  EXPECT_EQ(t.Keys(), (std::vector<std::string>{"BEST0808", "isSound", "MapData0808"}));
}

TEST_F(PrefsTest, TypedStoreWritesOnlyOnFlushEngineStoreOnPause) {
  prefs::Typed().SetInt("BEST", 5);
  prefs::Engine().SetString("Name", "Bo");
  prefs::Reload();  // nothing was written yet
  EXPECT_FALSE(prefs::Typed().HasKey("BEST"));
  EXPECT_FALSE(prefs::Engine().HasKey("Name"));
  // Set again because the Reload above dropped the unsaved value. This time sending the game to
  // the background writes it, with no call to Save.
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
  // The partial temporary goes at the next start of a copy that holds the folder.
  headless::Options again;
  again.dataDir = Dir().string();
  headless::HeadlessGame next(again);
  EXPECT_EQ(prefs::Typed().GetInt("BEST"), 11);
  EXPECT_FALSE(fs::exists(Dir() / "prefs.json.tmp"));
}

TEST_F(PrefsTest, CorruptFileIsKeptAsideAndDefaultsAreUsed) {
  // Different kinds of damage: among them an object cut short, valid JSON that is an array instead
  // of an object, and bytes that are not UTF-8. The explicit length 4 covers the two raw bytes and
  // the braces.
  const std::string damaged[] = {"{\"BEST\": 12", "[1, 2]", std::string("\xff\xfe{}", 4), ""};
  int n = 0;
  for (const std::string& text : damaged) {
    WriteFile(Dir() / "prefs.json", text);
    // Created anew for each case and before Reload, so the count below covers one reload only: one
    // damaged store, one log line.
    log::Capture logs;
    prefs::Reload();
    ++n;
    EXPECT_EQ(prefs::Typed().GetInt("BEST", -1), -1) << n;
    // Each round must find the next free number, from corrupt-1 up, because the files set aside
    // earlier stay in place.
    const fs::path aside = Dir() / ("prefs.json.corrupt-" + std::to_string(n));
    ASSERT_TRUE(fs::exists(aside)) << n;  // never deleted
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    EXPECT_EQ(logs.Lines().size(), 1u);
  }
  // Setting a damaged file aside must leave the store usable: a new value is written and read back
  // as usual.
  prefs::Typed().SetInt("BEST", 1);
  prefs::Typed().Flush();
  prefs::Reload();
  EXPECT_EQ(prefs::Typed().GetInt("BEST"), 1);
}

// A FIFO put where a store should be would block the start for ever: it is not read, it is
// kept aside like any unreadable store.
TEST_F(PrefsTest, AStoreThatIsNotAPlainFileIsKeptAsideWithoutBlocking) {
  const fs::path store = Dir() / "engine_prefs.json";
  // mkfifo fails if the path already exists, so an existing store goes first. Removing a path that
  // does not exist is no error.
  fs::remove(store);
  ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0);
  // Quiet mode does not keep lines from the capture, as the Contains check below relies on it. It
  // is switched off straight after the reload so that later tests are not affected.
  log::SetQuiet(true);
  log::Capture logs;
  prefs::Reload();
  log::SetQuiet(false);
  EXPECT_EQ(prefs::Engine().GetInt("inAppReveiwCurrentCount", -1), -1);
  // Looks only at the file type. Opening the FIFO to read its contents would block, since nothing
  // writes to it.
  EXPECT_TRUE(fs::is_fifo(Dir() / "engine_prefs.json.corrupt-1"));
  EXPECT_TRUE(logs.Contains("engine_prefs.json is unreadable"));
}

// Preferences given on the command line must be values the store can hold and give back.
TEST_F(PrefsTest, CommandLinePreferencesRefuseWhatTheStoreCannotHold) {
  struct Case {
    // Has the form store:key=type:value, so "typed:BEST=int:12" sets the int BEST in the typed
    // store.
    const char* assignment;
    const char* error;  // "" when accepted
  };
  // The limits are those of the types: 1e39 is above the largest float, about 3.4e38, and
  // 2147483648 is one more than the largest 32-bit int. The order matters too: volume is accepted
  // as 0.25 first, so the refused values after it have something they could wrongly overwrite.
  const Case cases[] = {
      {"engine:volume=float:0.25", ""},
      {"engine:volume=float:nan", "not a finite float"},
      {"engine:volume=float:inf", "not a finite float"},
      {"engine:volume=float:1e39", "not a float"},
      {"engine:volume=float:0.5x", "not a float"},
      {"typed:BEST=int:2147483648", "not an int"},
      {"typed:BEST=int:12", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(engine::ApplyPref(c.assignment, &error), std::string(c.error).empty()) << c.assignment;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.assignment << ": " << error;
  }
  EXPECT_FLOAT_EQ(prefs::Engine().GetFloat("volume", -1), 0.25f) << "the refused values changed nothing";
  EXPECT_EQ(prefs::Typed().GetInt("BEST", -1), 12);
}
}  // namespace
