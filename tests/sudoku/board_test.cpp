// The board in the real Sudoku scene, driven by taps: selection, placing, notes and their
// removal around a placed number, erase, undo groups, hints, mistakes, finished numbers and
// the rebuild on a setting or theme change.
#include <algorithm>

#include "platform/audio.h"
#include "sudoku/board/number_button.h"
#include "sudoku/board/puzzle_board_cell.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku/theme/theme_manager.h"
#include "sudoku_fixture.h"

namespace sudoku_test {
namespace {
using namespace quorvel::Sudoku;

class BoardTest : public SudokuModeTest {
 protected:
  void SetUp() override {
    SudokuModeTest::SetUp();
    Start();
    // The first easy file: row 0's last three cells are open.
    ASSERT_EQ(GM().ActivePuzzleData()->groupId, "easy");
  }
  PuzzleBoardCell& Cell(int r, int c) { return *Board().activeCells.at(r).at(c); }
  // The puzzle that has the first row's last three cells open (either easy file may be dealt).
  void UseRowZeroPuzzle() {
    if (Puzzle().GetCellType(0, 6) == CellType::Blank) return;
    GM().PlayNewGame(std::string("easy"));
    Frames(2);
    if (Puzzle().GetCellType(0, 6) != CellType::Blank) GM().PlayNewGame(std::string("easy"));
    Frames(2);
    ASSERT_EQ(Puzzle().GetCellType(0, 6), CellType::Blank);
  }
};

TEST_F(BoardTest, TapSelectsRowColumnBoxAndSameNumber) {
  EXPECT_EQ(Board().selectedCellRow, 0);  // a new board selects the top-left cell
  EXPECT_EQ(Board().selectedCellCol, 0);
  const int shown = Puzzle().GetNumber(4, 4);
  ASSERT_NE(shown, -1);
  TapCell(4, 4);
  EXPECT_EQ(Board().selectedCellRow, 4);
  EXPECT_EQ(Cell(4, 0).BackgroundState(), "secondary");  // row
  EXPECT_EQ(Cell(0, 4).BackgroundState(), "secondary");  // column
  EXPECT_EQ(Cell(3, 5).BackgroundState(), "secondary");  // box
  EXPECT_EQ(Cell(4, 4).BackgroundState(), "highlighted") << "a selected number is painted with the others";
  int highlighted = 0, showing = 0;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      showing += Puzzle().GetNumber(r, c) == shown;
      if (Cell(r, c).BackgroundState() == "highlighted") {
        ++highlighted;
        EXPECT_EQ(Puzzle().GetNumber(r, c), shown);
      }
    }
  EXPECT_EQ(highlighted, showing);
  EXPECT_EQ(Cell(0, 0).BackgroundState(), Puzzle().GetNumber(0, 0) == shown ? "highlighted" : "default");
}

TEST_F(BoardTest, PlacingRemovesTheNotesAroundAndOneUndoBringsThemBack) {
  UseRowZeroPuzzle();
  const int right = Puzzle().GetCorrectNumber(0, 6);
  // Notes of that number in two other open cells of the row, and of another number.
  ASSERT_TRUE(Click("NotesButton"));
  EXPECT_TRUE(Board().isNotesOn);
  TapCell(0, 7);
  TapNumber(right);
  TapNumber(right % 9 + 1);
  TapCell(0, 8);
  TapNumber(right);
  EXPECT_EQ(Cell(0, 7).ShownNotes().size(), 2u);
  ASSERT_TRUE(Click("NotesButton"));
  TapCell(0, 6);
  TapNumber(right);
  EXPECT_EQ(Puzzle().GetCellType(0, 6), CellType::Placed);
  EXPECT_EQ(Cell(0, 6).TextState(), "placed");
  EXPECT_EQ(Puzzle().GetNotes(0, 7), std::vector<int>{right % 9 + 1});
  EXPECT_TRUE(Puzzle().GetNotes(0, 8).empty());
  EXPECT_EQ(Cell(0, 8).ShownNotes(), std::vector<int>{});

  TapCell(3, 3);
  ASSERT_TRUE(Click("UndoButton"));
  EXPECT_EQ(Puzzle().GetCellType(0, 6), CellType::Blank);
  EXPECT_EQ(Cell(0, 7).ShownNotes().size(), 2u);
  EXPECT_EQ(Cell(0, 8).ShownNotes(), std::vector<int>{right});
  EXPECT_EQ(Board().selectedCellRow, 0) << "the first changed cell is selected";
  EXPECT_EQ(Board().selectedCellCol, 6);
}

TEST_F(BoardTest, NoteOnAPlacedNumberClearsItAndEraseKeepsGivens) {
  UseRowZeroPuzzle();
  const int wrong = WrongNumber(0, 6);
  TapCell(0, 6);
  TapNumber(wrong);
  ASSERT_EQ(Puzzle().GetCellType(0, 6), CellType::Incorrect);
  Click("NotesButton");
  const int note = Puzzle().GetCorrectNumber(0, 6);  // not yet all on the board: its button shows
  TapNumber(note);
  EXPECT_EQ(Puzzle().GetCellType(0, 6), CellType::Blank);
  EXPECT_EQ(Cell(0, 6).ShownNotes(), std::vector<int>{note});
  Click("UndoButton");
  EXPECT_EQ(Puzzle().GetNumber(0, 6), wrong);
  EXPECT_TRUE(Cell(0, 6).ShownNotes().empty());
  Click("EraseButton");
  EXPECT_EQ(Puzzle().GetCellType(0, 6), CellType::Blank);
  // Erasing a given changes nothing.
  TapCell(0, 0);
  const int given = Puzzle().GetNumber(0, 0);
  Click("EraseButton");
  EXPECT_EQ(Puzzle().GetNumber(0, 0), given);
  EXPECT_EQ(Cell(0, 0).TextState(), "clue");
}

TEST_F(BoardTest, HintPaysOneAndCannotBeUndone) {
  UseRowZeroPuzzle();
  TapCell(0, 7);
  TapNumber(WrongNumber(0, 7));
  const int before = quorvel::CurrencyManager::Instance()->GetAmount("hints");
  Click("HintButton");
  EXPECT_EQ(quorvel::CurrencyManager::Instance()->GetAmount("hints"), before - 1);
  EXPECT_EQ(Puzzle().GetCellType(0, 7), CellType::Hint);
  EXPECT_EQ(Cell(0, 7).TextState(), "hint");
  EXPECT_TRUE(Puzzle().undoStack.empty()) << "the wrong number's placement went with the hint";
  Click("UndoButton");
  EXPECT_EQ(Puzzle().GetCellType(0, 7), CellType::Hint);
  // A hint on a hint (or a given) pays nothing.
  Click("HintButton");
  EXPECT_EQ(quorvel::CurrencyManager::Instance()->GetAmount("hints"), before - 1);
  auto events = TakeEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "hint"), 1);
}

