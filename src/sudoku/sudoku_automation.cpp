/*
 * Lets the automation drive and inspect the Sudoku mode. The command turns a cell or a number into
 * a queued touch at the centre of the matching object, rather than calling the board's own
 * methods. The dump gathers the state of the managers, the board and the daily record into one
 * JSON object, with null for many values whose source is absent. RegisterSudokuAutomation has to
 * run before the automation can reach either.
 */
#include "sudoku/sudoku_automation.h"

#include <charconv>

#include "framework/framework_automation.h"
#include "platform/automation.h"
#include "platform/camera.h"
#include "sudoku/board/number_button.h"
#include "sudoku/board/puzzle_board.h"
#include "sudoku/board/puzzle_board_cell.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku/daily/daily_date.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/puzzle/board_marks.h"
#include "sudoku/theme/theme_manager.h"

namespace quorvel::Sudoku {
namespace {

// Accepts a whole decimal number with nothing after it: "12" passes, while "12x", "", "+3" and a
// value too big for int fail. "-1" passes, so callers check the range. On failure out may already
// be changed, as "12x" leaves 12 in it.
bool ReadInt(const std::string& s, int& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// A tap as a finger makes it: down on the object's centre, up on the next frame.
void Tap(const eng::SceneObject* o) {
  const eng::Vec2 px = eng::camera::WorldToScreen(o->Position());
  eng::automation::QueueTouchDown(px.x, px.y);
  eng::automation::QueueTouchUp();
}

PuzzleBoard* Board() { return GameManager::Exists() ? GameManager::Instance()->puzzleBoard.get() : nullptr; }

std::string SudokuCommand(const std::vector<std::string>& args) {
  const char* usage = "usage: sudoku cell ROW COL | sudoku number N";
  PuzzleBoard* board = Board();
  if (args.empty()) return usage;
  // Past this point board is set and has a puzzle, which the reads of its cells and buttons below
  // rely on.
  if (!board || !board->activePuzzleData) return "sudoku: no puzzle on the board";
  if (args[0] == "cell" && args.size() == 3) {
    int r = 0, c = 0;
    if (!ReadInt(args[1], r) || !ReadInt(args[2], c)) return usage;
    // ROW and COL count from 0. The row is checked first, because activeCells[r] in the column
    // check needs a valid r.
    if (r < 0 || c < 0 || r >= static_cast<int>(board->activeCells.size()) ||
        c >= static_cast<int>(board->activeCells[r].size()))
      return "sudoku: no cell " + args[1] + " " + args[2];
    // The empty answer below means that the tap was queued, not that the board has already acted
    // on it.
    Tap(&board->activeCells[r][c]->object());
    return "";
  }
  if (args[0] == "number" && args.size() == 2) {
    int n = 0;
    if (!ReadInt(args[1], n)) return usage;
    if (n < 1 || n > static_cast<int>(board->numberButtons.size())) return "sudoku: no number button " + args[1];
    // N counts from 1 and the list from 0, so number 1 taps numberButtons[0].
    Tap(&board->numberButtons[n - 1]->object());
    return "";
  }
  return usage;
}

eng::Json IntArray(const std::vector<int>& v) {
  eng::Json a = eng::Json::MakeArray();
  for (int x : v) a.Push(x);
  return a;
}
}  // namespace

eng::Json SudokuModeDump() {
  eng::Json d = quorvel::SudokuDumpField();
  // Without a game manager the base field goes out as it came, so a reader can't count on the keys
  // below.
  if (d.IsNull() || !GameManager::Exists()) return d;
  GameManager* gm = GameManager::Instance();
  PuzzleBoard* board = gm->puzzleBoard.get();
  const PuzzleData* p = gm->ActivePuzzleData();
  d.Set("group", p ? eng::Json(p->groupId) : eng::Json());
  d.Set("boxRows", p ? eng::Json(p->boxRows) : eng::Json());
  d.Set("boxCols", p ? eng::Json(p->boxCols) : eng::Json());
  // These stay null without a puzzle. With one, grid[r][c], types[r][c] and notes[r][c] describe
  // the same cell, its notes being a list of numbers.
  eng::Json grid, types, notes;
  if (p) {
    grid = eng::Json::MakeArray(), types = eng::Json::MakeArray(), notes = eng::Json::MakeArray();
    for (int r = 0; r < p->boardSize; ++r) {
      std::vector<int> g, t;
      eng::Json n = eng::Json::MakeArray();
      for (int c = 0; c < p->boardSize; ++c) {
        g.push_back(p->GetNumber(r, c));
        t.push_back(static_cast<int>(p->GetCellType(r, c)));
        n.Push(IntArray(p->GetNotes(r, c)));
      }
      grid.Push(IntArray(g)), types.Push(IntArray(t)), notes.Push(std::move(n));
    }
  }
  d.Set("grid", std::move(grid));
  d.Set("types", std::move(types));
  d.Set("notes", std::move(notes));
  d.Set("selected", board ? IntArray({board->selectedCellRow, board->selectedCellCol}) : eng::Json());
  d.Set("notesOn", board ? eng::Json(board->isNotesOn) : eng::Json());
  d.Set("mistakes", gm->checkMistake);
  // Null without a currency manager, 0 when the manager has no entry for hints. The count comes
  // first because at throws on a missing key.
  d.Set("hints", CurrencyManager::Exists() ? eng::Json(CurrencyManager::Instance()->Amounts().count(ids::kHints)
                                                           ? CurrencyManager::Instance()->Amounts().at(ids::kHints)
                                                           : 0)
                                           : eng::Json());
  d.Set("time", p ? eng::Json(p->elapsedTime) : eng::Json());
  // The stored figures as they are, so minTime is given here even for a group with nothing
  // completed.
  eng::Json groups = eng::Json::MakeArray();
  for (const PuzzleGroupData& g : gm->puzzleGroups) {
    eng::Json o = eng::Json::MakeObject();
    o.Set("id", g.groupId);
    o.Set("files", static_cast<int>(g.puzzleFiles.size()));
    o.Set("played", static_cast<int>(g.playedPuzzles.size()));
    o.Set("shift", g.shiftAmount);
    o.Set("completed", g.PuzzlesCompleted);
    o.Set("minTime", g.MinTime);
    o.Set("totalTime", g.TotalTime);
    groups.Push(std::move(o));
  }
  d.Set("groups", std::move(groups));
  // What the statistics screen shows, per group (null where it shows a dash).
  eng::Json stats = eng::Json::MakeArray();
  for (const PuzzleGroupData& g : gm->puzzleGroups) {
    eng::Json o = eng::Json::MakeObject();
    o.Set("id", g.groupId);
    o.Set("started", g.GamesStarted);
    o.Set("completed", g.PuzzlesCompleted);
    // StatsListItem::Fill works out the percentage on the screen by itself, so a change to either
    // rule has to be made in both to keep dump and screen alike.
    const auto rate = g.WinRatePercent();
    o.Set("winRate", rate ? eng::Json(*rate) : eng::Json());
    o.Set("bestTime", g.PuzzlesCompleted > 0 ? eng::Json(g.MinTime) : eng::Json());
    o.Set("averageTime", g.PuzzlesCompleted > 0 ? eng::Json(g.TotalTime / g.PuzzlesCompleted) : eng::Json());
    o.Set("currentStreak", g.CurrentStreak);
    o.Set("longestStreak", g.LongestStreak);
    stats.Push(std::move(o));
  }
  d.Set("stats", std::move(stats));
  const int today = daily::Today();
  eng::Json dl = eng::Json::MakeObject();
  dl.Set("date", daily::FormatDate(today));
  dl.Set("seed", static_cast<int64_t>(daily::SeedFor(today)));
  // May come back empty, in which case group and file are null.
  const auto pick = daily::PickFor(today, gm->puzzleGroups);
  dl.Set("group", pick ? eng::Json(pick->groupId) : eng::Json());
  dl.Set("file", pick ? eng::Json(pick->file) : eng::Json());
  dl.Set("done", gm->daily.Done(today));
  dl.Set("streak", gm->daily.Streak(today));
  dl.Set("longestStreak", gm->daily.longestStreak);
  // Stays false while the active puzzle is the daily one of another day.
  dl.Set("playing", gm->ActiveDailyDay() == today);
  dl.Set("started", gm->daily.started);
  dl.Set("completed", gm->daily.completed);
  dl.Set("bestTime", gm->daily.completed > 0 ? eng::Json(gm->daily.minTime) : eng::Json());
  eng::Json doneDays = eng::Json::MakeArray();
  for (int day : gm->daily.doneDays) doneDays.Push(daily::FormatDate(day));
  dl.Set("doneDays", std::move(doneDays));
  d.Set("daily", std::move(dl));
  eng::Json settings = eng::Json::MakeObject();
  settings.Set("showIncorrectNumbers", gm->showIncorrectNumbers);
  settings.Set("removeNumbersFromNotes", gm->removeNumbersFromNotes);
  settings.Set("hideAllPlacedNumbers", gm->hideAllPlacedNumbers);
  d.Set("settings", std::move(settings));
  d.Set("theme", ThemeManager::Exists() ? eng::Json(ThemeManager::Instance()->ActiveThemeIndex()) : eng::Json());
  // Without a board, buttons and conflicts are empty arrays, not null as selected and notesOn are.
  std::vector<int> visible;
  if (board)
    for (const NumberButton* b : board->numberButtons)
      if (b->IsVisible()) visible.push_back(b->Number());
  d.Set("buttons", IntArray(visible));
  d.Set("paused", gm->IsPaused);
  eng::Json conflicts = eng::Json::MakeArray();
  if (board)
    for (const auto& [r, c] : board->Conflicts()) conflicts.Push(IntArray({r, c}));
  d.Set("conflicts", std::move(conflicts));
  d.Set("remaining", p ? IntArray(RemainingPerNumber(*p)) : eng::Json());
  // Null without a board or when the board has no reason to give; hintReason is then null too.
  const HintReason* why = board ? board->LastHintReason() : nullptr;
  eng::Json reason;
  if (why) {
    reason = eng::Json::MakeObject();
    reason.Set("text", why->text);
    reason.Set("technique", why->technique);
    reason.Set("cell", IntArray({why->row, why->col}));
    reason.Set("number", why->number);
    eng::Json cells = eng::Json::MakeArray();
    for (const auto& [r, c] : why->cells) cells.Push(IntArray({r, c}));
    reason.Set("cells", std::move(cells));
    eng::Json pattern = eng::Json::MakeArray();
    for (const auto& [r, c] : why->pattern) pattern.Push(IntArray({r, c}));
    reason.Set("pattern", std::move(pattern));
    reason.Set("patternHouse", why->patternHouse);
    reason.Set("redirected", why->redirected);
  }
  d.Set("hintReason", std::move(reason));
  return d;
}

void RegisterSudokuAutomation() {
  // Command and dump field share the name "sudoku". SudokuModeDump starts from what
  // quorvel::SudokuDumpField returns, so those values stay part of this field.
  eng::automation::RegisterCommand("sudoku", SudokuCommand);
  eng::automation::RegisterDumpField("sudoku", SudokuModeDump);
}

}  // namespace quorvel::Sudoku
