// Read-only resources from a small asset tree of the test's own: text files, the clips of a
// folder from both roots, and names from data files that try to leave the asset folders.
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/resource_paths.h"
#include "support/temp_dir.h"

namespace {
using namespace eng;
namespace fs = std::filesystem;

// Points the resource lookups at a small tree written fresh for each test, and checks which names
// resolve, which find nothing and which are refused. SetUp fills in dir and writes the files
// before it sets the two roots. Those roots are shared state outside the fixture, so TearDown puts
// back the build's own folders; otherwise later tests would keep looking in this tree.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.Ok());
    dir = tmp.path();
    Write("assets/data/Help/help_start_0.json", "{\"step\": 0}");
    Write("assets/data/notes.txt", "plain");
    Write("assets/art/jewel_0.svg", "<svg/>");
    Write("assets/Sounds/zap.wav", "RIFF");
    Write("generated/Sounds/boom.wav", "RIFF");
    Write("generated/Sounds/alarm.wav", "RIFF");
    Write("generated/Sounds/boom.ogg", "OggS");
    Write("generated/Sounds/chime.ogg", "OggS");
    Write("generated/Sounds/readme.txt", "not a clip");
    // Lies beside assets, not in it. AssetPath resolves against assets, so "../secret.json" names
    // a file that exists, and an empty result there means refusal, not absence.
    Write("secret.json", "{\"outside\": true}");
    resources::SetRoots((dir / "assets").string(), (dir / "generated").string());
  }
  void TearDown() override { resources::SetRoots(TESSERA_ASSETS_DIR, TESSERA_GENERATED_ASSETS_DIR); }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel, std::ios::binary) << text;
  }
  test::TempDir tmp{"tessera-resources"};
  fs::path dir;
};

TEST_F(ResourcesTest, TextsArtAndClipsOfAFolder) {
  // Names come without an extension: this one is found as .json, the next as .txt.
  EXPECT_EQ(resources::LoadText("Help/help_start_0"), "{\"step\": 0}");
  EXPECT_EQ(resources::LoadText("notes"), "plain");
  EXPECT_EQ(resources::LoadText("missing"), std::nullopt);
  EXPECT_FALSE(resources::ArtPath("jewel_0").empty());
  EXPECT_TRUE(resources::ArtPath("jewel_9").empty());
  EXPECT_EQ(resources::AssetPath("data/notes.txt"), (dir / "assets/data/notes.txt").string());
  EXPECT_TRUE(resources::AssetPath("data/none.txt").empty());
  // Both roots, .ogg and .wav files only, each name once, sorted; the Ogg file wins a tie.
  EXPECT_EQ(resources::AllClips("Sounds"), (std::vector<std::string>{"alarm", "boom", "chime", "zap"}));
  EXPECT_EQ(fs::path(resources::ClipPath("Sounds/boom")).filename(), "boom.ogg");
  EXPECT_EQ(fs::path(resources::ClipPath("zap")).filename(), "zap.wav");
  EXPECT_TRUE(resources::ClipPath("Sounds/readme").empty());
  EXPECT_TRUE(resources::AllClips("Nothing").empty());
}

TEST_F(ResourcesTest, NamesThatLeaveTheAssetFoldersAreRefused) {
  // assets/data/notes.txt exists, so "./notes" checks that even a dot segment that stays inside is
  // refused.
  for (const char* name : {"../secret", "../secret.json", "Help/../../secret", "/etc/passwd", "./notes", "a\\b", ""}) {
    EXPECT_EQ(resources::LoadText(name), std::nullopt) << name;
    EXPECT_TRUE(resources::ArtPath(name).empty()) << name;
    EXPECT_TRUE(resources::AssetPath(name).empty()) << name;
  }
  // This folder exists and holds clips, so the empty list comes from the name.
  EXPECT_TRUE(resources::AllClips("../generated/Sounds").empty());
}

}  // namespace
