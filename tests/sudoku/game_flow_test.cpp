// The mode as a whole in the real scene: opening, completion and its statistics, game over,
// the clock, the hint currency and its advert, and a puzzle in progress surviving the mode
// being left and the application restarted.
#include <algorithm>
#include <filesystem>

#include "framework/popup_manager.h"
#include "framework/screen_manager.h"
#include "sdk/demo_overlay.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku/popups/not_enough_currency_popup.h"
#include "sudoku_fixture.h"

namespace sudoku_test {
namespace {
using namespace quorvel::Sudoku;

// Plays the mode in the running scene and checks what the player sees, what is recorded and what
// ends up in the save file. The usual path is to start the scene, pick an open cell, tap it, tap a
// number, let frames pass for animations, then read the game manager, the puzzle, the popups or
// the JSON dump. A cell has to be selected before a number is tapped, and frames have to run
// before a popup's button is clicked. Restarting goes through the save file, so the tests compare
// a puzzle before and after that round trip.
bool Has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

class GameFlowTest : public SudokuModeTest {};

TEST_F(GameFlowTest, FirstEntryDealsAnEasyPuzzleOnTheGameScreen) {
  Start(true);
  EXPECT_EQ(CurrentScreen(), "game");
  // An assertion rather than an expectation, because the next line dereferences the pointer.
  ASSERT_NE(GM().ActivePuzzleData(), nullptr);
  EXPECT_EQ(GM().ActivePuzzleData()->groupId, "easy");
  EXPECT_EQ(GM().NumLevelsTillAdd, 2) << "a new puzzle sets the board up twice";
  EXPECT_EQ(quorvel::CurrencyManager::Instance()->GetAmount("hints"), 3);
  auto events = TakeEvents();
  EXPECT_TRUE(Has(events, "Gametypeeasy"));
  EXPECT_TRUE(Has(events, "gameStart"));
  // Coming back continues the saved puzzle: no new game is counted.
  Restart(true);
  // This call has to return only what came after the first one, or the gameStart of the first
  // entry would still be found.
  events = TakeEvents();
  EXPECT_FALSE(Has(events, "gameStart"));
  EXPECT_FALSE(Has(events, "Gametypeeasy"));
  // Restoring a saved puzzle moves the counter by one, from 2 to 3, where a new deal moved it by
  // two; the next restart then wraps it to 0.
  EXPECT_EQ(GM().NumLevelsTillAdd, 3);
  Restart(true);
  EXPECT_EQ(GM().NumLevelsTillAdd, 0) << "with 3 between adverts it runs 1, 2, 3, 0";
}

TEST_F(GameFlowTest, NewGameByIdIndexOrGroup) {
  Start(true);
  // Throws away the events of the opening, so the check below sees only those of the medium deal.
  TakeEvents();
  GM().PlayNewGame(std::string("medium"));
  EXPECT_EQ(GM().ActivePuzzleData()->groupId, "medium");
  EXPECT_TRUE(Has(TakeEvents(), "Gametypemedium"));
  GM().PlayNewGame(std::string("nope"));
  EXPECT_TRUE(logs->Contains(
      "[GameManager] PlayNewGame(string groupId) : Could not find a PuzzleGroupData with the given id \"nope\""));
  // The three groups have the indices 0 to 2, so 7 is refused. Like the unknown id above, it is
  // logged and leaves the medium puzzle in play.
  GM().PlayNewGame(7);
  EXPECT_TRUE(
      logs->Contains("[GameManager] PlayNewGame(int groupIndex) : The given groupIndex (7) is out of bounds for the "
                     "puzzleGroups of size 3"));
  EXPECT_EQ(GM().ActivePuzzleData()->groupId, "medium");
  // Index 2 is the last group. Its 6x6 board also has to resize the scene: six number buttons and
  // six rows of cells.
  GM().PlayNewGame(2);
  EXPECT_EQ(GM().ActivePuzzleData()->groupId, "mini");
  EXPECT_EQ(Board().numberButtons.size(), 6u);
  EXPECT_EQ(Board().activeCells.size(), 6u);
}

TEST_F(GameFlowTest, CompletionPaysHintsRecordsTimesAndDealsTheNextPuzzle) {
  Start();
  SolveAllButOne();
  // With all but one cell solved, the first open cell is the last one. Its position is taken now
  // because the tap that fills it ends the puzzle.
  const auto last = FirstOpenCell();
  TapCell(last.first, last.second);
  const int hints = quorvel::CurrencyManager::Instance()->GetAmount("hints");
  // The time is written straight into the puzzle just before the last number, so the recorded best
  // is known. The 0.1 tolerance below leaves room for the frames the tap itself takes.
  Puzzle().elapsedTime = 299.5f;
  TapNumber(Puzzle().GetCorrectNumber(last.first, last.second));
  // The active puzzle is cleared as soon as the last number is in, before the wave and the card
  // have played.
  EXPECT_EQ(GM().ActivePuzzleData(), nullptr);
  EXPECT_EQ(quorvel::CurrencyManager::Instance()->GetAmount("hints"), hints + 1);
  Frames(60);  // the completion wave, then the card
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"puzzle_complete"});
  PuzzleGroupData* easy = GM().GetPuzzleGroup("easy");
  EXPECT_EQ(easy->PuzzlesCompleted, 1);
  EXPECT_NEAR(easy->MinTime, 299.5f, 0.1f);
  const eng::Json dump = Dump();
  Frames(30);
  EXPECT_TRUE(game->Click("NEXT PUZZLE"));
  Frames(30);
  ASSERT_NE(GM().ActivePuzzleData(), nullptr);
  EXPECT_EQ(GM().ActivePuzzleData()->groupId, "easy");
  EXPECT_TRUE(OpenPopups().empty());
  // Saved without an activePuzzle in between: the new one is there now.
  Stop();
  // Read only after the scene has stopped, so the file holds the state at its end, with both the
  // newly dealt puzzle and the completed count of the first group.
  const auto saved = eng::Json::Parse(ReadSaveFile());
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->Get("game_manager")->Has("activePuzzle"));
  const eng::Json* groups = saved->Get("game_manager")->Get("savedPuzzleGroups");
  EXPECT_EQ(groups->At(0).Get("data")->Get("puzzles_completed")->AsInt(), 1);
}

