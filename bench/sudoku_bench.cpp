// Sudoku figures: one frame of the game screen with every open cell of a 9 x 9 board holding
// all nine notes (the most texts the board ever draws), one Setup of a 9 x 9 board (what
// a new puzzle, a setting or a theme change costs), and a hint's explanation on the hardest
// shipped expert puzzle (the cell that takes the grader most steps, from the first move; the
// goal is at most 2 ms).
//
//   build/<dir>/bench/bench_sudoku_bench
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "bench_support.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "sudoku/board/puzzle_board.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/puzzle/hint_reason.h"
#include "sudoku/puzzle/puzzle_data.h"
// The solver library the game shares with the puzzle tools.
#include "grader.h"

namespace {
using quorvel::Sudoku::CellType;
using quorvel::Sudoku::GameManager;

// The Sudoku scene with an expert puzzle on the game screen (shipped configuration).
std::unique_ptr<eng::headless::HeadlessGame> StartSudoku() {
  auto game = std::make_unique<eng::headless::HeadlessGame>();
  app::RegisterScenes();
  game->LoadScene("Sudoku");
  game->Advance(0.6);
  if (GameManager::Exists()) GameManager::Instance()->PlayNewGame(std::string("expert"));
  game->Advance(0.6);
  return game;
}

// Every open cell gets notes 1..9, then the board is drawn afresh.
int FillAllNotes(GameManager& gm) {
  quorvel::Sudoku::PuzzleData* p = gm.ActivePuzzleData();
  int notes = 0;
  for (int r = 0; r < p->boardSize; ++r)
    for (int c = 0; c < p->boardSize; ++c)
      if (p->GetCellType(r, c) == CellType::Blank)
        for (int k = 1; k <= p->boardSize; ++k) notes += p->ToggleNote(r, c, k);
  gm.puzzleBoard->Setup(p);
  return notes;
}

// Arg 0: the frame loop and its draw list; arg 1: also drawn whole by SDL's software renderer
// into the 540 x 960 window picture (art and text caches filled first, as after the first
// frames); arg 2: the same at 1080 x 1920.
void BM_SudokuFrameFullNotes(benchmark::State& state) {
  eng::log::SetQuiet(true);
  std::unique_ptr<eng::sdl::SoftwareCanvas> canvas;
  const int width = state.range(0) == 2 ? 1080 : 540;
  if (state.range(0) >= 1 && !(canvas = bench_support::MakeCanvas(state, width, width * 16 / 9))) return;
  auto game = StartSudoku();
  if (!GameManager::Exists() || !GameManager::Instance()->ActivePuzzleData()) {
    state.SkipWithError("no Sudoku puzzle on the board");
    return;
  }
  const int notes = FillAllNotes(*GameManager::Instance());
  game->Advance(0.2);
  eng::DrawList list;
  if (canvas) {
    bench_support::BuildFrame(list);
    canvas->Draw(list);
  }
  for (auto _ : state) {
    game->Frame();
    bench_support::BuildFrame(list);
    benchmark::DoNotOptimize(list.items.data());
    if (canvas) canvas->Draw(list);
  }
  state.counters["notes"] = notes;
  state.counters["items"] = static_cast<double>(list.items.size());
  state.counters["objects"] = static_cast<double>(eng::AllObjects().size());
}
BENCHMARK(BM_SudokuFrameFullNotes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One Setup of the 9 x 9 board with its puzzle (cells, notes and buttons from their pools).
void BM_SudokuBoardSetup(benchmark::State& state) {
  eng::log::SetQuiet(true);
  auto game = StartSudoku();
  if (!GameManager::Exists() || !GameManager::Instance()->ActivePuzzleData()) {
    state.SkipWithError("no Sudoku puzzle on the board");
    return;
  }
  GameManager* gm = GameManager::Instance();
  const int notes = state.range(0) == 1 ? FillAllNotes(*gm) : 0;
  for (auto _ : state) gm->puzzleBoard->Setup(gm->ActivePuzzleData());
  state.counters["notes"] = notes;
}
BENCHMARK(BM_SudokuBoardSetup)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The expert file the grader rates highest (most steps on a tie).
std::optional<quorvel::Sudoku::PuzzleData> HardestExpert(std::string& name, double& rating) {
  namespace fs = std::filesystem;
  std::optional<quorvel::Sudoku::PuzzleData> best;
  int bestSteps = -1;
  rating = -1;
  for (const auto& entry : fs::directory_iterator(std::string(TESSERA_ASSETS_DIR) + "/sudoku/puzzles/expert")) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    auto p = quorvel::Sudoku::PuzzleData::FromFile(text.str(), 0, "expert");
    if (!p) continue;
    sudoku::Puzzle givens(p->boxRows, p->boxCols);
    for (int r = 0; r < p->boardSize; ++r)
      for (int c = 0; c < p->boardSize; ++c)
        if (p->GetCellType(r, c) == CellType::Clue) givens.cells[r * p->boardSize + c] = p->GetNumber(r, c);
    const sudoku::Grade g = sudoku::grade(givens);
    if (g.rating() > rating || (g.rating() == rating && g.steps > bestSteps)) {
      rating = g.rating();
      bestSteps = g.steps;
      name = entry.path().filename().string();
      best.emplace(std::move(*p));
    }
  }
  return best;
}

void BM_SudokuHintReason(benchmark::State& state) {
  std::string name;
  double rating = 0;
  const auto puzzle = HardestExpert(name, rating);
  if (!puzzle) {
    state.SkipWithError("no expert puzzle found");
    return;
  }
  // The costliest explanation a player can ask for on it: every open cell of every board met
  // by taking one hint after another, each timed once; the slowest is measured.
  using quorvel::Sudoku::CellType;
  using quorvel::Sudoku::ExplainHint;
  std::optional<quorvel::Sudoku::PuzzleData> board, slowest;
  board.emplace(*puzzle);
  int row = -1, col = -1;
  double worst = -1;
  for (bool open = true; open;) {
    open = false;
    int nextRow = -1, nextCol = -1;
    for (int r = 0; r < board->boardSize; ++r)
      for (int c = 0; c < board->boardSize; ++c) {
        if (board->GetCellType(r, c) != CellType::Blank) continue;
        const auto t0 = std::chrono::steady_clock::now();
        const quorvel::Sudoku::HintReason why = ExplainHint(*board, r, c);
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        if (us > worst) worst = us, row = r, col = c, slowest.emplace(*board);
        if (!open) nextRow = why.row, nextCol = why.col;
        open = true;
      }
    if (open) board->ShowHint(nextRow, nextCol);
  }
  quorvel::Sudoku::HintReason why;
  for (auto _ : state) {
    why = ExplainHint(*slowest, row, col);
    benchmark::DoNotOptimize(why.text.data());
  }
  state.SetLabel(name + " " + why.technique + ": " + why.text);
  state.counters["rating"] = rating;
  state.counters["steps"] = why.steps;
}
BENCHMARK(BM_SudokuHintReason)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::Main(argc, argv); }
