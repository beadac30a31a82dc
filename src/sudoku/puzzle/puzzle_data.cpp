/*
 * Builds a puzzle from file text or saved JSON, reports what each cell shows, applies the player's
 * changes and writes the state back as JSON. Both readers check the box shape, size the matrices
 * through Allocate, fill them, then refuse an unsolved or fully given grid. The matrices keep file
 * values while placed numbers and notes are shown numbers, so GetBoardNumber stands between the
 * two. Changes between BeginUndo and EndUndo are logged as one group, which UndoLastMove replays
 * through the same methods with logging off.
 */
#include "sudoku/puzzle/puzzle_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace quorvel::Sudoku {
namespace {

using Action = UndoItem::Action;

std::string Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// A whole field as a 32-bit integer (white space around it allowed), or nothing.
std::optional<int64_t> ReadInt(std::string_view field) {
  const std::string t = Trim(field);
  if (t.empty()) return std::nullopt;
  int64_t v = 0;
  const char* first = t.data();
  if (*first == '+') ++first;  // "+5" reads as 5, as a number parser would take it
  // Parsing into 64 bits lets 3000000000 be read in full and then refused by the range check
  // below. The parse must also reach the end of the text, so "12x" is refused, not read as 12.
  const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return v;
}

// Gives one field more than there are separators: "a,,b" yields three, the middle one empty. The
// fields are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Every row, column and box of the solution holds each digit once (values taken modulo n).
bool IsSolvedGrid(const Matrix& solved, int boxRows, int boxCols) {
  const int n = boxRows * boxCols;
  for (int k = 0; k < n; ++k) {
    std::vector<char> row(n, 0), col(n, 0), box(n, 0);
    for (int i = 0; i < n; ++i) {
      // The remainders serve as indices, so a negative value would reach outside the vectors; both
      // readers refuse negative solution values first. The modulo lets a 9x9 file number its
      // digits 0 to 8 or 1 to 9.
      const int rv = solved[k][i] % n, cv = solved[i][k] % n;
      // Box k: boxRows boxes stand side by side in each band of boxRows rows.
      const int br = (k / boxRows) * boxRows + i / boxCols, bc = (k % boxRows) * boxCols + i % boxCols;
      // With boxRows 2 and boxCols 3, box 3 covers rows 2 to 3 and columns 3 to 5: br is 2 + i / 3
      // and bc is 3 + i % 3.
      const int bv = solved[br][bc] % n;
      if (row[rv]++ || col[cv]++ || box[bv]++) return false;
    }
  }
  return true;
}

// A puzzle with every cell given is complete before a move: nothing to play, and a completion
// (with its reward) each time it is dealt.
bool HasOpenCell(const Matrix& defaults) {
  for (const auto& row : defaults)
    for (int v : row)
      if (v == -1) return true;
  return false;
}

// The sizes are 64-bit because the product of two 32-bit numbers could overflow an int. This must
// pass before Allocate sizes its matrices: 4x4 gives 16 and is accepted, 5x4 gives 20 and is
// refused.
bool CheckShape(int64_t boxRows, int64_t boxCols, std::string* error) {
  if (boxRows < 1 || boxCols < 1 || boxRows * boxCols < 2 || boxRows * boxCols > kMaxBoardSize)
    return Fail(error,
                "box shape " + std::to_string(boxRows) + "x" + std::to_string(boxCols) + " is not a playable board");
  return true;
}

// An integer member inside the 32-bit range, or nothing.
std::optional<int> IntMember(const eng::Json& node, const char* key) {
  const eng::Json* v = node.Get(key);
  if (!v || !v->IsInt()) return std::nullopt;
  const int64_t i = v->AsInt();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int>(i);
}
}  // namespace

void PuzzleData::Allocate() {
  boardSize = boxRows * boxCols;
  defaultState.assign(boardSize, std::vector<int>(boardSize, -1));
  solvedState.assign(boardSize, std::vector<int>(boardSize, 0));
  cellDatas.assign(boardSize, std::vector<CellData>(boardSize));
}