TEST_F(GameFlowTest, BestTimeOnlyImprovesOnAFasterCompletion) {
  Start();
  // The first completion counts as a best because there is nothing to beat, 310 is slower than
  // 300, and 299.5 beats it. The sum is 300 + 310 + 299.5 = 909.5, which the total is checked
  // against after the loop.
  const struct {
    float time;
    bool newBest;
  } runs[] = {{300, true}, {310, false}, {299.5f, true}};
  for (const auto& run : runs) {
    SolveAllButOne();
    const auto last = FirstOpenCell();
    TapCell(last.first, last.second);
    Puzzle().elapsedTime = run.time;
    TapNumber(Puzzle().GetCorrectNumber(last.first, last.second));
    Frames(90);  // the wave, then the card
    // The marker may be absent from the scene or merely inactive; both mean that no new best is
    // shown.
    eng::SceneObject* marker = eng::Find("NewBest");
    EXPECT_EQ(marker != nullptr && marker->ActiveInHierarchy(), run.newBest) << run.time;
    // The next round needs a dealt puzzle to solve, so a failed click ends the test here.
    ASSERT_TRUE(game->Click("NEXT PUZZLE"));
    Frames(30);
  }
  PuzzleGroupData* easy = GM().GetPuzzleGroup("easy");
  EXPECT_EQ(easy->PuzzlesCompleted, 3);
  EXPECT_NEAR(easy->MinTime, 299.5f, 0.1f);
  EXPECT_NEAR(easy->TotalTime, 909.5f, 0.5f);
}

TEST_F(GameFlowTest, GameOverKeepsThePuzzleForTheMainScreenAfterTheAdvert) {
  Start(true);
  const auto cell = FirstOpenCell();
  TapCell(cell.first, cell.second);
  const int wrong = WrongNumber(cell.first, cell.second);
  // Five wrong entries reach the limit. Erasing in between empties the cell, so the same wrong
  // digit is entered anew each time.
  for (int i = 0; i < 5; ++i) {
    TapNumber(wrong);
    Click("EraseButton");
  }
  ASSERT_EQ(OpenPopups(), std::vector<std::string>{"game_over"});
  // The address is kept, not a copy: the checks below require the very same puzzle object to
  // outlive the advert and the main screen.
  const PuzzleData* kept = GM().ActivePuzzleData();
  Frames(30);
  EXPECT_TRUE(Has(TakeEvents(), "GameOver"));
  ASSERT_TRUE(game->Click("SECOND CHANCE"));
  Frames(5);
  // The demo advert plays to its end and grants the "task" reward.
  EXPECT_TRUE(sdk::demo::FinishFullScreen()) << "no advert on screen";
  Frames(40);
  EXPECT_TRUE(OpenPopups().empty());
  EXPECT_EQ(CurrentScreen(), "main");
  EXPECT_EQ(GM().ActivePuzzleData(), kept);
  // The second chance clears the mistakes while the puzzle stays, or the next wrong number would
  // end the game again.
  EXPECT_EQ(GM().checkMistake, 0);
  EXPECT_TRUE(eng::Find("ContinueButton")->ActiveSelf());
  ASSERT_TRUE(game->Click("ContinueButton"));
  Frames(30);
  EXPECT_EQ(CurrentScreen(), "game");
  EXPECT_EQ(GM().ActivePuzzleData(), kept);
}

