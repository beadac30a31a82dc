// The daily puzzle: calendar days, the day's puzzle (the same for everyone on a date, a week's
// rotation from easy up), and in the real scene its tile, its completion marked on the month
// calendar, the streak of days in a row, its figures kept apart from the groups', and the
// --date option of the program.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/popup_manager.h"
#include "sudoku/daily/daily_date.h"
#include "sudoku/daily/daily_record.h"
#include "sudoku/game/time_text.h"
#include "sudoku/popups/daily_calendar_popup.h"
#include "sudoku/screens/sudoku_screens.h"
#include "sudoku/ui/sudoku_ui.h"
#include "sudoku_fixture.h"
#include "support/temp_dir.h"

namespace sudoku_test {
namespace {
using namespace quorvel::Sudoku;
namespace dl = quorvel::Sudoku::daily;

TEST(DailyDateTest, DaysWeekdaysAndTexts) {
  struct Case {
    const char* text;
    int weekday;  // 0 Monday
    const char* shown;
  };
  const Case cases[] = {{"1970-01-01", 3, "Thu, Jan 1"},
                        {"2024-02-29", 3, "Thu, Feb 29"},
                        {"2027-01-03", 6, "Sun, Jan 3"},
                        {"2000-03-01", 2, "Wed, Mar 1"}};
  for (const Case& c : cases) {
    const auto d = dl::ParseDate(c.text);
    ASSERT_TRUE(d) << c.text;
    const int day = dl::DayNumber(*d);
    EXPECT_EQ(dl::FormatDate(day), c.text);
    EXPECT_EQ(dl::Weekday(day), c.weekday) << c.text;
    EXPECT_EQ(dl::ShowDate(day), c.shown);
  }
  EXPECT_EQ(dl::DayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(dl::DayNumber({2027, 1, 1}) - dl::DayNumber({2026, 12, 31}), 1);
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-3", "27-01-03", "2027-01-03x", "", "1969-12-31"})
    EXPECT_FALSE(dl::ParseDate(bad)) << bad;
  EXPECT_EQ(dl::MonthTitle(dl::DayNumber({2027, 1, 3})), "January 2027");
}

TEST(DailyPickTest, OneDayOnePuzzleAndAWeekFromEasyUp) {
  const SudokuConfig cfg = LoadSudokuConfig();  // the shipped groups
  const int monday = dl::DayNumber({2027, 1, 4});
  const char* expected[7] = {"easy", "easy", "medium", "medium", "hard", "hard", "expert"};
  for (int w = 0; w < 7; ++w) {
    const auto a = dl::PickFor(monday + w, cfg.puzzleGroups), b = dl::PickFor(monday + w, cfg.puzzleGroups);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->groupId, expected[w]);
    EXPECT_EQ(a->file, b->file) << "the same on every device";
    EXPECT_EQ(a->shift, b->shift);
    EXPECT_EQ(a->seed, dl::SeedFor(monday + w));
  }
  // Consecutive Mondays get different puzzles.
  EXPECT_NE(dl::PickFor(monday, cfg.puzzleGroups)->file, dl::PickFor(monday + 7, cfg.puzzleGroups)->file);
  // A missing group falls back to an easier one of the rotation.
  const SudokuConfig small = TestConfig();  // easy, medium, mini
  EXPECT_EQ(dl::PickFor(monday + 6, small.puzzleGroups)->groupId, "medium");
  EXPECT_EQ(dl::PickFor(monday + 4, small.puzzleGroups)->groupId, "medium");
}

TEST(DailyRecordTest, StreaksCountDaysInARow) {
  dl::Record r;
  const int d = 20000;
  EXPECT_EQ(r.Streak(d), 0);
  r.Complete(d - 2, 100);
  r.Complete(d - 1, 90);
  EXPECT_EQ(r.Streak(d), 2) << "today is still open: the streak runs to yesterday";
  r.Complete(d, 120);
  EXPECT_EQ(r.Streak(d), 3);
  EXPECT_EQ(r.Streak(d + 2), 0) << "a day missed ends it";
  EXPECT_EQ(r.longestStreak, 3);
  EXPECT_EQ(r.minTime, 90);
  dl::Record back;
  back.Load(*eng::Json::Parse(r.Save().Dump()));
  EXPECT_EQ(back.doneDays, r.doneDays);
  EXPECT_EQ(back.longestStreak, 3);
  EXPECT_EQ(back.completed, 3);
  back.Load(*eng::Json::Parse(R"({"done_days":[-5,"x",20001],"completed":-2,"min_time":"fast"})"));
  EXPECT_EQ(back.doneDays, (std::set<int>{20001}));
  EXPECT_EQ(back.completed, 0);
  EXPECT_EQ(back.minTime, 0);
}

class DailySceneTest : public SudokuModeTest {
 protected:
  void SetUp() override {
    SudokuModeTest::SetUp();
    day = dl::DayNumber({2027, 1, 4});  // a Monday: easy
    dl::SetToday(day);
  }
  void TearDown() override {
    dl::SetToday(std::nullopt);
    SudokuModeTest::TearDown();
  }
  void ToMain() {
    game->Key("back");
    Frames(40);
    ASSERT_EQ(CurrentScreen(), "main");
  }
  void FinishPuzzle() {
    SolveAllButOne();
    const auto last = FirstOpenCell();
    TapCell(last.first, last.second);
    TapNumber(Puzzle().GetCorrectNumber(last.first, last.second));
    Frames(90);
    ASSERT_TRUE(game->Click("NEXT PUZZLE"));
    Frames(40);
  }
  std::string TileState() { return eng::Find("DailyButton")->FindChild("State")->text()->text; }
  // The home screen's buttons, top to bottom, with the same gap between each two, small.
  void ExpectEvenColumn(const std::vector<std::string>& names) {
    std::vector<float> gaps;
    float lastBottom = 0;
    for (size_t i = 0; i < names.size(); ++i) {
      const eng::SceneObject* b = eng::Find(names[i]);
      ASSERT_TRUE(b && b->ActiveInHierarchy()) << names[i];
      const float half = b->sprite()->size.y * b->LossyScale().y / 2, y = b->Position().y;
      if (i > 0) gaps.push_back(lastBottom - (y + half));
      lastBottom = y - half;
    }
    for (float g : gaps) {
      EXPECT_GT(g, 0.05f) << "buttons overlap";
      EXPECT_LT(g, 0.5f) << "a hole in the column";
      EXPECT_NEAR(g, gaps.front(), 0.01f);
    }
  }
  int day = 0;
};

TEST_F(DailySceneTest, TheTilePlaysTodaysPuzzleAndItsCompletionIsMarkedApart) {
  Start();
  const int easyDone = GM().GetPuzzleGroup("easy")->PuzzlesCompleted;
  ToMain();
  EXPECT_EQ(TileState(), "Mon, Jan 4  \u00b7  Today's puzzle");
  ASSERT_TRUE(Click("DailyButton"));
  Frames(30);
  ASSERT_EQ(OpenPopups(), std::vector<std::string>{"confirm_new"}) << "an easy puzzle is in progress";
  ASSERT_TRUE(Click("START NEW"));
  Frames(40);
  ASSERT_EQ(CurrentScreen(), "game");
  EXPECT_EQ(Puzzle().groupId, "daily");
  EXPECT_EQ(GM().ActivePuzzleDifficultyStr(), "Daily");
  const auto pick = dl::PickFor(day, GM().puzzleGroups);
  ASSERT_TRUE(pick);
  EXPECT_EQ(Puzzle().shiftAmount, pick->shift);
  {
    const eng::Json dump = Dump();
    const eng::Json* d = dump.Get("sudoku")->Get("daily");
    EXPECT_EQ(d->Get("date")->AsString(), "2027-01-04");
    EXPECT_TRUE(d->Get("playing")->AsBool());
    EXPECT_FALSE(d->Get("done")->AsBool());
  }
  // Left and come back: the tile continues it.
  ToMain();
  ASSERT_TRUE(Click("DailyButton"));
  Frames(40);
  EXPECT_TRUE(OpenPopups().empty());
  EXPECT_EQ(Puzzle().groupId, "daily");

  FinishPuzzle();  // its card's button goes home: no second daily today
  EXPECT_EQ(CurrentScreen(), "main");
  EXPECT_EQ(GM().GetPuzzleGroup("easy")->PuzzlesCompleted, easyDone) << "the groups' figures stay apart";
  EXPECT_TRUE(GM().daily.Done(day));
  EXPECT_EQ(GM().daily.Streak(day), 1);
  EXPECT_EQ(TileState(), "Mon, Jan 4  \u00b7  Done  \u00b7  Streak 1");
  // Nothing in progress: no CONTINUE, and the buttons close up with no hole where it stood.
  const eng::SceneObject* continueButton = eng::Find("ContinueButton");
  EXPECT_TRUE(!continueButton || !continueButton->ActiveInHierarchy());
  ExpectEvenColumn({"DailyButton", "NewGameButton", "StatsButton"});

  // The statistics screen shows the daily's own card beside the groups'.
  ASSERT_TRUE(Click("StatsButton"));
  Frames(40);
  const StatsListItem* card = nullptr;
  for (eng::SceneObject* o : eng::AllObjects())
    if (auto* item = o->GetComponent<StatsListItem>();
        item && o->ActiveInHierarchy() && item->groupNameText->text()->text == "Daily")
      card = item;
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->startedText->text()->text, "1");
  EXPECT_EQ(card->puzzleCompletedText->text()->text, "1");
  EXPECT_EQ(card->winRateText->text()->text, "100%");
  EXPECT_EQ(card->bestTimeText->text()->text, FormatTimer(GM().daily.minTime));
  EXPECT_EQ(card->streakText->text()->text, "1");
  EXPECT_EQ(card->longestStreakText->text()->text, "1");
  ToMain();

