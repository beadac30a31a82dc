// The statistics players read, in the real scene: puzzles started and completed per group,
// the win rate, best and average time, the streak of completions without a game over and the
// longest one, a dash where there is nothing yet; kept in the save file under their own keys,
// so files from before them still load.
#include <algorithm>

#include "sudoku_fixture.h"

namespace sudoku_test {
namespace {
using namespace quorvel::Sudoku;

class StatsTest : public SudokuModeTest {
 protected:
  void Complete(float seconds) {
    SolveAllButOne();
    const auto last = FirstOpenCell();
    TapCell(last.first, last.second);
    Puzzle().elapsedTime = seconds;
    TapNumber(Puzzle().GetCorrectNumber(last.first, last.second));
    Frames(90);  // the wave, then the card
    ASSERT_TRUE(game->Click("NEXT PUZZLE"));
    Frames(30);
  }
  // A wrong number placed and erased five times: the game is over.
  void LoseByMistakes() {
    std::vector<std::pair<int, int>> open;
    for (int r = 0; r < Puzzle().boardSize; ++r)
      for (int c = 0; c < Puzzle().boardSize; ++c)
        if (Puzzle().GetCellType(r, c) == CellType::Blank) open.emplace_back(r, c);
    ASSERT_GE(open.size(), 2u);
    // The digits the open cells want are the ones whose buttons still take taps.
    const int a = Puzzle().GetCorrectNumber(open[0].first, open[0].second);
    const int b = Puzzle().GetCorrectNumber(open[1].first, open[1].second);
    ASSERT_NE(a, b);
    TapCell(open[0].first, open[0].second);
    for (int i = 0; i < 5 && OpenPopups().empty(); ++i) {
      TapNumber(b);
      Click("EraseButton");
    }
    ASSERT_EQ(OpenPopups(), std::vector<std::string>{"game_over"});
    ASSERT_TRUE(game->Click("NEW GAME"));
    Frames(40);
  }
  std::string Shown(const std::string& group, const std::string& field) {
    for (eng::SceneObject* item : eng::AllObjects())
      if (item->name == "StatsItem" && item->ActiveInHierarchy() && item->FindChild("Group")->text()->text == group)
        return item->FindChild(field)->text()->text;
    return "<no card for " + group + ">";
  }
  const eng::Json* StatsOf(const eng::Json& dump, const std::string& id) {
    for (const eng::Json& g : dump.Get("sudoku")->Get("stats")->AsArray())
      if (g.Get("id")->AsString() == id) return &g;
    return nullptr;
  }
};

TEST_F(StatsTest, StartsWinsStreaksAndTimesAreCountedShownAndKept) {
  Start();
  PuzzleGroupData& easy = *GM().GetPuzzleGroup("easy");
  EXPECT_EQ(easy.GamesStarted, 1) << "the first puzzle dealt on opening";
  Complete(200);
  Complete(300);
  EXPECT_EQ(easy.GamesStarted, 3);
  EXPECT_EQ(easy.CurrentStreak, 2);
  LoseByMistakes();
  EXPECT_EQ(easy.CurrentStreak, 0) << "a game over ends the streak";
  EXPECT_EQ(easy.LongestStreak, 2);
  EXPECT_EQ(easy.GamesStarted, 4) << "NEW GAME after the game over deals one more";
  Complete(400);
  EXPECT_EQ(easy.CurrentStreak, 1);
  EXPECT_EQ(easy.LongestStreak, 2);

  // The screen: 5 started, 3 won, 60 %, best 03:20, average 05:00; a dash where nothing is.
  game->Key("back");
  Frames(40);
  ASSERT_EQ(CurrentScreen(), "main");
  ASSERT_TRUE(Click("StatsButton"));
  Frames(40);
  ASSERT_EQ(CurrentScreen(), "stats");
  struct Row {
    const char* group;
    const char* field;
    const char* text;
  };
  const Row rows[] = {{"Easy", "Started", "5"},     {"Easy", "Completed", "3"},     {"Easy", "WinRate", "60%"},
                      {"Easy", "Best", "03:20"},    {"Easy", "Average", "05:00"},   {"Easy", "Streak", "1"},
                      {"Easy", "Longest", "2"},     {"Medium", "Started", "0"},     {"Medium", "WinRate", "\u2014"},
                      {"Medium", "Best", "\u2014"}, {"Medium", "Average", "\u2014"}};
  for (const Row& r : rows) EXPECT_EQ(Shown(r.group, r.field), r.text) << r.group << " " << r.field;
  const eng::Json dump = Dump();
  const eng::Json* s = StatsOf(dump, "easy");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Get("started")->AsInt(), 5);
  EXPECT_EQ(s->Get("completed")->AsInt(), 3);
  EXPECT_EQ(s->Get("winRate")->AsInt(), 60);
  EXPECT_NEAR(s->Get("bestTime")->AsDouble(), 200, 0.1);  // the frame of the last tap counts too
  EXPECT_NEAR(s->Get("averageTime")->AsDouble(), 300, 0.1);
  EXPECT_EQ(s->Get("currentStreak")->AsInt(), 1);
  EXPECT_EQ(s->Get("longestStreak")->AsInt(), 2);
  EXPECT_TRUE(StatsOf(dump, "medium")->Get("winRate")->IsNull());

  // Kept across a restart.
  Restart();
  PuzzleGroupData& again = *GM().GetPuzzleGroup("easy");
  EXPECT_EQ(again.GamesStarted, 5);
  EXPECT_EQ(again.CurrentStreak, 1);
  EXPECT_EQ(again.LongestStreak, 2);
}

TEST_F(StatsTest, AFileFromBeforeTheNewFiguresLoadsWithItsCompletionsAsStarts) {
  WriteSaveFile(R"({"game_manager":{"savedPuzzleGroups":[{"id":"easy","data":{"played":[],"shift_amount":0,)"
                R"("puzzles_completed":4,"min_time":200,"total_time":1000}}],"showIncorrectNumbers":true,)"
                R"("removeNumbersFromNotes":true,"hideAllPlacedNumbers":true,"NumLevelsTillAdd":0}})");
  Start();
  PuzzleGroupData& easy = *GM().GetPuzzleGroup("easy");
  EXPECT_EQ(easy.PuzzlesCompleted, 4);
  EXPECT_EQ(easy.GamesStarted, 5) << "four counted from the completions, one dealt now";
  EXPECT_EQ(easy.CurrentStreak, 0);
  EXPECT_EQ(easy.WinRatePercent(), 80);
}

}  // namespace
}  // namespace sudoku_test