std::optional<PuzzleData> PuzzleData::FromFile(const std::string& text, int shiftAmount, const std::string& groupId,
                                               std::string* error) {
  const std::vector<std::string_view> fields = Split(text, ',');
  if (fields.size() < 3) return Fail(error, "fewer than 3 fields"), std::nullopt;
  const auto seed = ReadInt(fields[0]), rows = ReadInt(fields[1]), cols = ReadInt(fields[2]);
  if (!seed || !rows || !cols) return Fail(error, "seed or box size is not an integer"), std::nullopt;
  if (!CheckShape(*rows, *cols, error)) return std::nullopt;
  PuzzleData p;
  p.seed = static_cast<int32_t>(*seed);
  p.boxRows = static_cast<int>(*rows);
  p.boxCols = static_cast<int>(*cols);
  p.shiftAmount = shiftAmount;
  p.groupId = groupId;
  p.Allocate();
  const int n = p.boardSize;
  const size_t needed = 3 + static_cast<size_t>(n) * n;
  if (fields.size() < needed)
    return Fail(error, std::to_string(fields.size()) + " fields, a " + std::to_string(n) + "x" + std::to_string(n) +
                           " board needs " + std::to_string(needed)),
           std::nullopt;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      std::string_view f = fields[3 + static_cast<size_t>(r) * n + c];
      // The "t" of a given must be the field's first character.
      const bool given = !f.empty() && f.front() == 't';
      // Without the mark the rest is read like any other cell: "t5" is a given 5, while " t5" does
      // not count as marked and is refused by ReadInt.
      if (given) f.remove_prefix(1);
      const auto v = ReadInt(f);
      if (!v || *v < 0)
        return Fail(error, "cell " + std::to_string(r) + "," + std::to_string(c) + " is not a non-negative integer"),
               std::nullopt;
      p.solvedState[r][c] = static_cast<int>(*v);
      if (given) p.defaultState[r][c] = static_cast<int>(*v);
    }
  if (!IsSolvedGrid(p.solvedState, p.boxRows, p.boxCols))
    return Fail(error, "the solution is not a solved grid"), std::nullopt;
  if (!HasOpenCell(p.defaultState)) return Fail(error, "every cell is given: nothing to play"), std::nullopt;
  return p;
}

// The sizes are read first because they decide how many cells to expect and which shown numbers
// are valid; the undo history comes last and is checked against them. The first mismatch ends the
// read with nothing returned. logUndos stays false, so a restored puzzle records nothing until
// BeginUndo.
std::optional<PuzzleData> PuzzleData::FromSave(const eng::Json& node, std::string* error) {
  auto bad = [&](const std::string& why) {
    Fail(error, why);
    return std::nullopt;
  };
  if (!node.IsObject()) return bad("not an object");
  const auto seed = IntMember(node, "seed"), rows = IntMember(node, "boxRows"), cols = IntMember(node, "boxCols"),
             shift = IntMember(node, "shiftAmount");
  if (!seed || !rows || !cols || !shift) return bad("seed, box size or shift missing or out of range");
  if (!CheckShape(*rows, *cols, error)) return std::nullopt;
  if (*shift < 0) return bad("negative shift");
  const eng::Json* elapsed = node.Get("elapsedTime");
  // A missing time becomes -1 and fails the range check. Finiteness needs its own test because a
  // NaN compares false with both bounds and would pass them.
  const double t = elapsed ? elapsed->AsDouble(-1) : -1;
  if (!std::isfinite(t) || t < 0 || t > kMaxElapsedSeconds) return bad("elapsed time out of range");
  const eng::Json* gid = node.Get("groupId");
  if (!gid || !gid->IsString()) return bad("no group id");

  PuzzleData p;
  p.seed = *seed;
  p.boxRows = *rows;
  p.boxCols = *cols;
  p.shiftAmount = *shift;
  p.elapsedTime = static_cast<float>(t);
  p.groupId = gid->AsString();
  p.Allocate();
  const int n = p.boardSize;

  const eng::Json* cells = node.Get("savedCells");
  if (!cells || !cells->IsArray() || cells->Size() != static_cast<size_t>(n) * n)
    return bad("savedCells does not hold " + std::to_string(n * n) + " cells");
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const eng::Json& cell = cells->At(static_cast<size_t>(r) * n + c);
      const auto def = IntMember(cell, "defaultState"), sol = IntMember(cell, "solvedState"),
                 placed = IntMember(cell, "placedNumber");
      const eng::Json* hint = cell.Get("isHint");
      const eng::Json* notes = cell.Get("notes");
      const std::string at = "cell " + std::to_string(r) + "," + std::to_string(c);
      if (!def || !sol || !placed || !hint || !hint->IsBool() || !notes || !notes->IsArray())
        return bad(at + " is incomplete");
      // A given must repeat the cell's solution, both in file form. The placed number is a shown
      // number, so it is held to 1 to n and not compared with the solution: a wrong one is a
      // normal state of play.
      if (*sol < 0 || (*def != -1 && *def != *sol)) return bad(at + ": solution or given out of range");
      if (*placed != -1 && !p.ValidNumber(*placed)) return bad(at + ": placed number out of range");
      if (hint->AsBool() && *placed == -1) return bad(at + ": a hint without a number");
      CellData& d = p.cellDatas[r][c];
      for (const eng::Json& note : notes->AsArray()) {
        // Anything but an integer becomes -1 and fails the range test. Repeats are refused because
        // ToggleNote and RemoveNote erase only the first match and would leave the second behind.
        const int64_t k = note.IsInt() ? note.AsInt() : -1;
        if (k < 1 || k > n || std::find(d.notes.begin(), d.notes.end(), k) != d.notes.end())
          return bad(at + ": note out of range or repeated");
        d.notes.push_back(static_cast<int>(k));
      }
      p.solvedState[r][c] = *sol;
      p.defaultState[r][c] = *def;
      d.placedNumber = *placed;
      d.isHint = hint->AsBool();
    }
  if (!IsSolvedGrid(p.solvedState, p.boxRows, p.boxCols)) return bad("the solution is not a solved grid");
  if (!HasOpenCell(p.defaultState)) return bad("every cell is given: nothing to play");

  const eng::Json* undo = node.Get("savedUndoStack");
  if (!undo || !undo->IsArray()) return bad("no undo stack");
  for (const eng::Json& group : undo->AsArray()) {
    if (!group.IsArray()) return bad("an undo group is not a list");
    UndoGroup g;
    for (const eng::Json& item : group.AsArray()) {
      const auto action = IntMember(item, "action"), row = IntMember(item, "row"), col = IntMember(item, "col"),
                 number = IntMember(item, "number");
      if (!action || !row || !col || !number || (*action != 0 && *action != 1) || !p.Contains(*row, *col))
        return bad("an undo item is out of range");
      const bool noteItem = *action == static_cast<int>(Action::NoteToggled);
      if (noteItem ? !p.ValidNumber(*number) : (*number != -1 && !p.ValidNumber(*number)))
        return bad("an undo item's number is out of range");
      g.push_back({static_cast<Action>(*action), *row, *col, *number});
    }
    p.undoStack.push_back(std::move(g));
  }
  return p;
}

