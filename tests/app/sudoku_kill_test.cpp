// A kill takes back no more than the change in flight: the real program, headless, driven
// line by line on its standard input into the Sudoku, played (a wrong number, notes, a hint
// paid, a right number, time on the clock), killed with SIGKILL, started again on the same
// data folder; what it shows then is what it showed before the kill. A finished puzzle killed
// under its popup comes back counted, with its hint earned once, and never unfinished.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/json.h"
#include "support/game_child.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using eng::Json;

// The Sudoku as the puzzle in progress holds it: the solution from the save file's text.
struct Board {
  int size = 0;
  std::vector<std::vector<int>> solution, types;
};

std::optional<Board> ReadBoard(const Json& dump) {
  const Json* sudoku = dump.Get("sudoku");
  if (!sudoku || !sudoku->Get("saveFile")) return std::nullopt;
  auto file = Json::Parse(sudoku->Get("saveFile")->AsString());
  const Json* p = file && file->Get("game_manager") ? file->Get("game_manager")->Get("activePuzzle") : nullptr;
  if (!p) return std::nullopt;
  Board b;
  b.size = static_cast<int>(p->Get("boxRows")->AsInt() * p->Get("boxCols")->AsInt());
  const int shift = static_cast<int>(p->Get("shiftAmount")->AsInt());
  for (int r = 0; r < b.size; ++r) {
    b.solution.emplace_back();
    b.types.emplace_back();
    for (int c = 0; c < b.size; ++c) {
      const int v = static_cast<int>(p->Get("solvedState")->At(r).At(c).AsInt());
      b.solution[r].push_back((v + shift) % b.size + 1);
      b.types[r].push_back(static_cast<int>(sudoku->Get("types")->At(r).At(c).AsInt()));
    }
  }
  return b;
}

// What a player sees of the puzzle: numbers, kinds of cell, notes, hints held.
std::string Shown(const Json& dump) {
  const Json& s = *dump.Get("sudoku");
  return s.Get("grid")->Dump() + s.Get("types")->Dump() + s.Get("notes")->Dump() + " hints " + s.Get("hints")->Dump();
}

std::string Cell(int r, int c) { return "sudoku cell " + std::to_string(r) + " " + std::to_string(c) + "\n"; }
std::string Number(int n) { return "sudoku number " + std::to_string(n) + "\n"; }

const std::vector<std::string> kHeadless = {"--headless", "--seed", "3"};
const char* kOpenSudoku = "wait 3\nclick sudokuGame\nwait 2\n";

TEST(SudokuKillTest, AKillCostsNoMoreThanTheChangeInFlight) {
  const fs::path binary = fs::path(TESSERA_BINARY_DIR) / "tessera";
  if (!fs::exists(binary)) GTEST_SKIP() << "the game binary " << binary << " is not built";
  test::TempDir tmp("tessera-sudoku-kill");
  ASSERT_TRUE(tmp.Ok());
  tmp.Keep();  // kept after a failure: the logs and the data folder are in it
  const fs::path data = tmp.path() / "data", log = tmp.path() / "log.txt";
  fs::create_directories(data);

  std::string before;
  double clock = 0;
  {
    test::GameChild game(binary, data, log, kHeadless);
    ASSERT_TRUE(game.Running());
    const auto opened = game.Dump(kOpenSudoku);
    ASSERT_TRUE(opened) << "see " << log;
    const auto board = ReadBoard(*opened);
    ASSERT_TRUE(board) << "no puzzle in the save file once the mode opened: " << opened->Dump();
    std::vector<std::pair<int, int>> open;
    for (int r = 0; r < board->size; ++r)
      for (int c = 0; c < board->size; ++c)
        if (board->types[r][c] == 1) open.emplace_back(r, c);
    ASSERT_GE(open.size(), 4u);
    auto right = [&](size_t i) { return board->solution[open[i].first][open[i].second]; };
    std::ostringstream play;
    play << Cell(open[0].first, open[0].second) << Number(right(0) % board->size + 1);  // a mistake
    play << "click NotesButton\n" << Cell(open[1].first, open[1].second) << Number(right(1));
    play << Number(right(0) == right(1) ? right(2) : right(0)) << "click NotesButton\n";
    play << Cell(open[2].first, open[2].second) << "click HintButton\n";
    play << "wait 3.5\n" << Cell(open[3].first, open[3].second) << Number(right(3)) << "wait 0.3\n";
    const auto played = game.Dump(play.str());
    ASSERT_TRUE(played);
    before = Shown(*played);
    clock = played->Get("sudoku")->Get("time")->AsDouble();
    ASSERT_GT(clock, 3.0);
    game.Kill();
  }
  {
    test::GameChild game(binary, data, log, kHeadless);
    const auto back = game.Dump(kOpenSudoku);
    ASSERT_TRUE(back);
    EXPECT_EQ(Shown(*back), before) << "the puzzle after the kill differs";
    // The clock is written every couple of seconds of play, and with every move.
    const double t = back->Get("sudoku")->Get("time")->AsDouble();
    EXPECT_GE(t, clock - 2.1);
    EXPECT_LE(t, clock + 2.5) << "it ran on for the two seconds since the mode opened, no more";

    // Finish the puzzle and kill under the completion popup.
    const auto board = ReadBoard(*back);
    ASSERT_TRUE(board);
    std::ostringstream solve;
    for (int r = 0; r < board->size; ++r)
      for (int c = 0; c < board->size; ++c)
        if (board->types[r][c] == 1 || board->types[r][c] == 4) solve << Cell(r, c) << Number(board->solution[r][c]);
    solve << "wait 1\n";  // the completion wave, then the card
    const auto done = game.Dump(solve.str());
    ASSERT_TRUE(done);
    ASSERT_NE(done->Get("sudoku")->Get("popups")->Dump().find("puzzle_complete"), std::string::npos)
        << done->Get("sudoku")->Dump();
    const int64_t hints = done->Get("sudoku")->Get("hints")->AsInt();
    game.Kill();

    test::GameChild again(binary, data, log, kHeadless);
    const auto after = again.Dump(kOpenSudoku);
    ASSERT_TRUE(after);
    const Json& s = *after->Get("sudoku");
    EXPECT_EQ(s.Get("groups")->At(0).Get("completed")->AsInt(), 1) << "the completion was lost";
    EXPECT_EQ(s.Get("hints")->AsInt(), hints) << "the hint for finishing is paid once";
    int open = 0;
    for (const Json& row : s.Get("types")->AsArray())
      for (const Json& type : row.AsArray()) open += type.AsInt() == 1;
    EXPECT_GT(open, 0) << "a new puzzle is dealt; the finished one does not come back";
  }
  if (!HasFailure()) tmp.Remove();
}

}  // namespace