  // Done today: the tile opens the month calendar with the day marked.
  ASSERT_TRUE(Click("DailyButton"));
  Frames(30);
  ASSERT_EQ(OpenPopups(), std::vector<std::string>{"daily_calendar"});
  auto* cal = static_cast<DailyCalendarPopup*>(quorvel::PopupManager::Instance()->GetPopupById("daily_calendar"));
  ASSERT_GE(cal->todaySlot, 0);
  EXPECT_EQ(cal->shownDays[cal->todaySlot], 4);
  EXPECT_TRUE(cal->shownDone[cal->todaySlot]);
  EXPECT_EQ(cal->todaySlot, 4 + 4 - 1) << "January 2027 starts on a Friday: the 4th is the 8th slot";
  // A done day's number is in the panel's colour on its disc from the first showing on (the
  // label's theme paint on its first frame must not bring back the panel's text colour).
  Frames(3);
  auto dayColour = [cal](int slot) { return cal->dayCells[slot].get()->FindChild("Day")->text()->color; };
  EXPECT_EQ(dayColour(cal->todaySlot), ui::ThemeColor("panel"));
  EXPECT_EQ(dayColour(cal->todaySlot - 1), ui::ThemeColor("panel_text"));
  EXPECT_EQ(std::count(cal->shownDone.begin(), cal->shownDone.end(), true), 1);
  EXPECT_EQ(cal->titleText->text()->text, "January 2027");
  EXPECT_EQ(cal->streakText->text()->text, "Streak: 1 day in a row  \u00b7  best 1");
  // Its arrows page back to earlier months and forward again up to this one.
  EXPECT_FALSE(cal->nextButton->ActiveSelf());
  ASSERT_TRUE(Click("PreviousMonthButton"));
  EXPECT_EQ(cal->titleText->text()->text, "December 2026");
  EXPECT_EQ(cal->todaySlot, -1);
  EXPECT_EQ(std::count(cal->shownDone.begin(), cal->shownDone.end(), true), 0);
  EXPECT_EQ(cal->shownDays[1], 1) << "December 2026 starts on a Tuesday";
  ASSERT_TRUE(Click("NextMonthButton"));
  EXPECT_EQ(cal->titleText->text()->text, "January 2027");
  EXPECT_TRUE(cal->shownDone[cal->todaySlot]);
  ASSERT_TRUE(Click("CLOSE"));
  Frames(30);

