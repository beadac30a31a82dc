// The puzzle model on its own: reading files and saves, the digit shift, cell types, the
// change operations with their undo groups, hints and the board check.
#include "sudoku/puzzle/puzzle_data.h"

#include <gtest/gtest.h>

#include "puzzle_fixtures.h"

namespace {
using namespace quorvel::Sudoku;
using sudoku_test::AllOpen;
using sudoku_test::NineByNine;
using sudoku_test::PuzzleText;
using Cells = std::vector<std::pair<int, int>>;

// EXPECT_TRUE only records a failure and lets the test run on, so a refused text must still yield
// a puzzle: the all-open 3x3 stand-by is returned instead of dereferencing an empty result. The
// test is already marked failed by then, with the reader's reason printed.
PuzzleData Load(const std::string& text, int shift = 0) {
  std::string why;
  auto p = PuzzleData::FromFile(text, shift, "easy", &why);
  EXPECT_TRUE(p) << why;
  return p ? *p : *PuzzleData::FromFile(AllOpen(3, 3), 0, "easy");
}

TEST(PuzzleFileTest, ReadsSeedBoxesGivensAndValues) {
  // The example opening: seed 17, 3x3 boxes, a given 4 then an open 0 (white space tolerated).
  std::string text = "17, 3 ,3";
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      // Only the first cell carries the t mark; the other 80 are open. The loose spaces around the
      // box sizes and the open values must not change what is read.
      const int v = sudoku_test::SolvedValue(r, c, 3, 3);
      text += (r == 0 && c == 0) ? ",t" + std::to_string(v) : ", " + std::to_string(v) + " ";
    }
  text += ",99,extra";  // fields beyond the last cell are ignored
  PuzzleData p = Load(text);
  EXPECT_EQ(p.seed, 17);
  EXPECT_EQ(p.boardSize, 9);
  // Both grids hold the file's own values, before the digit shift, so a given 0 is stored as 0. In
  // defaultState, -1 means open, which is why 0 cannot be used for that.
  EXPECT_EQ(p.defaultState[0][0], 0);
  EXPECT_EQ(p.defaultState[0][1], -1);
  EXPECT_EQ(p.solvedState[0][1], 1);
  EXPECT_EQ(p.GetCellType(0, 0), CellType::Clue);
  EXPECT_EQ(p.GetCellType(0, 1), CellType::Blank);
  EXPECT_TRUE(p.undoStack.empty());
  EXPECT_EQ(p.elapsedTime, 0);
}