TEST_F(GameFlowTest, MistakesCountPerPuzzle) {
  Start();
  auto cell = FirstOpenCell();
  TapCell(cell.first, cell.second);
  TapNumber(WrongNumber(cell.first, cell.second));
  // The second try uses a different wrong digit: the one after the first, going from 9 back to 1,
  // or the one after that when the next digit is the answer. With 4 entered and 7 right it is 5;
  // with 5 right it is 6.
  TapNumber(WrongNumber(cell.first, cell.second) % 9 + 1 == Puzzle().GetCorrectNumber(cell.first, cell.second)
                ? WrongNumber(cell.first, cell.second) % 9 + 2
                : WrongNumber(cell.first, cell.second) % 9 + 1);
  EXPECT_EQ(GM().checkMistake, 2);
  // The same puzzle keeps its count, through the main screen and back.
  ASSERT_TRUE(Click("BackButton"));
  Frames(30);
  ASSERT_TRUE(Click("ContinueButton"));
  Frames(30);
  EXPECT_EQ(GM().checkMistake, 2);
  // A new puzzle, from the new-game list, starts with none.
  ASSERT_TRUE(Click("BackButton"));
  Frames(30);
  ASSERT_TRUE(Click("NewGameButton"));
  Frames(30);
  ASSERT_TRUE(Click("Mini 6x6"));
  Frames(30);
  ASSERT_TRUE(Click("START NEW"));  // it replaces the puzzle in progress
  Frames(30);
  ASSERT_EQ(GM().ActivePuzzleData()->groupId, "mini");
  EXPECT_EQ(GM().checkMistake, 0);
  // Lets the label catch up with the new puzzle before its text is read.
  Frames(2);
  EXPECT_EQ(eng::Find("Mistakes")->text()->text, "Mistake : 0/5");
}

TEST_F(GameFlowTest, RestartFromGameOverDealsANewPuzzleOfTheGroup) {
  Start();
  GM().PlayNewGame(std::string("medium"));
  const PuzzleData* failed = GM().ActivePuzzleData();
  const auto cell = FirstOpenCell();
  TapCell(cell.first, cell.second);
  for (int i = 0; i < 5; ++i) {
    TapNumber(WrongNumber(cell.first, cell.second));
    Click("EraseButton");
  }
  Frames(30);
  ASSERT_TRUE(game->Click("NEW GAME"));
  Frames(30);
  EXPECT_NE(GM().ActivePuzzleData(), failed);
  EXPECT_EQ(GM().ActivePuzzleData()->groupId, "medium");
  EXPECT_EQ(GM().ActivePuzzleData()->shiftAmount, 1) << "medium has one file: the second deal starts a new pass";
}

TEST_F(GameFlowTest, ClockRunsOnTheGameScreenOnly) {
  Start();
  const float t0 = Puzzle().elapsedTime;
  game->Advance(2.0);
  EXPECT_NEAR(Puzzle().elapsedTime - t0, 2.0f, 0.05f);
  // Under a popup it still runs; on another screen it stands.
  quorvel::PopupManager::Instance()->Show("settings");
  game->Advance(1.0);
  // Measured from the same start as before, so it is 2 seconds plus the 1 under the popup.
  EXPECT_NEAR(Puzzle().elapsedTime - t0, 3.0f, 0.05f);
  const float underPopup = Puzzle().elapsedTime;
  quorvel::PopupManager::Instance()->CloseActivePopup();
  Frames(30);  // its fade-out
  ASSERT_TRUE(Click("BackButton"));
  Frames(30);
  EXPECT_EQ(CurrentScreen(), "main");
  // Taken only after the main screen has arrived. The frames of the popup's fade and the screen
  // change still ran partly on the game screen, so this is later than the value under the popup.
  const float onMain = Puzzle().elapsedTime;
  EXPECT_GT(onMain, underPopup);
  game->Advance(3.0);
  // Compared as equal, without the tolerance used above: not even one frame may be added here.
  EXPECT_FLOAT_EQ(Puzzle().elapsedTime, onMain);
  // Continuing the game must not lift a pause that is already set, or the second that follows
  // would be counted.
  GM().IsPaused = true;
  GM().ContinueActiveGame();
  game->Advance(1.0);
  EXPECT_FLOAT_EQ(Puzzle().elapsedTime, onMain);
}