TEST_F(BoardTest, AHintClearsItsNumberFromTheNotesAroundItForGood) {
  UseRowZeroPuzzle();
  const int k = Puzzle().GetCorrectNumber(0, 7), other = Puzzle().GetCorrectNumber(0, 6);
  ASSERT_NE(k, other);
  Click("NotesButton");
  TapCell(0, 6);
  TapNumber(other);
  TapNumber(k);
  TapCell(0, 8);
  TapNumber(k);
  Click("NotesButton");
  TapCell(0, 7);
  Click("HintButton");
  ASSERT_EQ(Puzzle().GetCellType(0, 7), CellType::Hint);
  EXPECT_EQ(Puzzle().GetNotes(0, 6), std::vector<int>{other}) << "the hint's number left its row";
  EXPECT_TRUE(Puzzle().GetNotes(0, 8).empty());
  EXPECT_EQ(Cell(0, 6).ShownNotes(), std::vector<int>{other});
  EXPECT_TRUE(Cell(0, 8).ShownNotes().empty());
  // Undo takes back the other note; the cleared ones never return.
  Click("UndoButton");
  Click("UndoButton");
  Click("UndoButton");
  EXPECT_TRUE(Puzzle().GetNotes(0, 6).empty());
  EXPECT_TRUE(Puzzle().GetNotes(0, 8).empty());
  EXPECT_TRUE(Puzzle().undoStack.empty());
}

