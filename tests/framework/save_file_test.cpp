// The save file "save.json": its exact text, what is read back, and what survives a broken
// file or a crash in the middle of a save.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "framework/sudoku_fixture.h"
#include "framework/utilities.h"

namespace framework_test {
namespace {
using eng::Json;

// Builds an object from key and value pairs in the order given. Members are written in that order,
// so the exact text comparisons depend on how the arguments are arranged.
Json Obj(std::initializer_list<std::pair<const char*, Json>> members) {
  Json o = Json::MakeObject();
  for (const auto& [k, v] : members) o.Set(k, v);
  return o;
}

class SaveFileTest : public SudokuSceneTest {};

// Start alone must not create the file; the first write comes when the game goes to the
// background. The section added here mixes nested, empty, negative and fractional values to pin
// down their format.
TEST_F(SaveFileTest, FirstStartHasNoFileAndTheFirstPauseWritesEverySectionInRegistrationOrder) {
  Start();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_EQ(nullptr, Saves().LoadSave("sound_manager"));
  EXPECT_TRUE(logs->Contains("Save file path: " + SavePath()));
  Json played = Json::MakeArray();
  played.Push(3);
  played.Push(0);
  AddSaveable("game_manager", Obj({{"savedPuzzleGroups", Json::MakeArray()},
                                   {"data", Obj({{"played", played},
                                                 {"shift_amount", 2},
                                                 {"min_time", 61.5f},
                                                 {"total_time", 0.0f},
                                                 {"name", "easy"}})},
                                   {"amounts", Json::MakeObject()},
                                   {"negative", -7},
                                   {"showIncorrectNumbers", false}}));
  game->Background();
  // The sound manager's section comes first because it registered while the scene was created,
  // before AddSaveable. Whole floats lose their fraction: 0.0f becomes 0, while 61.5f stays 61.5.
  EXPECT_EQ(
      "{\"sound_manager\":{\"is_music_on\":true,\"is_sound_effects_on\":true},"
      "\"game_manager\":{\"savedPuzzleGroups\":[],\"data\":{\"played\":[3,0],\"shift_amount\":2,"
      "\"min_time\":61.5,\"total_time\":0,\"name\":\"easy\"},\"amounts\":{},\"negative\":-7,"
      "\"showIncorrectNumbers\":false}}",
      ReadSaveFile());
}

// A save is built from the components registered at that moment, not merged into the old file, so
// both "old_component" and the destroyed "leaving" vanish while the sound switches survive.
TEST_F(SaveFileTest, SectionsOfUnregisteredComponentsAreDroppedAndUnknownSectionsIgnored) {
  WriteSaveFile(R"({"old_component":{"x":1},"sound_manager":{"is_music_on":false,"is_sound_effects_on":true}})");
  Start();
  EXPECT_FALSE(Sounds().IsMusicOn());
  EXPECT_TRUE(Sounds().IsSoundEffectsOn());
  TestSaveable* gone = AddSaveable("leaving", Obj({{"v", 1}}));
  EXPECT_EQ(nullptr, gone->loaded);
  eng::Destroy(&gone->object());  // unregisters before the next save
  Frames(1);
  game->Background();
  EXPECT_EQ(R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true}})", ReadSaveFile());
}

// LoadSave answers from the tree parsed at the first read. A component that registers again after
// a save would therefore still get the values from the start of the visit.
TEST_F(SaveFileTest, TheFileIsReadOnceAndTheTreeIsNotRefreshedByLaterWrites) {
  WriteSaveFile(R"({"a":{"n":1}})");
  Start();
  EXPECT_EQ(1, Saves().FileReads());  // the sound manager's LoadSave at creation
  TestSaveable* a = AddSaveable("a", Obj({{"n", 2}}));
  ASSERT_NE(nullptr, a->loaded);
  EXPECT_EQ(1, a->loaded->Get("n")->AsInt());
  game->Background();  // the file now says n = 2
  EXPECT_NE(std::string::npos, ReadSaveFile().find(R"("a":{"n":2})"));
  // The file already holds 2, yet the answer is still 1 and the read count has not moved.
  ASSERT_NE(nullptr, Saves().LoadSave("a"));
  EXPECT_EQ(1, Saves().LoadSave("a")->Get("n")->AsInt());
  EXPECT_EQ(1, Saves().FileReads());
}

// Covers an array, a null and a string where an object is expected. An empty object does count as
// present, so "d" gives a non-null result.
TEST_F(SaveFileTest, SectionsThatAreNullOrNotObjectsCountAsMissing) {
  WriteSaveFile(R"({"sound_manager":[true,false],"b":null,"c":"text","d":{}})");
  Start();
  EXPECT_TRUE(Sounds().IsMusicOn());  // defaults: the section is not an object
  EXPECT_TRUE(Sounds().IsSoundEffectsOn());
  EXPECT_EQ(nullptr, Saves().LoadSave("b"));
  EXPECT_EQ(nullptr, Saves().LoadSave("c"));
  EXPECT_NE(nullptr, Saves().LoadSave("d"));
}

// The default of true applies only when the whole section is missing. Here the section exists
// without "is_music_on", so music reads as off although a first start has it on.
TEST_F(SaveFileTest, AMemberMissingFromAPresentSectionReadsAsFalse) {
  WriteSaveFile(R"({"sound_manager":{"is_sound_effects_on":true}})");
  Start();
  EXPECT_FALSE(Sounds().IsMusicOn());
  EXPECT_TRUE(Sounds().IsSoundEffectsOn());
}

