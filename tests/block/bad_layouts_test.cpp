// Layout resources that cannot be used: the game says so once and plays on.
#include <filesystem>
#include <fstream>

#include "block/block_fixture.h"
#include "block/data.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/scene.h"

using block_test::BlockGameTest;
using block_test::Picture;

namespace fs = std::filesystem;

// The shipped assets with one data file replaced.
class BadLayoutsTest : public BlockGameTest {
 protected:
  // Call it before Start, so that the game loads from the changed folder. The data folder is
  // copied because one file in it is overwritten; the art is only linked. All of it lies under
  // dataDir and goes away with it.
  void UseAssetsWith(const std::string& dataFile, const std::string& text) {
    root_ = dataDir + "/assets";
    const fs::path shipped = TESSERA_ASSETS_DIR;
    fs::create_directories(root_);
    fs::copy(shipped / "data", fs::path(root_) / "data", fs::copy_options::recursive);
    // The target is made absolute because a relative one would be looked up from the link's own
    // folder.
    fs::create_directory_symlink(fs::absolute(shipped / "art"), fs::path(root_) / "art");
    std::ofstream(fs::path(root_) / "data" / dataFile, std::ios::trunc) << text;
    eng::resources::SetRoots(root_, TESSERA_GENERATED_ASSETS_DIR);
  }
  // The roots outlive the fixture, so they are put back; otherwise later tests would look in a
  // folder that the base TearDown has just removed.
  void TearDown() override {
    BlockGameTest::TearDown();
    eng::resources::SetRoots(TESSERA_ASSETS_DIR, TESSERA_GENERATED_ASSETS_DIR);
  }
  std::string root_;
};

TEST_F(BadLayoutsTest, ABrokenTutorialStepEndsTheTutorialForThisRun) {
  // The text stops inside the array, so it does not parse.
  UseAssetsWith("Help/help_start_1.json", "{\"score\": 0, \"cells\": [");
  eng::log::Capture log;
  Start(rules::Mode::Classic, "", /*tutorialDone=*/false);
  Place(0, 5, 3);  // step 0 is fine
  game->Advance(1.1);
  int lines = 0;
  for (const std::string& l : log.Lines()) lines += l.find("help_start_1") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(block::Data::countHelp, block::Data::HELP_DONE);
  // The tutorial counts as done in memory only; the stored value must stay short of HELP_DONE.
  EXPECT_NE(eng::prefs::Typed().GetInt(block::Data::KEY_HELP, 0), block::Data::HELP_DONE) << "it runs again next time";
  eng::Json d = Dump();
  EXPECT_EQ(d["tray"].Size(), 3u) << "a plain game goes on";
  for (eng::SceneObject* o : eng::AllObjects()) {
    if (o->name == "GuidHand") {
      EXPECT_FALSE(o->ActiveSelf());
    }
  }
  // The pieces now take any legal place, not the tutorial's.
  EXPECT_TRUE(d["tray"].At(0).Get("fits")->AsBool());
}

TEST_F(BadLayoutsTest, HardModeWithoutItsLayoutsPlaysOnAnEmptyBoard) {
  // This one is well-formed JSON, so it is the content that has to be turned down: its only cell
  // is in row 12.
  UseAssetsWith("emptyblock.json", R"({"levels": [{"eblocks": [{"i": 12, "j": 0}]}]})");
  // Capturing starts before Start, because the layouts are read while the game starts.
  eng::log::Capture log;
  Start(rules::Mode::Hard);
  int lines = 0;
  for (const std::string& l : log.Lines()) lines += l.find("emptyblock") != std::string::npos;
  EXPECT_EQ(lines, 1);
  eng::Json d = Dump();
  for (const std::string& row : Picture(d["board"], d["colors"])) EXPECT_EQ(row, "..........");
  EXPECT_EQ(d["tray"].Size(), 3u);
}