TEST_F(BoardTest, MistakesCountOnlyWhileShownAndTheFifthEndsTheGame) {
  UseRowZeroPuzzle();
  // With mistakes hidden a wrong number looks placed and counts nothing.
  GM().SetGameSetting("mistakes", false);
  TapCell(0, 6);
  TapNumber(WrongNumber(0, 6));
  EXPECT_EQ(GM().checkMistake, 0);
  EXPECT_EQ(Cell(0, 6).TextState(), "placed");
  GM().SetGameSetting("mistakes", true);
  EXPECT_EQ(Cell(0, 6).TextState(), "incorrect") << "the rebuild shows it as wrong now";
  // Four wrong entries, then the same number again (no change, no count).
  // Wrong numbers whose buttons still show: the solutions of the other open cells.
  const int w1 = Puzzle().GetCorrectNumber(0, 6), w2 = Puzzle().GetCorrectNumber(0, 8);
  ASSERT_NE(w1, w2);
  TapCell(0, 7);
  for (int i = 0; i < 4; ++i) TapNumber(i % 2 ? w2 : w1);
  EXPECT_EQ(GM().checkMistake, 4);
  TapNumber(w2);  // the number the cell already holds
  EXPECT_EQ(GM().checkMistake, 4);
  EXPECT_TRUE(OpenPopups().empty());
  TapCell(0, 8);
  TapNumber(w1);
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"game_over"});
  EXPECT_EQ(Puzzle().GetCellType(0, 8), CellType::Incorrect) << "the wrong number stays";
  // Behind the popup the label shows the count that ended the game, not a fresh one.
  Frames(2);
  EXPECT_EQ(GM().checkMistake, 5);
  EXPECT_EQ(eng::Find("Mistakes")->text()->text, "Mistake : 5/5");
  // Leaving the popup (the back key) keeps the puzzle, to go on with no mistakes.
  game->Key("back");
  Frames(30);
  EXPECT_TRUE(OpenPopups().empty());
  EXPECT_EQ(GM().checkMistake, 0);
}

TEST_F(BoardTest, UsedUpNumbersDimInTheirPlaceOnlyWhenEveryCellHoldsThemRightly) {
  UseRowZeroPuzzle();
  const int right = Puzzle().GetCorrectNumber(0, 6);
  NumberButton& button = *Board().numberButtons.at(right - 1);
  auto usable = [&](int k) { return Board().numberButtons.at(k - 1)->IsVisible(); };
  const eng::Vec3 place = button.object().Position();
  EXPECT_TRUE(usable(right));
  EXPECT_EQ(button.Remaining(), 1);
  EXPECT_EQ(button.countLabel->text()->text, "1");
  TapCell(0, 6);
  TapNumber(right);
  EXPECT_FALSE(usable(right));
  EXPECT_EQ(button.Remaining(), 0);
  // Dimmed where it was, not gone: the row keeps its gaps closed.
  EXPECT_EQ(button.object().Position(), place);
  EXPECT_GT(button.object().groupAlpha, 0.2f);
  EXPECT_LT(button.object().groupAlpha, 0.5f);
  // A used-up button takes no tap: the selected empty cell stays empty.
  TapCell(0, 7);
  TapNumber(right);
  EXPECT_EQ(Puzzle().GetNumber(0, 7), -1);
  TapCell(0, 6);
  Click("EraseButton");
  EXPECT_TRUE(usable(right));
  EXPECT_EQ(button.object().groupAlpha, 1.0f);
  // A wrong copy of a number does not use it up: a cell still waits for the right one.
  const int other = Puzzle().GetCorrectNumber(0, 7);
  TapCell(0, 6);
  TapNumber(other);
  EXPECT_TRUE(usable(other));
  EXPECT_EQ(Board().numberButtons.at(other - 1)->Remaining(), 1);
  Click("UndoButton");
  EXPECT_TRUE(usable(other));
  // Switched off: nothing dims, the counts still show.
  GM().SetGameSetting("numbers", false);
  TapCell(0, 6);
  TapNumber(right);
  EXPECT_TRUE(usable(right));
  EXPECT_EQ(Board().numberButtons.at(right - 1)->countLabel->text()->text, "0");
}