eng::Json PuzzleData::Save() const {
  auto matrix = [](const Matrix& m) {
    eng::Json rows = eng::Json::MakeArray();
    for (const auto& r : m) {
      eng::Json row = eng::Json::MakeArray();
      for (int v : r) row.Push(v);
      rows.Push(std::move(row));
    }
    return rows;
  };
  eng::Json out = eng::Json::MakeObject();
  out.Set("seed", seed);
  out.Set("boxRows", boxRows);
  out.Set("boxCols", boxCols);
  out.Set("shiftAmount", shiftAmount);
  out.Set("elapsedTime", elapsedTime);
  // FromSave does not read these two matrices back: it takes each cell's given and solution from
  // savedCells, so a change to what is restored belongs there.
  out.Set("defaultState", matrix(defaultState));
  out.Set("solvedState", matrix(solvedState));
  out.Set("groupId", groupId);
  eng::Json cells = eng::Json::MakeArray();
  for (int r = 0; r < boardSize; ++r)
    for (int c = 0; c < boardSize; ++c) {
      const CellData& d = cellDatas[r][c];
      eng::Json cell = eng::Json::MakeObject();
      cell.Set("defaultState", defaultState[r][c]);
      cell.Set("solvedState", solvedState[r][c]);
      cell.Set("placedNumber", d.placedNumber);
      cell.Set("isHint", d.isHint);
      eng::Json notes = eng::Json::MakeArray();
      for (int k : d.notes) notes.Push(k);
      cell.Set("notes", std::move(notes));
      cells.Push(std::move(cell));
    }
  out.Set("savedCells", std::move(cells));
  eng::Json stack = eng::Json::MakeArray();
  for (const UndoGroup& g : undoStack) {
    eng::Json group = eng::Json::MakeArray();
    for (const UndoItem& it : g) {
      eng::Json item = eng::Json::MakeObject();
      // The enum's numeric value goes into the save, so renumbering Action would change the
      // meaning of histories already stored.
      item.Set("action", static_cast<int>(it.action));
      item.Set("row", it.row);
      item.Set("col", it.col);
      item.Set("number", it.number);
      group.Push(std::move(item));
    }
    stack.Push(std::move(group));
  }
  out.Set("savedUndoStack", std::move(stack));
  return out;
}

// --- queries