TEST_F(SaveFileTest, ABrokenFileIsKeptAsideEachTimeAndTheGameStartsFromDefaults) {
  // One truncated object, one valid document whose root is an array, and one run of bytes that is
  // no JSON at all. All three must be treated alike.
  const char* broken[] = {R"({"sound_manager":{"is_music_on":fal)", "[1,2,3]", "\xff\xfe garbage"};
  const char* aside[] = {".corrupt", ".corrupt2", ".corrupt3"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Replaces the fresh file written by the previous round's Stop. The data directory is shared
    // by the rounds, so earlier kept copies still occupy their names and the suffix moves on to
    // the next number.
    WriteSaveFile(broken[i]);
    Start();
    EXPECT_TRUE(Sounds().IsMusicOn());
    EXPECT_TRUE(
        logs->Contains("[SaveManager] The save file could not be parsed; it was kept as " + SavePath() + aside[i]));
    Stop();  // leaving the scene writes a fresh file
    // Binary mode, because the kept copy must match the broken input byte for byte.
    std::ifstream kept(SavePath() + aside[i], std::ios::binary);
    std::stringstream ss;
    ss << kept.rdbuf();
    EXPECT_EQ(broken[i], ss.str());
    EXPECT_EQ(R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true}})", ReadSaveFile());
  }
}

// A FIFO in the file's place would block the scene for ever; not a plain file, it is kept
// aside unread, and the next save writes a fresh file instead of writing into it.
TEST_F(SaveFileTest, ASaveFileThatIsNotAPlainFileIsKeptAsideWithoutBlocking) {
  // mkfifo does not create missing parent directories, and no game has run yet that could have
  // made them.
  std::filesystem::create_directories(std::filesystem::path(SavePath()).parent_path());
  ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0);
  Start();
  EXPECT_TRUE(Sounds().IsMusicOn());
  EXPECT_TRUE(logs->Contains("[SaveManager] Could not read the save file"));
  EXPECT_TRUE(std::filesystem::is_fifo(SavePath() + ".corrupt"));
  // Must come before ReadSaveFile: leaving the scene puts a plain file at the path, which can be
  // opened without waiting for a writer.
  Stop();
  EXPECT_EQ(R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true}})", ReadSaveFile());
}

// The brackets balance, so the depth of 100000 is what sets this input apart. A parser that
// recursed without a limit could exhaust the stack, so getting through Start at all is part of the
// check.
TEST_F(SaveFileTest, ADeeplyNestedFileIsRefusedLikeABrokenOne) {
  WriteSaveFile(std::string(100000, '[') + std::string(100000, ']'));
  Start();
  EXPECT_TRUE(std::filesystem::exists(SavePath() + ".corrupt"));
  EXPECT_TRUE(Sounds().IsMusicOn());
}

TEST(SaveWriterTest, StringsAreEscapedAndNonFiniteFloatsNeverWritten) {
  Json o = Json::MakeObject();
  o.Set("quote\"key", "back\\slash \"q\" \n\t\x01 é");
  o.Set("inf", std::numeric_limits<float>::infinity());
  o.Set("nan", std::nanf(""));
  o.Set("tenth", 0.1f);
  o.Set("tiny", 1e-7f);
  o.Set("plain", "easy_1");
  const std::string text = quorvel::Utilities::ConvertToJsonString(o);
  EXPECT_EQ(
      R"({"quote\"key":"back\\slash \"q\" \n\t\u0001 é","inf":0,"nan":0,"tenth":0.1,"tiny":0.0000001,"plain":"easy_1"})",
      text);
  const auto back = Json::Parse(text);
  ASSERT_TRUE(back);
  EXPECT_EQ("back\\slash \"q\" \n\t\x01 é", back->Get("quote\"key")->AsString());
}

// A save killed at any moment leaves the old file or the new one, never part of one.
TEST_F(SaveFileTest, KillingTheGameDuringSavesLeavesACompleteFile) {
  // A large payload lengthens each write, so the kill has a fair chance of landing inside one.
  std::string big(200000, 'x');
  // Fetched before fork so that parent and child agree on one directory; created lazily in the
  // child, it would be unknown to the parent.
  const std::string dir = DataDir();
  for (int round = 0; round < 6; ++round) {
    // The child sends one byte through this pipe after its first finished save. The parent waits
    // for it, so a complete file exists before the kill; if the child dies early, read returns 0
    // and the round fails.
    int ready[2];
    ASSERT_EQ(0, ::pipe(ready));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(ready[0]);
      Start(dir);
      TestSaveable* t = AddSaveable("big", Json::MakeObject());
      // Never ends by itself: the child leaves through SIGKILL or _exit, so it never runs the
      // fixture's TearDown, which would remove the directory the parent still needs.
      for (int n = 0;; ++n) {
        // Alternating n between 0 and 1 makes successive files differ, while pad stays equal, so
        // either version passes the check below.
        t->section = Obj({{"n", n % 2}, {"pad", big}});
        Saves().Save();
        if (n == 0 && ::write(ready[1], "r", 1) != 1) ::_exit(2);
      }
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(1, ::read(ready[0], &c, 1));
    ::close(ready[0]);
    // The delays run 3, 10, 17, 24, 31 and 38 ms, so the rounds cut the saving at different
    // points.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + round * 7));
    ::kill(pid, SIGKILL);
    // waitpid returns once the child is gone, so nothing can still be writing when the file is
    // read.
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto parsed = Json::Parse(ReadSaveFile());
    ASSERT_TRUE(parsed) << "round " << round;
    ASSERT_NE(nullptr, parsed->Get("big"));
    EXPECT_EQ(big, parsed->Get("big")->Get("pad")->AsString());
  }
}

}  // namespace
}  // namespace framework_test