// Each case must be refused and must also fill in the reason. Most texts start from an accepted
// puzzle and damage one spot, so that the refusal can be tied to that spot.
TEST(PuzzleFileTest, MalformedFilesAreRefusedWithAReason) {
  const std::string good = NineByNine();
  std::string swapped = good;  // two different values in one row: not a solved grid
  {
    PuzzleData p = Load(good);
    std::string t = "17,3,3";
    // Writes the value of (0, 1) at (0, 0) as well, so row 0 holds it twice and lacks its own
    // first value. The header, the cell count and the range stay valid, which leaves the
    // solved-grid check to refuse it.
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c)
        t += "," + std::to_string(r == 0 && c == 0 ? p.solvedState[0][1] : p.solvedState[r][c]);
    swapped = t;
  }
  // Cell cases splice a bad first cell into the good text: "17,3,3," is seven characters, so the
  // search from 7 finds the comma after the first cell, and the rest of the grid follows
  // unchanged. "too few cells" cuts at the last comma and so drops exactly one cell.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"two fields", "1,3"},
      {"box not a number", "1,x,3," + std::string(200, '0')},
      {"too few cells", good.substr(0, good.rfind(','))},
      {"cell not a number", "17,3,3,5a" + good.substr(good.find(',', 7))},
      {"t not first", "17,3,3, t0" + good.substr(good.find(',', 7))},
      {"negative value", "17,3,3,-9" + good.substr(good.find(',', 7))},
      {"zero box", "17,0,3,1,2,3"},
      {"box too large", "17,5,4," + std::string(10, '1')},
      {"value beyond 32 bits", "17,3,3,99999999999" + good.substr(good.find(',', 7))},
      {"not a solved grid", swapped},
      {"every cell given", PuzzleText(3, 3, [](int, int) { return true; })},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(PuzzleData::FromFile(c.text, 0, "easy", &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
}

// On a nine-wide board the shown digit is (value + shift) % 9 + 1. Shift 2 with value 8 gives 10 %
// 9 + 1 = 2, and shift 11 with value 3 gives 14 % 9 + 1 = 6, so shifts larger than the board wrap
// too.
TEST(PuzzleFileTest, DigitShiftRelabelsFileValues) {
  const struct {
    int shift, value, shown;
  } cases[] = {{0, 0, 1}, {0, 8, 9}, {2, 8, 2}, {1, 8, 1}, {0, 9, 1}, {11, 3, 6}};
  for (const auto& c : cases) {
    PuzzleData p = Load(NineByNine(), c.shift);
    EXPECT_EQ(p.GetBoardNumber(c.value), c.shown) << "shift " << c.shift << " value " << c.value;
  }
  // Both value ranges in files name every digit once: 1..9 reads like 0..8 moved by one.
  PuzzleData p = Load(NineByNine(), 0);
  // A given's shown number and an open cell's correct number must both pass through the same
  // relabelling, or a right answer would not match the givens around it.
  EXPECT_EQ(p.GetNumber(1, 0), p.GetBoardNumber(p.solvedState[1][0]));
  EXPECT_EQ(p.GetCorrectNumber(0, 8), p.GetBoardNumber(p.solvedState[0][8]));
}

TEST(PuzzleDataTest, CellTypesFollowTheirTests) {
  PuzzleData p = Load(NineByNine());
  // right % 9 + 1 is the next digit, with 9 going to 1, so it stays in 1..9 and can never equal
  // right.
  const int right = p.GetCorrectNumber(0, 6), wrong = right % 9 + 1;
  EXPECT_TRUE(p.SetPlacedNumber(0, 6, right));
  // The digit that is wrong at (0, 6) may be the right one at (0, 7). In that case it steps on
  // once more, so the cell is sure to be Incorrect.
  EXPECT_TRUE(p.SetPlacedNumber(0, 7, wrong == p.GetCorrectNumber(0, 7) ? wrong % 9 + 1 : wrong));
  p.ShowHint(0, 8);
  EXPECT_EQ(p.GetCellType(0, 0), CellType::Clue);
  EXPECT_EQ(p.GetCellType(0, 6), CellType::Placed);
  EXPECT_EQ(p.GetCellType(0, 7), CellType::Incorrect);
  EXPECT_EQ(p.GetCellType(0, 8), CellType::Hint);
  EXPECT_EQ(p.GetNumber(0, 8), p.GetCorrectNumber(0, 8));
  EXPECT_FALSE(p.SetPlacedNumber(0, 0, 5)) << "a given keeps its number";
  EXPECT_FALSE(p.SetPlacedNumber(0, 6, right)) << "the same number changes nothing";
  // Rows run 0..8 and digits 1..9 here, so row 9 and digit 10 are each one past the end. They are
  // refused with false, and asking for the type of a cell outside the board answers Blank.
  EXPECT_FALSE(p.SetPlacedNumber(9, 0, 1));
  EXPECT_FALSE(p.SetPlacedNumber(0, 6, 10));
  EXPECT_EQ(p.GetCellType(-1, 4), CellType::Blank);
}

// A NumberChanged item stores the number the cell held before, here -1 for none, while a
// NoteToggled item stores the note itself, since toggling it again reverses it.
TEST(PuzzleDataTest, PlacingOverNotesUndoesToTheNotes) {
  PuzzleData p = Load(NineByNine());
  p.BeginUndo();
  p.ToggleNote(0, 6, 1);
  p.ToggleNote(0, 6, 2);
  p.EndUndo();
  p.BeginUndo();
  EXPECT_TRUE(p.SetPlacedNumber(0, 6, 4));
  p.EndUndo();
  // The note removal (last note first) and the number, in one group.
  const UndoGroup expected{{UndoItem::Action::NoteToggled, 0, 6, 2},
                           {UndoItem::Action::NoteToggled, 0, 6, 1},
                           {UndoItem::Action::NumberChanged, 0, 6, -1}};
  ASSERT_EQ(p.undoStack.size(), 2u);
  EXPECT_EQ(p.undoStack.back(), expected);
  EXPECT_TRUE(p.GetNotes(0, 6).empty());
  Cells changed;
  EXPECT_TRUE(p.UndoLastMove(changed));
  EXPECT_EQ(p.GetCellType(0, 6), CellType::Blank);
  // The notes were entered as 1, 2 but were removed as 2, 1. Replaying the group from its front
  // toggles 2 on first and then 1, so the same notes return in the other order.
  EXPECT_EQ(p.GetNotes(0, 6), (std::vector<int>{2, 1}));
  // Three items touched the cell, yet it is listed once. The list is replaced by each undo, so a
  // call with nothing left to undo also empties it.
  EXPECT_EQ(changed, (Cells{{0, 6}}));
  EXPECT_TRUE(p.UndoLastMove(changed));
  EXPECT_TRUE(p.GetNotes(0, 6).empty());
  EXPECT_FALSE(p.UndoLastMove(changed));
  EXPECT_TRUE(changed.empty());
}

TEST(PuzzleDataTest, NoteOnAWrongNumberClearsItAndOneUndoRestoresIt) {
  PuzzleData p = Load(NineByNine());
  const int wrong = p.GetCorrectNumber(0, 6) % 9 + 1;
  p.BeginUndo();
  p.SetPlacedNumber(0, 6, wrong);
  p.EndUndo();
  // A second group keeps the placement apart from the note. The toggle clears the number and adds
  // the note within this one group, so one undo brings back the wrong number and not an empty
  // cell.
  p.BeginUndo();
  EXPECT_TRUE(p.ToggleNote(0, 6, 3));
  p.EndUndo();
  EXPECT_EQ(p.GetCellType(0, 6), CellType::Blank);
  EXPECT_EQ(p.GetNotes(0, 6), std::vector<int>{3});
  Cells changed;
  p.UndoLastMove(changed);
  EXPECT_EQ(p.GetNumber(0, 6), wrong);
  EXPECT_TRUE(p.GetNotes(0, 6).empty());
  // Toggling a present note removes it and reports false; clues and hints take no notes.
  p.BeginUndo();
  p.ToggleNote(0, 7, 5);
  EXPECT_FALSE(p.ToggleNote(0, 7, 5));
  EXPECT_FALSE(p.ToggleNote(0, 0, 5));
  p.EndUndo();
  EXPECT_TRUE(p.GetNotes(0, 7).empty());
}

TEST(PuzzleDataTest, EraseKeepsGivensAndHintsAndRemovesNotesOnly) {
  PuzzleData p = Load(NineByNine());
  p.ShowHint(0, 8);
  p.BeginUndo();
  p.ToggleNote(0, 6, 7);
  // There is no number at (0, 6), so this call takes away its note. The next two calls meet a hint
  // and a given and must leave both alone.
  p.RemoveNumbers(0, 6);
  p.RemoveNumbers(0, 8);
  p.RemoveNumbers(0, 0);
  p.EndUndo();
  EXPECT_TRUE(p.GetNotes(0, 6).empty());
  EXPECT_EQ(p.GetCellType(0, 8), CellType::Hint);
  EXPECT_EQ(p.GetCellType(0, 0), CellType::Clue);
  // RemoveNote is for open cells only and records only what it removed.
  p.BeginUndo();
  p.ToggleNote(0, 7, 4);
  p.EndUndo();
  // Counted after the note's own group is closed, so the next group adds exactly one. Of its three
  // calls only the one that finds its note records an item, hence a group of size 1.
  const size_t groups = p.undoStack.size();
  p.BeginUndo();
  EXPECT_FALSE(p.RemoveNote(0, 7, 5));
  EXPECT_TRUE(p.RemoveNote(0, 7, 4));
  EXPECT_FALSE(p.RemoveNote(0, 0, 4));
  p.EndUndo();
  EXPECT_EQ(p.undoStack.size(), groups + 1);
  EXPECT_EQ(p.undoStack.back().size(), 1u);
}

// A hint is final: it strips its cell's items from every undo group and drops groups left empty.
// Otherwise a later undo could write an old number or note over the hint.
TEST(PuzzleDataTest, HintErasesTheCellsHistoryAndEmptyGroups) {
  PuzzleData p = Load(NineByNine());
  p.BeginUndo();  // only the hinted cell: the whole group goes
  p.SetPlacedNumber(0, 6, 1);
  p.ToggleNote(0, 6, 2);
  p.EndUndo();
  p.BeginUndo();  // two cells: the other cell's item stays
  p.ToggleNote(0, 6, 5);
  p.ToggleNote(0, 7, 5);
  p.EndUndo();
  p.ShowHint(0, 6);
  ASSERT_EQ(p.undoStack.size(), 1u);
  EXPECT_EQ(p.undoStack[0], (UndoGroup{{UndoItem::Action::NoteToggled, 0, 7, 5}}));
  EXPECT_EQ(p.GetCellType(0, 6), CellType::Hint);
  EXPECT_TRUE(p.GetNotes(0, 6).empty());
  Cells changed;
  EXPECT_TRUE(p.UndoLastMove(changed));
  EXPECT_EQ(changed, (Cells{{0, 7}}));
  // The hint adds no undo item of its own, so once the other cell's note is undone the stack is
  // empty and the hint stays.
  EXPECT_FALSE(p.UndoLastMove(changed));
  EXPECT_EQ(p.GetCellType(0, 6), CellType::Hint);
  p.ShowHint(0, 6);  // a second hint on a hint cell and one on a given change nothing
  p.ShowHint(0, 0);
  EXPECT_EQ(p.GetCellType(0, 0), CellType::Clue);
}

// Slot k - 1 of the counts holds how often digit k is shown, whether given, placed or hinted. The
// result is true only when the board is full and right.
TEST(PuzzleDataTest, CheckBoardCountsEveryShownNumber) {
  PuzzleData p = Load(NineByNine());
  std::vector<int> counts;
  EXPECT_FALSE(p.CheckBoard(counts));
  ASSERT_EQ(counts.size(), 9u);
  int total = 0;
  for (int k : counts) total += k;
  EXPECT_EQ(total, 78);  // the givens
  // Full board with one wrong number: not complete, and the wrong number is counted.
  const int wrong = p.GetCorrectNumber(0, 8) % 9 + 1;
  p.SetPlacedNumber(0, 6, p.GetCorrectNumber(0, 6));
  p.ShowHint(0, 7);
  p.SetPlacedNumber(0, 8, wrong);
  EXPECT_FALSE(p.CheckBoard(counts));
  // The other 80 cells are correct and already show this digit nine times, because (0, 8) is not
  // one of its places. The misplaced one makes ten.
  EXPECT_EQ(counts[wrong - 1], 10);
  p.SetPlacedNumber(0, 8, p.GetCorrectNumber(0, 8));
  EXPECT_TRUE(p.CheckBoard(counts));
  for (int k : counts) EXPECT_EQ(k, 9);
}

// With no givens, all 36 cells are filled by placing. The shift wraps at the board size, so each
// digit from 1 to 6 must come out six times.
TEST(PuzzleDataTest, SixBySixUsesTwoByThreeBoxes) {
  PuzzleData p = Load(AllOpen(2, 3), 1);
  EXPECT_EQ(p.boardSize, 6);
  std::vector<int> counts;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) p.SetPlacedNumber(r, c, p.GetCorrectNumber(r, c));
  EXPECT_TRUE(p.CheckBoard(counts));
  EXPECT_EQ(counts, std::vector<int>(6, 6));
}

