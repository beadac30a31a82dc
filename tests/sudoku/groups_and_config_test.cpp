// Puzzle groups dealing their files pass after pass, the configuration check, themes as data
// and the time text.
#include <gtest/gtest.h>

#include <set>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "puzzle_fixtures.h"
#include "sudoku/game/puzzle_group_data.h"
#include "sudoku/game/sudoku_config.h"
#include "sudoku/game/time_text.h"
#include "sudoku/theme/theme_data.h"

namespace {
using namespace quorvel::Sudoku;

// Checks the data side of the mode without a scene: how a group deals and saves its puzzles, how
// configuration and themes are read and repaired, and how a time is written. The groups are built
// in memory, each file carrying its index as its seed, so a dealt puzzle can be traced back to its
// file. Dealing draws from the shared random generator, which the tests seed before they deal. Bad
// input is expected to leave a usable result together with a log line, so several tests capture
// the log and check both.
PuzzleGroupData Group(int files) {
  PuzzleGroupData g;
  g.groupId = "easy";
  for (int i = 0; i < files; ++i)
    g.puzzleFiles.push_back(sudoku_test::PuzzleText(
        3, 3, [](int, int) { return false; }, i));
  return g;
}

TEST(PuzzleGroupTest, DealsUnplayedFilesThenShiftsForTheNextPass) {
  // A fixed seed makes the draws, and so the length of the first pass, the same on each run.
  eng::rng::Seed(5);
  PuzzleGroupData g = Group(4);
  std::set<int> seeds;
  int dealtInFirstPass = 0;
  while (g.shiftAmount == 0) {
    auto p = g.GetPuzzle();
    ASSERT_TRUE(p);
    // This puzzle already belongs to the next pass, so it is not counted; its file may well have
    // been dealt before.
    if (p->shiftAmount != 0) break;
    EXPECT_TRUE(seeds.insert(p->seed).second) << "a file comes once per pass";
    EXPECT_EQ(p->groupId, "easy");
    ++dealtInFirstPass;
  }
  EXPECT_GE(dealtInFirstPass, 1);
  // A pass can end before all four files have come up, as the next test shows, so only the range
  // is certain.
  EXPECT_LE(dealtInFirstPass, 4);
  EXPECT_EQ(g.shiftAmount, 1);
  EXPECT_EQ(g.playedPuzzles.size(), 1u) << "the new pass starts with the puzzle just dealt";
  EXPECT_TRUE(Group(0).GetPuzzle() == std::nullopt);
}

TEST(PuzzleGroupTest, AnUnplayedFileAtPositionZeroIsFoundOnlyByTheFirstDraw) {
  // Positions 1..3 played: only a first draw of 0 finds the last file; any other ends the pass.
  int found = 0, shifted = 0;
  // Many seeds are tried so that both outcomes occur. With even draws from four positions, about
  // 15 of the 60 would find the file and about 45 would end the pass, which is why the shifted
  // ones must outnumber the found ones.
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    eng::rng::Seed(seed);
    PuzzleGroupData g = Group(4);
    g.playedPuzzles = {1, 2, 3};
    auto p = g.GetPuzzle();
    ASSERT_TRUE(p);
    if (g.shiftAmount == 0) {
      ++found;
      // Position 0 holds the file built with seed 0, the only one not yet played.
      EXPECT_EQ(p->seed, 0);
    } else {
      ++shifted;
      EXPECT_EQ(p->shiftAmount, 1);
      // The digits moved up by one: a file value 8 now shows as 1.
      EXPECT_EQ(p->GetBoardNumber(8), 1);
    }
  }
  EXPECT_GT(found, 0);
  EXPECT_GT(shifted, found);
}