TEST_F(BoardTest, SettingAndThemeChangesRebuildTheBoard) {
  TapCell(5, 5);
  const int setups = Board().SetupCount();
  GM().SetGameSetting("notes", false);
  EXPECT_EQ(Board().SetupCount(), setups + 1);
  EXPECT_EQ(Board().selectedCellRow, 0);
  GM().SetGameSetting("nonsense", true);  // unknown keys change nothing but still rebuild
  EXPECT_EQ(Board().SetupCount(), setups + 2);
  EXPECT_FALSE(GM().removeNumbersFromNotes);

  ThemeManager* tm = ThemeManager::Instance();
  const eng::Color before = Cell(4, 4).cellBackground->sprite()->tint;
  tm->SetActiveTheme(1);
  Frames(1);
  EXPECT_EQ(Board().SetupCount(), setups + 3);
  EXPECT_NE(Cell(4, 4).cellBackground->sprite()->tint, before);
  EXPECT_EQ(Cell(4, 4).cellBackground->sprite()->tint, tm->ItemColor("cell_default"));
  tm->SetActiveTheme(1);  // already active: nothing
  EXPECT_EQ(Board().SetupCount(), setups + 3);
}

TEST_F(BoardTest, NotesSwitchedOffStopRemovalButKeepPlacedNotes) {
  UseRowZeroPuzzle();
  const int right = Puzzle().GetCorrectNumber(0, 6);
  Click("NotesButton");
  TapCell(0, 8);
  TapNumber(right);
  Click("NotesButton");
  GM().SetGameSetting("notes", false);
  EXPECT_EQ(Puzzle().GetNotes(0, 8), std::vector<int>{right});
  TapCell(0, 6);
  TapNumber(right);
  EXPECT_EQ(Puzzle().GetNotes(0, 8), std::vector<int>{right});
}

// Each action plays its sound by id, and the ids reach clips that exist (a missing clip would
// leave the mode silent).
TEST_F(BoardTest, ActionsPlayTheirSounds) {
  UseRowZeroPuzzle();
  auto heard = [] {
    std::vector<std::string> names;
    for (const auto& p : eng::audio::TakePlayed()) names.push_back(p.name);
    return names;
  };
  auto has = [](const std::vector<std::string>& v, const char* clip) {
    return std::find(v.begin(), v.end(), std::string("Sounds/") + clip) != v.end();
  };
  TapCell(0, 6);
  heard();
  TapNumber(WrongNumber(0, 6));
  EXPECT_TRUE(has(heard(), "number-incorrect"));
  Click("EraseButton");
  EXPECT_TRUE(has(heard(), "erased"));
  TapNumber(Puzzle().GetCorrectNumber(0, 6));
  EXPECT_TRUE(has(heard(), "number-placed"));
  Click("NotesButton");
  EXPECT_TRUE(has(heard(), "note"));
  TapCell(0, 7);
  Click("HintButton");
  EXPECT_TRUE(has(heard(), "hint-placed"));
  EXPECT_FALSE(logs->Contains("was not found")) << "every sound of the mode has its clip";
}

TEST_F(BoardTest, GivenCellsAndOutOfRangeNumbersAreIgnored) {
  TapCell(1, 1);
  ASSERT_EQ(Puzzle().GetCellType(1, 1), CellType::Clue);
  const size_t groups = Puzzle().undoStack.size();
  TapNumber(1);
  Board().SetNumber(10);
  EXPECT_TRUE(
      logs->Contains("[PuzzleBoard] SetNumber(int number) : The given number is out of bounds for the board, number: "
                     "10, bounds:[1,9]"));
  EXPECT_EQ(Puzzle().undoStack.size(), groups);
  Click("UndoButton");  // nothing to undo: nothing happens
  EXPECT_EQ(Board().selectedCellRow, 1);
}

}  // namespace
}  // namespace sudoku_test