TEST(PuzzleSaveTest, RoundTripKeepsEverything) {
  // The listed cells are open, which the notes at (4, 4) and the hint at (5, 5) depend on: a given
  // would ignore both.
  PuzzleData p = Load(NineByNine({{4, 4}, {5, 5}}), 2);
  p.elapsedTime = 123.5f;
  p.BeginUndo();
  p.ToggleNote(4, 4, 3);
  p.ToggleNote(4, 4, 1);
  p.EndUndo();
  p.BeginUndo();
  p.SetPlacedNumber(0, 6, 2);
  p.EndUndo();
  p.ShowHint(5, 5);
  const eng::Json saved = p.Save();
  // Members in their written order.
  std::vector<std::string> keys;
  for (const auto& [k, v] : saved.AsObject()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"seed", "boxRows", "boxCols", "shiftAmount", "elapsedTime", "defaultState",
                                            "solvedState", "groupId", "savedCells", "savedUndoStack"}));
  std::vector<std::string> cellKeys;
  for (const auto& [k, v] : saved.Get("savedCells")->At(0).AsObject()) cellKeys.push_back(k);
  EXPECT_EQ(cellKeys, (std::vector<std::string>{"defaultState", "solvedState", "placedNumber", "isHint", "notes"}));

  // Goes through text and back, so the writer and the parser are tested along with the puzzle.
  // Notes must keep their entered order 3, 1 and not be sorted, and 123.5 is exact in a float, so
  // plain equality holds.
  auto back = PuzzleData::FromSave(*eng::Json::Parse(saved.Dump()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->cellDatas, p.cellDatas);
  EXPECT_EQ(back->undoStack, p.undoStack);
  EXPECT_EQ(back->GetNotes(4, 4), (std::vector<int>{3, 1}));
  EXPECT_EQ(back->elapsedTime, 123.5f);
  EXPECT_EQ(back->shiftAmount, 2);
  EXPECT_EQ(back->groupId, "easy");
  EXPECT_EQ(back->GetCellType(5, 5), CellType::Hint);
  EXPECT_FALSE(back->logUndos);
}