  // The next day, kept across a restart: a new puzzle, the streak grows to two.
  dl::SetToday(day + 1);
  Restart();
  ToMain();
  EXPECT_EQ(TileState(), "Tue, Jan 5  \u00b7  Today's puzzle  \u00b7  Streak 1");
  ASSERT_TRUE(Click("DailyButton"));
  Frames(30);
  if (!OpenPopups().empty()) {
    ASSERT_TRUE(Click("START NEW"));
  }
  Frames(40);
  FinishPuzzle();
  EXPECT_EQ(GM().daily.Streak(day + 1), 2);
  EXPECT_EQ(GM().daily.longestStreak, 2);
  // Two days later the streak is gone, the longest stays.
  dl::SetToday(day + 3);
  EXPECT_EQ(GM().daily.Streak(day + 3), 0);
  const eng::Json dump = Dump();
  EXPECT_EQ(dump.Get("sudoku")->Get("daily")->Get("streak")->AsInt(), 0);
  EXPECT_EQ(dump.Get("sudoku")->Get("daily")->Get("doneDays")->Dump(), "[\"2027-01-04\",\"2027-01-05\"]");
}

TEST(DailyOptionTest, TheProgramTakesItsDateFromTheCommandLine) {
  namespace fs = std::filesystem;
  const fs::path binary = fs::path(TESSERA_BINARY_DIR) / "tessera";
  if (!fs::exists(binary)) GTEST_SKIP() << "the game binary is not built";
  test::TempDir dir("tessera-daily");
  const fs::path script = fs::path(dir.str()) / "s.txt", dump = fs::path(dir.str()) / "d.json";
  std::ofstream(script) << "wait 3\nclick sudokuGame\nwait 2\ndump " << dump.string() << "\nquit\n";
  const std::string common = binary.string() + " --headless --data-dir " + dir.str() + "/data" +
                             " --pref typed:BlockVartelblock_vartel_help=int:4 --script " + script.string();
  ASSERT_EQ(std::system((common + " --date 2027-01-10 >/dev/null 2>&1").c_str()), 0);
  std::ifstream in(dump);
  std::stringstream text;
  text << in.rdbuf();
  const auto j = eng::Json::Parse(text.str());
  ASSERT_TRUE(j);
  const eng::Json* d = j->Get("sudoku")->Get("daily");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Get("date")->AsString(), "2027-01-10");
  EXPECT_EQ(d->Get("group")->AsString(), "expert") << "a Sunday";
  const int bad = std::system((common + " --date 2027-02-30 >/dev/null 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(bad), 2) << "a day that does not exist is a malformed option";
}

}  // namespace
}  // namespace sudoku_test