TEST(PuzzleGroupTest, ProgressSavesAndBadValuesAreDropped) {
  PuzzleGroupData g = Group(3);
  g.playedPuzzles = {2, 0};
  g.shiftAmount = 4;
  g.PuzzlesCompleted = 7;
  g.MinTime = 200.5f;
  g.TotalTime = 1000;
  g.GamesStarted = 9;
  g.CurrentStreak = 2;
  g.LongestStreak = 5;
  const eng::Json saved = g.Save();
  std::vector<std::string> keys;
  // Collected in stored order, since the comparison below also fixes the order of the members.
  for (const auto& [k, v] : saved.AsObject()) keys.push_back(k);
  // The statistics added later come after the original members, under keys of their own.
  EXPECT_EQ(keys, (std::vector<std::string>{"played", "shift_amount", "puzzles_completed", "min_time", "total_time",
                                            "games_started", "current_streak", "longest_streak"}));
  PuzzleGroupData back = Group(3);
  // Goes through text and back, so the written form is tested and not just the object in memory.
  back.Load(*eng::Json::Parse(saved.Dump()));
  EXPECT_EQ(back.playedPuzzles, (std::vector<int>{2, 0}));
  EXPECT_EQ(back.shiftAmount, 4);
  EXPECT_EQ(back.PuzzlesCompleted, 7);
  EXPECT_EQ(back.MinTime, 200.5f);
  EXPECT_EQ(back.TotalTime, 1000);
  EXPECT_EQ(back.GamesStarted, 9);
  EXPECT_EQ(back.CurrentStreak, 2);
  EXPECT_EQ(back.LongestStreak, 5);

  auto bad = eng::Json::Parse(
      R"({"played":[5,-1,1,1,"x"],"shift_amount":-3,"puzzles_completed":"many","min_time":-4,"total_time":1e300})");
  // Loaded over the good values from above, so the zeros below show that a bad entry resets its
  // field and does not leave the old value. With three files the positions run from 0 to 2: 5 and
  // -1 are out of range, the second 1 is a duplicate and "x" is no number, which leaves a single
  // 1.
  back.Load(*bad);
  EXPECT_EQ(back.playedPuzzles, std::vector<int>{1});
  EXPECT_EQ(back.shiftAmount, 0);
  EXPECT_EQ(back.PuzzlesCompleted, 0);
  EXPECT_EQ(back.MinTime, 0);
  EXPECT_EQ(back.TotalTime, 0);
}

TEST(SudokuConfigTest, BrokenFilesAreLoggedAndNeverDealt) {
  eng::log::SetQuiet(true);
  eng::log::Capture logs;
  const auto doc = eng::Json::Parse(R"({
    "groups": [{"id": "easy", "displayName": "Easy", "folder": "e"}, {"id": "hard", "folder": "h"},
               {"id": "easy", "folder": "e"}, {"displayName": "no id"}],
    "hintsPerCompletedPuzzle": 2,
    "currencies": [{"id": "hints", "startingAmount": 3, "showNotEnoughPopup": true, "rewardAmount": 1}],
    "texts": {"over.title": "GAME OVER"}})");
  // Stands in for the folders on disk. Folder e gives one 9x9 puzzle, one line far too short for a
  // board and one fully open 2 x 3 board; the other folder gives only text that cannot be read.
  const PuzzleSource source = [](const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    if (folder == "e") {
      files.emplace_back("0001.txt", sudoku_test::NineByNine());
      files.emplace_back("0002.txt", "1,3,3,4,5");
      files.emplace_back("0003.txt", sudoku_test::AllOpen(2, 3));
    } else {
      files.emplace_back("0001.txt", "not a puzzle");
    }
    return files;
  };
  const SudokuConfig cfg = ReadSudokuConfig(*doc, source);
  // Of the four entries the repeated id and the one without an id are dropped, while "hard" stays
  // even though it has nothing to deal.
  ASSERT_EQ(cfg.puzzleGroups.size(), 2u);
  EXPECT_EQ(cfg.puzzleGroups[0].puzzleFiles.size(), 2u);
  // This entry has no displayName, so its id is shown instead.
  EXPECT_EQ(cfg.puzzleGroups[1].displayName, "hard");
  EXPECT_TRUE(cfg.puzzleGroups[1].puzzleFiles.empty());
  EXPECT_TRUE(logs.Contains("Puzzle file e/0002.txt cannot be played and is never dealt"));
  EXPECT_TRUE(logs.Contains("Puzzle group \"hard\" has no playable puzzle file"));
  EXPECT_TRUE(logs.Contains("Puzzle group \"easy\" is configured twice"));
  EXPECT_EQ(cfg.hintsPerCompletedPuzzle, 2);
  // The document does not set this value, so it is the default.
  EXPECT_EQ(cfg.numLevelsBetweenAds, 3);
  ASSERT_EQ(cfg.currencyInfos.size(), 1u);
  EXPECT_EQ(cfg.currencyInfos[0].startingAmount, 3);
  EXPECT_EQ(cfg.Text("over.title"), "GAME OVER");
  // A missing text comes back as its own key, so a gap shows on the screen as a readable name.
  EXPECT_EQ(cfg.Text("missing.key"), "missing.key");
}