CellType PuzzleData::GetCellType(int row, int col) const {
  // The order of the tests sets the precedence: a given wins over anything in cellDatas, and a
  // cell without a number is Blank even if it has notes. Hint is answered before the number is
  // compared, so only the player's own numbers can be Incorrect.
  if (!Contains(row, col)) return CellType::Blank;
  if (defaultState[row][col] != -1) return CellType::Clue;
  const CellData& d = cellDatas[row][col];
  if (d.placedNumber == -1) return CellType::Blank;
  if (d.isHint) return CellType::Hint;
  return d.placedNumber == GetCorrectNumber(row, col) ? CellType::Placed : CellType::Incorrect;
}

int PuzzleData::GetBoardNumber(int value) const {
  // 64-bit so that a large file value plus the shift cannot overflow.
  const int64_t n = boardSize;
  // On a 9x9 board with a shift of 3, value 8 gives 11 % 9 = 2 and shows as 3. The second modulo
  // handles a negative sum: value 1 with a shift of -2 leaves -1, which becomes 8 and shows as 9.
  const int64_t v = (static_cast<int64_t>(value) + shiftAmount) % n;
  return static_cast<int>((v + n) % n) + 1;
}

int PuzzleData::GetNumber(int row, int col) const {
  switch (GetCellType(row, col)) {
    case CellType::Clue: return GetBoardNumber(defaultState[row][col]);
    case CellType::Blank: return -1;
    default: return cellDatas[row][col].placedNumber;
  }
}

int PuzzleData::GetCorrectNumber(int row, int col) const {
  return Contains(row, col) ? GetBoardNumber(solvedState[row][col]) : -1;
}

std::vector<int> PuzzleData::GetNotes(int row, int col) const {
  return Contains(row, col) ? cellDatas[row][col].notes : std::vector<int>{};
}

bool PuzzleData::CheckBoard(std::vector<int>& numberCounts) const {
  numberCounts.assign(boardSize, 0);
  bool complete = true;
  for (int r = 0; r < boardSize; ++r)
    for (int c = 0; c < boardSize; ++c) {
      const CellType t = GetCellType(r, c);
      if (t == CellType::Blank || t == CellType::Incorrect) complete = false;
      // Wrong numbers are counted too, so a full count for a digit does not mean its cells are
      // right. An open cell gives -1, which ValidNumber keeps from becoming an index.
      const int k = GetNumber(r, c);
      if (ValidNumber(k)) ++numberCounts[k - 1];
    }
  return complete;
}

// --- changes

bool PuzzleData::SetPlacedNumber(int row, int col, int number) {
  if (!Contains(row, col) || (number != -1 && !ValidNumber(number))) return false;
  // Setting the number already there returns before the notes are touched, and undo depends on it.
  // When 7 replaces notes 2 and 4, the group holds toggles of 4 and 2, then -1. Replaying the
  // first toggle clears the 7, so the final -1 changes nothing and the restored notes stay.
  if (GetCellType(row, col) == CellType::Clue || cellDatas[row][col].placedNumber == number) return false;
  RemoveAllNotes(row, col);
  AddUndoItem(Action::NumberChanged, row, col, cellDatas[row][col].placedNumber);
  cellDatas[row][col].placedNumber = number;
  return true;
}

void PuzzleData::RemoveAllNotes(int row, int col) {
  if (!Contains(row, col)) return;
  // Each removal goes through ToggleNote, last added first, so each is recorded.
  while (!cellDatas[row][col].notes.empty()) {
    // ToggleNote returns false both when it removes a note and when it refuses the cell, so the
    // size tells them apart. Without this test a hint cell with notes would loop for ever; its
    // notes are cleared directly, with no undo item.
    const size_t before = cellDatas[row][col].notes.size();
    ToggleNote(row, col, cellDatas[row][col].notes.back());
    if (cellDatas[row][col].notes.size() >= before) {  // a hint or clue cell keeps its notes
      cellDatas[row][col].notes.clear();
      break;
    }
  }
}

bool PuzzleData::ToggleNote(int row, int col, int number) {
  if (!Contains(row, col) || !ValidNumber(number)) return false;
  const CellType type = GetCellType(row, col);
  if (type == CellType::Clue || type == CellType::Hint) return false;
  // The note must be recorded before the number it pushes out. For note 2 over a placed 5, replay
  // removes the 2, then puts back the 5. In the other order, placing the 5 would clear the 2, and
  // the toggle would then add the 2 again and wipe the 5.
  AddUndoItem(Action::NoteToggled, row, col, number);
  CellData& d = cellDatas[row][col];
  auto it = std::find(d.notes.begin(), d.notes.end(), number);
  if (it != d.notes.end()) {
    d.notes.erase(it);
    return false;
  }
  if (type == CellType::Placed || type == CellType::Incorrect) {
    AddUndoItem(Action::NumberChanged, row, col, d.placedNumber);
    d.placedNumber = -1;
  }
  d.notes.push_back(number);
  return true;
}

