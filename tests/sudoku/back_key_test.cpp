// The back key on every Sudoku screen and popup: one row per place the player can be, from a
// fresh mode each, saying where one press leaves the player (screen, open popups, quitting).
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "framework/popup_manager.h"
#include "framework/screen_manager.h"
#include "platform/app.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku/game/game_manager.h"
#include "sudoku_fixture.h"

namespace sudoku_test {
namespace {

using Step = std::function<void(SudokuModeTest&)>;

// A row describes a place in the game, how to get there and what one back press must do. The test
// starts a fresh mode on the game screen, runs the row's open step, checks that screen and popups
// match the row, presses the key once and compares again after the animations. Steps are free
// functions or lambdas that receive the fixture, so they reach its helpers through BackKeyTest.
struct BackCase {
  const char* name;
  Step open;                        // from the game screen of a fresh mode
  std::string screen;               // the screen when the key is pressed
  std::vector<std::string> popups;  // the open popups then, oldest first
  std::string screenAfter;          // after the press and its animations
  std::vector<std::string> popupsAfter;
  bool quits = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BackCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

// The using lines make these fixture members public, so steps outside the class can call them. A
// step casts its SudokuModeTest& down to this class, which is valid only because the test passes
// itself.
class BackKeyTest : public SudokuModeTest, public ::testing::WithParamInterface<BackCase> {
 public:
  using SudokuModeTest::FirstOpenCell;
  using SudokuModeTest::Frames;
  using SudokuModeTest::Puzzle;
  using SudokuModeTest::SolveAllButOne;
  using SudokuModeTest::TapCell;
  using SudokuModeTest::TapNumber;
};

void ShowPopup(const char* id, const quorvel::PopupData& data = {}) { quorvel::PopupManager::Get().Show(id, data); }

// The step keeps only the pointer, so id must outlive the table, as string literals do. The 40
// frames let the popup finish opening before the key is pressed.
Step Popup(const char* id) {
  return [id](SudokuModeTest& t) {
    ShowPopup(id);
    static_cast<BackKeyTest&>(t).Frames(40);
  };
}

// The last digit of the puzzle: the completion wave runs, then its card opens.
void Complete(BackKeyTest& t, int frames) {
  // Leaves one blank cell, which FirstOpenCell() then finds. The cell is tapped before the number
  // because a number goes into the selected cell.
  t.SolveAllButOne();
  const auto last = t.FirstOpenCell();
  t.TapCell(last.first, last.second);
  t.TapNumber(t.Puzzle().GetCorrectNumber(last.first, last.second));
  // Decides where the key press falls: with 0 frames the wave is still running and no popup is
  // open, with 120 the card is up.
  t.Frames(frames);
}

// Stands above kCases because the table copies it during static initialization, which follows the
// order of definition within a file.
const std::vector<std::string> kNone;

// In the wave row the press must neither go home nor skip the card: no popup is open at the press,
// and puzzle_complete opens in the frames that follow it.
const BackCase kCases[] = {
    {"GameScreenGoesBackHome", [](SudokuModeTest&) {}, "game", kNone, "main", kNone},
    {"HomeScreenQuits",
     [](SudokuModeTest& t) {
       quorvel::ScreenManager::Get().Home();
       static_cast<BackKeyTest&>(t).Frames(40);
     },
     "main", kNone, "main", kNone, true},
    {"StatsScreenGoesBackHome",
     [](SudokuModeTest& t) {
       quorvel::ScreenManager::Get().Home();
       static_cast<BackKeyTest&>(t).Frames(40);
       quorvel::ScreenManager::Get().Show("stats");
       static_cast<BackKeyTest&>(t).Frames(40);
     },
     "stats", kNone, "main", kNone},
    {"GameScreenKeepsTheKeyDuringTheWave",
     [](SudokuModeTest& t) { Complete(static_cast<BackKeyTest&>(t), 0); },
     "game",
     kNone,
     "game",
     {"puzzle_complete"}},
    {"PuzzleCompleteGoesOn",
     [](SudokuModeTest& t) { Complete(static_cast<BackKeyTest&>(t), 120); },
     "game",
     {"puzzle_complete"},
     "game",
     kNone},
    {"NewGameCloses", Popup("new_game"), "game", {"new_game"}, "game", kNone},
    {"GameSettingsClose", Popup("settings"), "game", {"settings"}, "game", kNone},
    {"SoundSettingsClose", Popup("sound_settings"), "game", {"sound_settings"}, "game", kNone},
    {"PausedCardResumes", Popup("paused"), "game", {"paused"}, "game", kNone},
    {"ConfirmNewCloses", Popup("confirm_new"), "game", {"confirm_new"}, "game", kNone},
    {"DailyCalendarCloses", Popup("daily_calendar"), "game", {"daily_calendar"}, "game", kNone},
    {"GameOverCloses",
     [](SudokuModeTest& t) {
       // Unlike the popups opened through Popup(), this one is given data, a std::string wrapped
       // in std::any.
       ShowPopup("game_over", {std::any(std::string("Easy"))});
       static_cast<BackKeyTest&>(t).Frames(40);
     },
     "game",
     {"game_over"},
     "game",
     kNone},
    {"NotEnoughHintsCloses",
     [](SudokuModeTest& t) {
       // The failed spend itself opens the popup, so the row covers the route a player takes; 999
       // has to stay above the hints a fresh mode holds.
       ASSERT_FALSE(quorvel::CurrencyManager::Get().TrySpend("hints", 999));
       static_cast<BackKeyTest&>(t).Frames(40);
     },
     "game",
     {"not_enough_hints"},
     "game",
     kNone},
    {"OnlyTheTopPopupCloses",
     [](SudokuModeTest& t) {
       ShowPopup("settings");
       static_cast<BackKeyTest&>(t).Frames(40);
       ShowPopup("sound_settings");
       static_cast<BackKeyTest&>(t).Frames(40);
     },
     "game",
     {"settings", "sound_settings"},
     "game",
     {"settings"}},
};

TEST_P(BackKeyTest, OnePressLeavesThePlayerWhereTheTableSays) {
  const BackCase& c = GetParam();
  Start();
  ASSERT_EQ(CurrentScreen(), "game");
  // An ASSERT inside a step only returns from that step; this wrapper makes its failure end the
  // test too.
  ASSERT_NO_FATAL_FAILURE(c.open(*this));
  ASSERT_EQ(CurrentScreen(), c.screen);
  // Confirms the starting place, so a step that failed to open its popup is not mistaken for a key
  // press that closed it.
  ASSERT_EQ(OpenPopups(), c.popups);
  game->Key("back");
  // Long enough for a closing animation and, in the wave row, for the wave to end and its card to
  // open.
  Frames(120);
  EXPECT_EQ(CurrentScreen(), c.screenAfter);
  EXPECT_EQ(OpenPopups(), c.popupsAfter);
  // Compared for all rows, so a press that closes a popup but also quits the game fails.
  EXPECT_EQ(eng::app::IsQuitting(), c.quits);
}

INSTANTIATE_TEST_SUITE_P(Places, BackKeyTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BackCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace sudoku_test
