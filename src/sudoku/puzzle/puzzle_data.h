#pragma once
// One Sudoku puzzle being played: its solution, its given cells, what the player placed and
// noted, the hints taken, the time spent and the undo history grouped by player action.
//
// Values read from a puzzle file (`defaultState`, `solvedState`) keep the file's form; the
// player sees them through the digit shift (GetBoardNumber) and everything the player places
// or notes is stored as shown numbers (1 .. boardSize). Row 0 is the top row.
//
// A PuzzleData is only ever made by the two readers below, which refuse text that does not
// describe a playable board, so every method can index its matrices without further checks
// once a row and column are inside the board. Main thread only; knows nothing of the screen.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json.h"

namespace quorvel::Sudoku {

enum class CellType { Clue = 0, Blank = 1, Placed = 2, Hint = 3, Incorrect = 4 };

struct CellData {
  int placedNumber = -1;  // shown number put there by the player or a hint, -1 none
  bool isHint = false;
  std::vector<int> notes;  // shown numbers, in the order they were added
  bool operator==(const CellData&) const = default;
};

struct UndoItem {
  enum class Action { NumberChanged = 0, NoteToggled = 1 };
  Action action = Action::NumberChanged;
  int row = 0, col = 0;
  int number = -1;  // NumberChanged: placedNumber before the change; NoteToggled: the note
  bool operator==(const UndoItem&) const = default;
};

using Matrix = std::vector<std::vector<int>>;
using UndoGroup = std::vector<UndoItem>;

// Largest board the game draws; larger files are refused as unplayable.
inline constexpr int kMaxBoardSize = 16;
// The longest a puzzle's clock runs (27 h 46 min 40 s, as the block game's clock): the time is
// a float summed frame by frame, and this far it still moves on by every frame's time. The
// clock stops there in play, and a saved time beyond it was not written by the game.
inline constexpr float kMaxElapsedSeconds = 100000.0f;

class PuzzleData {
 public:
  // From a puzzle file's text: "seed,boxRows,boxCols," then boardSize x boardSize cell
  // fields, a leading "t" marking a given. Nothing (and the reason) when the text cannot be
  // played: too few fields, a field that is not a non-negative integer, a box shape outside
  // 1 .. kMaxBoardSize cells a side, a solution that is not a solved grid, or no open cell
  // (a puzzle that is complete as soon as it is dealt).
  static std::optional<PuzzleData> FromFile(const std::string& text, int shiftAmount, const std::string& groupId,
                                            std::string* error = nullptr);
  // From the saved "activePuzzle" object. Nothing (and the reason) when it does not fit:
  // sizes that disagree, values out of range (the time beyond kMaxElapsedSeconds), cell or
  // undo lists of the wrong shape, no open cell.
  static std::optional<PuzzleData> FromSave(const eng::Json& node, std::string* error = nullptr);

  // The saved form, members in their written order.
  eng::Json Save() const;

  // --- queries (row and column outside the board: Blank / -1 / empty)
  CellType GetCellType(int row, int col) const;
  int GetBoardNumber(int value) const;
  int GetNumber(int row, int col) const;
  int GetCorrectNumber(int row, int col) const;
  std::vector<int> GetNotes(int row, int col) const;
  // Complete when no cell is Blank or Incorrect; counts[k-1] = cells showing k.
  bool CheckBoard(std::vector<int>& numberCounts) const;
  bool Contains(int row, int col) const { return row >= 0 && col >= 0 && row < boardSize && col < boardSize; }

  // --- changes; each records undo items only between BeginUndo and EndUndo
  bool SetPlacedNumber(int row, int col, int number);
  void RemoveAllNotes(int row, int col);
  bool ToggleNote(int row, int col, int number);
  bool RemoveNote(int row, int col, int number);
  // RemoveNote that cannot be undone (the notes a hint clears): nothing is recorded, and every
  // earlier toggle of that note in that cell leaves the history (groups left empty go), so no
  // undo brings the note back.
  bool RemoveNoteForGood(int row, int col, int number);
  void RemoveNumbers(int row, int col);
  void ShowHint(int row, int col);
  void AddUndoItem(UndoItem::Action action, int row, int col, int number);
  void BeginUndo();
  void EndUndo();
  // Takes back the last group; changedCells lists each touched cell once, first touched first.
  bool UndoLastMove(std::vector<std::pair<int, int>>& changedCells);

  int32_t seed = 0;
  int boxRows = 0, boxCols = 0, boardSize = 0;
  int shiftAmount = 0;
  float elapsedTime = 0;
  std::string groupId;
  Matrix defaultState;  // file value of a given cell, -1 for an open cell
  Matrix solvedState;   // file value of every cell
  std::vector<std::vector<CellData>> cellDatas;
  std::vector<UndoGroup> undoStack;  // oldest first
  bool logUndos = false;             // not saved

 private:
  PuzzleData() = default;
  bool ValidNumber(int number) const { return number >= 1 && number <= boardSize; }
  void Allocate();
};

// Entry points for fuzzing: whatever the bytes, they return without crashing; 1 when the bytes
// were accepted (and the result then survived a round of play, saving and reading back).
int FuzzPuzzleFile(const uint8_t* data, size_t size);
int FuzzActivePuzzle(const uint8_t* data, size_t size);

}  // namespace quorvel::Sudoku
