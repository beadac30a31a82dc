// Block game figures: the end-of-move check on a crowded 10 x 10 board with six tray pieces,
// and one whole frame of the game scene (frame loop and draw list) in the middle of a
// five-line clear: bursts, jewel copies, score label, caption, screen shake.
//
//   build/<dir>/bench/bench_block_bench
#include <memory>
#include <vector>

#include "bench_support.h"
#include "block/block.h"
#include "engine/backend.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace {

// Crowded: every third cell of each row is free, staggered so no two free cells touch. Only
// the two dots fit; the square, the 5-bar, the big corner and the T are tried at every free
// anchor and fit nowhere.
void BM_CheckAbilitiContinue(benchmark::State& state) {
  eng::log::SetQuiet(true);
  block::GameData d;
  d.score = 500;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      if ((i + j) % 3 != 0) d.cells.emplace_back(i, j, (i * 7 + j) % 6, 1, 0, 0);
  d.blocks = {{0, 0, 1}, {8, 1, 2}, {12, 2, 3}, {10, 0, 4}, {11, 1, 5}, {0, 2, 0}};
  auto game = bench_support::StartOn(rules::Mode::Easy, d);
  block::Manager* m = block::Manager::instance;
  if (!m || m->TrayBlocks().size() != 6) {
    state.SkipWithError("the crowded game did not load");
    return;
  }
  for (auto _ : state) m->CheckAbilitiContinue();
  int fits = 0;
  for (block::Block* b : m->TrayBlocks()) fits += b->isVisible;
  state.counters["tray"] = static_cast<double>(m->TrayBlocks().size());
  state.counters["fitting"] = fits;
  state.counters["filled"] = static_cast<double>(d.cells.size());
}
BENCHMARK(BM_CheckAbilitiContinue)->Unit(benchmark::kMicrosecond);

// Five rows one cell short on the 8 x 8 board; the upright 5-bar closes all of them.
block::GameData FiveLines() {
  block::GameData d;
  d.score = 100;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 7; ++j) d.cells.emplace_back(i, j, (i + j) % 6, 1, 0, 0);
  for (int j = 0; j < 8; j += 2) d.cells.emplace_back(6, j, 2, 1, 0, 0);
  d.blocks = {{13, 0, 3}, {7, 1, 1}, {1, 2, 4}};
  return d;
}

// Measures frames from 0.2 s to 0.7 s after the drop (the wave is still running, bursts and
// the label are on screen); then the clear is set up again with the timer paused. Arg 0: the
// frame loop and its draw list; arg 1: also drawn by SDL's software renderer into the
// window picture (art cached, as in the window after the first frames); arg 2: the same drawn
// frame of the same board before the drop, for comparison; arg 3: as arg 1 with the turned
// sprites drawn by SDL's rotating copy instead of our blitter. The second argument is the width of
// the window picture: 540 (540 x 960) or 1080 (1080 x 1920, everything drawn twice as large).
void BM_FrameInFiveLineClear(benchmark::State& state) {
  const bool draw = state.range(0) >= 1;
  const bool drop = state.range(0) <= 1 || state.range(0) == 3;
  const int width = static_cast<int>(state.range(1));
  std::unique_ptr<eng::sdl::SoftwareCanvas> canvas;
  if (draw && !(canvas = bench_support::MakeCanvas(state, width, width * 16 / 9))) return;
  if (canvas && state.range(0) == 3) canvas->Drawer().UseOwnBlitter(false);
  eng::log::SetQuiet(true);
  std::unique_ptr<eng::headless::HeadlessGame> game;
  int framesLeft = 0;
  eng::DrawList list;
  size_t objects = 0;
  int points = 0;
  long rasters = 0;  // art rasterised inside the measured frames
  auto setUp = [&] {
    game.reset();
    game = bench_support::StartOn(rules::Mode::Classic, FiveLines());
    points = 5 + 1440;
    if (drop) {
      const int before = block::Manager::instance ? block::Manager::instance->score : 0;
      bench_support::DropPiece(*game, 0, 0, 7);
      points = block::Manager::instance ? block::Manager::instance->score - before : 0;
    }
    game->Advance(0.2);
    framesLeft = 30;
    if (canvas) {  // fills the art and text caches
      bench_support::BuildFrame(list);
      canvas->Draw(list);
    }
  };
  setUp();
  if (points != 5 + 1440) {
    state.SkipWithError("the five-line clear did not happen");
    return;
  }
  for (auto _ : state) {
    if (framesLeft == 0) {
      state.PauseTiming();
      setUp();
      state.ResumeTiming();
    }
    game->Frame();
    bench_support::BuildFrame(list);
    benchmark::DoNotOptimize(list.items.data());
    const int rastersBefore = bench_support::Rasterisations(canvas.get());
    if (canvas) canvas->Draw(list);
    rasters += bench_support::Rasterisations(canvas.get()) - rastersBefore;
    objects = eng::AllObjects().size();
    --framesLeft;
  }
  state.counters["items"] = static_cast<double>(list.items.size());
  state.counters["rasters_per_frame"] = benchmark::Counter(rasters, benchmark::Counter::kAvgIterations);
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_FrameInFiveLineClear)
    ->Args({0, 540})
    ->Args({1, 540})
    ->Args({2, 540})
    ->Args({3, 540})
    ->Args({1, 1080})
    ->Args({2, 1080})
    ->Args({3, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::Main(argc, argv); }