TEST(PuzzleSaveTest, SavesThatDoNotFitAreRefused) {
  const eng::Json good = Load(NineByNine()).Save();
  // Edits a copy, so each case differs from the good save only by its own change.
  auto with = [&](const std::function<void(eng::Json&)>& edit) {
    eng::Json j = good;
    edit(j);
    return j;
  };
  auto cells = [](eng::Json& j) -> eng::Json::Array& {
    return const_cast<eng::Json::Array&>(j.Get("savedCells")->AsArray());
  };
  // Box rows 2 by columns 3 would mean a 6x6 board against 81 saved cells. At 1e9 seconds
  // neighbouring floats lie 64 apart, so adding a frame's time would round away and the clock
  // would stand still.
  const struct {
    const char* name;
    eng::Json node;
  } cases[] = {
      {"not an object", eng::Json(5)},
      {"box rows disagree with the cells", with([](eng::Json& j) { j.Set("boxRows", 2); })},
      {"box too large", with([](eng::Json& j) { j.Set("boxRows", 40); })},
      {"cells too few", with([&](eng::Json& j) { cells(j).pop_back(); })},
      {"placed out of range", with([&](eng::Json& j) { cells(j)[6].Set("placedNumber", 10); })},
      {"note out of range", with([&](eng::Json& j) { cells(j)[6].Set("notes", eng::Json::Array{eng::Json(0)}); })},
      {"note repeated", with([&](eng::Json& j) {
         cells(j)[6].Set("notes", eng::Json::Array{eng::Json(2), eng::Json(2)});
       })},
      {"given differs from solution", with([&](eng::Json& j) { cells(j)[0].Set("defaultState", 5); })},
      {"hint without number", with([&](eng::Json& j) { cells(j)[6].Set("isHint", true); })},
      {"cell missing a member", with([&](eng::Json& j) { cells(j)[3] = eng::Json::MakeObject(); })},
      {"negative time", with([](eng::Json& j) { j.Set("elapsedTime", -1.0); })},
      {"time not a number", with([](eng::Json& j) { j.Set("elapsedTime", "soon"); })},
      // Beyond where a float clock still moves on by a frame's time.
      {"time of 1e9 seconds", with([](eng::Json& j) { j.Set("elapsedTime", 1e9); })},
      {"every cell given", with([&](eng::Json& j) {
         // Copies each solution value into the given, so every given agrees with its solution and
         // the only thing left to refuse is that no cell is open.
         for (eng::Json& cell : cells(j)) cell.Set("defaultState", cell.Get("solvedState")->AsInt());
       })},
      {"undo row outside", with([](eng::Json& j) {
         eng::Json item = eng::Json::MakeObject();
         item.Set("action", 1), item.Set("row", 9), item.Set("col", 0), item.Set("number", 1);
         // The stack is a list of groups and each group a list of items, hence the double array.
         // With the nesting right, row 9 is what fails.
         j.Set("savedUndoStack", eng::Json::Array{eng::Json::Array{item}});
       })},
      {"undo action unknown", with([](eng::Json& j) {
         eng::Json item = eng::Json::MakeObject();
         item.Set("action", 2), item.Set("row", 0), item.Set("col", 0), item.Set("number", 1);
         j.Set("savedUndoStack", eng::Json::Array{eng::Json::Array{item}});
       })},
      {"undo group not a list", with([](eng::Json& j) { j.Set("savedUndoStack", eng::Json::Array{eng::Json(3)}); })},
      {"no group id", with([](eng::Json& j) { j.Set("groupId", 4); })},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(PuzzleData::FromSave(c.node, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
  // The unedited save must load, or the refusals above would prove nothing about their edits.
  EXPECT_TRUE(PuzzleData::FromSave(good));
}

// Each input goes to both readers, whichever format it is in, and neither may crash on it. The
// explicit length 6 keeps the bytes after the leading zero, where a plain C string would end.
TEST(PuzzleFuzzEntryTest, TakesAnyBytes) {
  const std::string inputs[] = {
      NineByNine(),      AllOpen(2, 3), "", "1,1,1,t0", std::string("\0\xff,3,3", 6), Load(NineByNine()).Save().Dump(),
      "{\"boxRows\":3}", "[[[[[["};
  int accepted = 0;
  for (const std::string& s : inputs) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    accepted += FuzzPuzzleFile(bytes, s.size()) + FuzzActivePuzzle(bytes, s.size());
  }
  // Each text is accepted by one reader at most: the two puzzle files by the file reader, the
  // saved one by the save reader. The other 13 of the 16 calls must refuse.
  EXPECT_EQ(accepted, 3);  // the two files and the saved puzzle
}

}  // namespace