bool PuzzleData::RemoveNote(int row, int col, int number) {
  // GetCellType answers Blank outside the board, so Contains is still needed. Unlike ToggleNote
  // this cannot add a note: a missing one returns false and records nothing.
  if (GetCellType(row, col) != CellType::Blank || !Contains(row, col)) return false;
  CellData& d = cellDatas[row][col];
  auto it = std::find(d.notes.begin(), d.notes.end(), number);
  if (it == d.notes.end()) return false;
  d.notes.erase(it);
  AddUndoItem(Action::NoteToggled, row, col, number);
  return true;
}

void PuzzleData::RemoveNumbers(int row, int col) {
  if (!Contains(row, col)) return;
  RemoveAllNotes(row, col);
  const CellType type = GetCellType(row, col);
  if (type == CellType::Placed || type == CellType::Incorrect) {
    AddUndoItem(Action::NumberChanged, row, col, cellDatas[row][col].placedNumber);
    cellDatas[row][col].placedNumber = -1;
  }
}

void PuzzleData::ShowHint(int row, int col) {
  const CellType type = GetCellType(row, col);
  if (!Contains(row, col) || type == CellType::Clue || type == CellType::Hint) return;
  RemoveAllNotes(row, col);
  cellDatas[row][col].isHint = true;
  cellDatas[row][col].placedNumber = GetCorrectNumber(row, col);
  // Nothing done in this cell can be undone any more: its items go, and so do groups left empty.
  for (size_t g = undoStack.size(); g-- > 0;) {
    // Both loops run backwards, so an erase shifts only entries already visited. The sweep also
    // drops any items RemoveAllNotes has just recorded for this cell.
    UndoGroup& group = undoStack[g];
    for (size_t i = group.size(); i-- > 0;)
      if (group[i].row == row && group[i].col == col) group.erase(group.begin() + static_cast<long>(i));
    if (group.empty()) undoStack.erase(undoStack.begin() + static_cast<long>(g));
  }
}

bool PuzzleData::RemoveNoteForGood(int row, int col, int number) {
  if (GetCellType(row, col) != CellType::Blank) return false;
  std::vector<int>& notes = cellDatas[row][col].notes;
  const auto it = std::find(notes.begin(), notes.end(), number);
  if (it == notes.end()) return false;
  notes.erase(it);
  for (size_t g = undoStack.size(); g-- > 0;) {
    UndoGroup& group = undoStack[g];
    // NumberChanged items of this cell stay, so earlier placements can still be undone.
    std::erase_if(group, [&](const UndoItem& u) {
      return u.action == Action::NoteToggled && u.row == row && u.col == col && u.number == number;
    });
    if (group.empty()) undoStack.erase(undoStack.begin() + static_cast<long>(g));
  }
  return true;
}

void PuzzleData::AddUndoItem(Action action, int row, int col, int number) {
  if (!logUndos) return;
  if (undoStack.empty()) undoStack.emplace_back();
  undoStack.back().push_back({action, row, col, number});
}

// Opens the group at once, so everything logged until EndUndo is taken back by one undo. Without
// EndUndo, later changes would keep joining the same group.
void PuzzleData::BeginUndo() {
  logUndos = true;
  undoStack.emplace_back();
}

void PuzzleData::EndUndo() {
  logUndos = false;
  // An action that changed nothing leaves its group empty; kept, it would use up an undo with no
  // visible effect.
  if (!undoStack.empty() && undoStack.back().empty()) undoStack.pop_back();
}

bool PuzzleData::UndoLastMove(std::vector<std::pair<int, int>>& changedCells) {
  changedCells.clear();
  if (undoStack.empty()) return false;
  // The group leaves the stack before the replay, and its items run in the order they were
  // recorded, which ToggleNote relies on.
  const UndoGroup group = std::move(undoStack.back());
  undoStack.pop_back();
  const bool wasLogging = logUndos;
  logUndos = false;  // replaying records nothing
  for (const UndoItem& it : group) {
    if (it.action == Action::NoteToggled) ToggleNote(it.row, it.col, it.number);
    else SetPlacedNumber(it.row, it.col, it.number);
    const std::pair<int, int> cell{it.row, it.col};
    if (std::find(changedCells.begin(), changedCells.end(), cell) == changedCells.end()) changedCells.push_back(cell);
  }
  logUndos = wasLogging;
  return true;
}

}  // namespace quorvel::Sudoku