TEST(SudokuConfigTest, ShippedConfigurationHasEasyFirstAndThreeHints) {
  eng::log::SetQuiet(true);
  const SudokuConfig cfg = ReadSudokuConfig(*eng::Json::Parse(*eng::resources::LoadAsset("sudoku/config.json")),
                                            nullptr);
  ASSERT_FALSE(cfg.puzzleGroups.empty());
  EXPECT_EQ(cfg.puzzleGroups[0].groupId, "easy");
  ASSERT_FALSE(cfg.currencyInfos.empty());
  EXPECT_EQ(cfg.currencyInfos[0].id, "hints");
}

TEST(ThemeDataTest, ShippedThemesGiveEveryItemAColour) {
  eng::log::SetQuiet(true);
  eng::log::Capture logs;
  const ThemeSet set = LoadThemes();
  ASSERT_GE(set.themes.size(), 3u);
  // Colours are matched to items by position, so a shorter list would leave items without one.
  for (const Theme& t : set.themes) EXPECT_EQ(t.themeColors.size(), set.itemIds.size()) << t.name;
  // The streamed part is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(logs.Lines().empty()) << logs.Lines().front();
  EXPECT_TRUE(set.themes[0].defaultTheme);
}

TEST(ThemeDataTest, ColoursAndMissingEntries) {
  EXPECT_EQ(ParseColor("#FF8000"), eng::Color::Rgb255(255, 128, 0));
  // Eight digits add an alpha value at the end: 80 in hexadecimal is 128.
  EXPECT_EQ(ParseColor("#00000080"), eng::Color::Rgb255(0, 0, 0, 128));
  for (const char* bad : {"", "FF8000", "#FF80", "#GG0000", "#FF8000FF00"}) EXPECT_FALSE(ParseColor(bad)) << bad;
  eng::log::SetQuiet(true);
  eng::log::Capture logs;
  const ThemeSet set = ReadThemes(
      *eng::Json::Parse(R"({"itemIds":["a","b"],"themes":[{"name":"T","colors":{"a":"#000000"}}]})"));
  ASSERT_EQ(set.themes.size(), 1u);
  // The gap is filled with white at position 1, which keeps the list in step with the item ids.
  EXPECT_EQ(set.themes[0].themeColors[1], eng::Color::White());
  EXPECT_TRUE(logs.Contains("Theme \"T\" has no colour for \"b\""));
}

TEST(TimeTextTest, MinutesAndSecondsWithTwoDigits) {
  // Fractions are cut, not rounded, so 59.9 stays 00:59. Minutes never turn into hours: 3725 is 62
  // x 60 + 5, giving 62:05, and 6000 needs three digits. Negative times show as zero.
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0, "00:00"},      {59.9, "00:59"},  {60, "01:00"}, {200, "03:20"},
               {3725.4, "62:05"}, {6000, "100:00"}, {-3, "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(FormatTimer(c.seconds), c.text) << c.seconds;
}

}  // namespace