// The clock stops at its bound rather than run into times it cannot count (or save and read
// back): a puzzle left open that long still comes back.
TEST_F(GameFlowTest, TheClockStopsAtItsBoundAndThePuzzleStillComesBack) {
  Start();
  // Half a second is left and two are played, so without the bound the clock would end 1.5 seconds
  // past it.
  Puzzle().elapsedTime = kMaxElapsedSeconds - 0.5f;
  game->Advance(2.0);
  EXPECT_EQ(Puzzle().elapsedTime, kMaxElapsedSeconds);
  // Copied into a value of its own, because the saved JSON it is taken from is a temporary that
  // ends with this statement.
  const eng::Json cells = *Puzzle().Save().Get("savedCells");
  Restart();
  EXPECT_FALSE(logs->Contains("does not fit"));
  EXPECT_EQ(Puzzle().Save().Get("savedCells")->Dump(), cells.Dump());
  // Still exactly at the bound, although the clock had frames to run in after the restart.
  EXPECT_EQ(Puzzle().elapsedTime, kMaxElapsedSeconds);
}

TEST_F(GameFlowTest, OutOfHintsOpensThePopupAndTheAdvertGivesOne) {
  // Set before the scene starts, so the mode opens with an empty balance.
  startingHints = 0;
  Start(true);
  const auto cell = FirstOpenCell();
  TapCell(cell.first, cell.second);
  ASSERT_TRUE(Click("HintButton"));
  // Without a hint to pay with, the click must leave the cell as it was and only open the popup.
  EXPECT_EQ(Puzzle().GetCellType(cell.first, cell.second), CellType::Blank);
  ASSERT_EQ(OpenPopups(), std::vector<std::string>{"not_enough_hints"});
  EXPECT_EQ(eng::Find("HintButton")->FindChild("Badge")->FindChild("Count")->text()->text, "+");
  Frames(30);
  ASSERT_TRUE(game->Click("WATCH VIDEO"));
  Frames(5);
  EXPECT_TRUE(sdk::demo::FinishFullScreen()) << "no advert on screen";
  Frames(30);
  EXPECT_EQ(quorvel::CurrencyManager::Instance()->GetAmount("hints"), 1);
  EXPECT_EQ(eng::Find("HintButton")->FindChild("Badge")->FindChild("Count")->text()->text, "1");
  // The cell is not tapped again: the selection has to survive the popup and the advert for this
  // hint to land in it.
  ASSERT_TRUE(Click("HintButton"));
  EXPECT_EQ(Puzzle().GetCellType(cell.first, cell.second), CellType::Hint);
  EXPECT_EQ(quorvel::CurrencyManager::Instance()->GetAmount("hints"), 0);
}

TEST_F(GameFlowTest, APuzzleInProgressSurvivesLeavingAndARestart) {
  Start();
  GM().PlayNewGame(std::string("mini"));
  // This reference is good only until the restart below; from there on the puzzle is fetched
  // afresh through Puzzle().
  PuzzleData& p = Puzzle();
  ASSERT_EQ(p.boardSize, 6);
  // Notes of numbers still missing from the board (their buttons show).
  const int n1 = p.GetCorrectNumber(5, 0), n2 = p.GetCorrectNumber(5, 1);
  // Switches notes on for the next two numbers; the second click switches them off, so the number
  // after it is placed as an answer.
  Click("NotesButton");
  TapCell(5, 0);
  TapNumber(n1);
  TapNumber(n2);
  Click("NotesButton");
  TapCell(5, 1);
  TapNumber(WrongNumber(5, 1));
  TapCell(5, 2);
  Click("HintButton");
  game->Advance(1.5);
  // The snapshot is taken before leaving, as the state that both the file and the restored puzzle
  // are compared with.
  const eng::Json before = p.Save();
  // Back to the block game's menu: the scene's end saves.
  ASSERT_TRUE(Click("BackButton"));
  Frames(30);
  ASSERT_TRUE(Click("HomeButton"));
  Frames(5);
  // The file is read without stopping the application first, which shows that leaving the mode has
  // already written it.
  const auto file = eng::Json::Parse(ReadSaveFile());
  ASSERT_TRUE(file && file->Get("game_manager")->Has("activePuzzle"));
  const double savedTime = file->Get("game_manager")->Get("activePuzzle")->Get("elapsedTime")->AsDouble();
  EXPECT_NEAR(savedTime, before.Get("elapsedTime")->AsDouble(), 0.05) << "the clock stood on the main screen";
  Restart();
  ASSERT_NE(GM().ActivePuzzleData(), nullptr);
  const eng::Json after = Puzzle().Save();
  EXPECT_EQ(after.Get("savedCells")->Dump(), before.Get("savedCells")->Dump());
  EXPECT_EQ(after.Get("savedUndoStack")->Dump(), before.Get("savedUndoStack")->Dump());
  EXPECT_GE(Puzzle().elapsedTime, savedTime);
  // The restored clock runs on during the frames of the restart, so it may be ahead of the saved
  // time, but by less than a second.
  EXPECT_LT(Puzzle().elapsedTime, savedTime + 1.0);
  EXPECT_EQ(Puzzle().GetNotes(5, 0), (std::vector<int>{n1, n2}));
  EXPECT_EQ(Puzzle().GetCellType(5, 2), CellType::Hint);
  // The whole history is there: two undos take back the wrong number and the notes.
  TapCell(0, 0);
  // The order was note, note, wrong number, hint. The first undo reaches the wrong number, so the
  // hint is no step of its own, and each note then takes one undo. Another cell is selected, so
  // the undo follows the history and not the selection.
  Click("UndoButton");
  EXPECT_EQ(Puzzle().GetCellType(5, 1), CellType::Blank);
  Click("UndoButton");
  Click("UndoButton");
  EXPECT_TRUE(Puzzle().GetNotes(5, 0).empty());
}

TEST_F(GameFlowTest, ASavedPuzzleThatDoesNotFitIsSetAsideAndANewOneDealt) {
  Start();
  Stop();
  auto saved = eng::Json::Parse(ReadSaveFile());
  ASSERT_TRUE(saved && saved->Get("game_manager")->Has("activePuzzle"));
  // A board of 2 x 3 boxes with 81 cells: the sizes disagree.
  std::string text = ReadSaveFile();
  // The search text has 11 characters, and the replacement has the same length. It relies on the
  // file being written without spaces after the colon; otherwise the assertion below stops the
  // test.
  const size_t at = text.find("\"boxRows\":3");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 11, "\"boxRows\":2");
  WriteSaveFile(text);
  Start();
  EXPECT_TRUE(logs->Contains("[GameManager] The saved activePuzzle does not fit and is not used"));
  // The rejected save is kept beside the normal one, so the new deal does not destroy it.
  EXPECT_TRUE(std::filesystem::exists(SavePath() + ".corrupt"));
  ASSERT_NE(GM().ActivePuzzleData(), nullptr);
  EXPECT_EQ(GM().ActivePuzzleData()->boardSize, 9);
  EXPECT_EQ(CurrentScreen(), "game");
}

TEST_F(GameFlowTest, DumpShowsTheBoard) {
  Start();
  const auto cell = FirstOpenCell();
  TapCell(cell.first, cell.second);
  Click("NotesButton");
  const int note = Puzzle().GetCorrectNumber(cell.first, cell.second);
  TapNumber(note);
  const eng::Json d = *Dump().Get("sudoku");
  EXPECT_EQ(d.Get("group")->AsString(), "easy");
  EXPECT_EQ(d.Get("boxRows")->AsInt(), 3);
  EXPECT_EQ(d.Get("grid")->Size(), 9u);
  // A note is no answer: the grid still holds -1 for the cell and its type stays blank, while the
  // digit appears only in the notes.
  EXPECT_EQ(d.Get("grid")->At(cell.first).At(cell.second).AsInt(), -1);
  EXPECT_EQ(d.Get("types")->At(cell.first).At(cell.second).AsInt(), static_cast<int>(CellType::Blank));
  EXPECT_EQ(d.Get("notes")->At(cell.first).At(cell.second).Dump(), "[" + std::to_string(note) + "]");
  EXPECT_EQ(d.Get("selected")->Dump(), "[" + std::to_string(cell.first) + "," + std::to_string(cell.second) + "]");
  EXPECT_TRUE(d.Get("notesOn")->AsBool());
  EXPECT_EQ(d.Get("hints")->AsInt(), 3);
  EXPECT_EQ(d.Get("groups")->Size(), 3u);
  EXPECT_TRUE(d.Get("settings")->Get("showIncorrectNumbers")->AsBool());
  EXPECT_EQ(d.Get("theme")->AsInt(), 0);
  // Numbers that are already complete may have no button, so the count is checked as a range and
  // not as nine.
  EXPECT_GE(d.Get("buttons")->Size(), 1u);
  EXPECT_LE(d.Get("buttons")->Size(), 9u);
}

}  // namespace
}  // namespace sudoku_test
