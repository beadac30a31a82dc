// Special pieces' figure: one whole frame of the game scene (frame loop and draw list) while a
// chain of three rockets clears its crosses over a full 10 x 10 board, with every effect of
// the move live: the line's wave of jewel copies and bursts, the score label, the screen
// shake, the rockets' sounds and twelve fliers, each clearing its cells as it passes.
//
//   build/<dir>/bench/bench_board_items_bench
#include <algorithm>
#include <chrono>
#include <memory>

#include "bench_support.h"
#include "block/board_items/rocket.h"
#include "engine/backend.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace {

// Full but for (0, 0), where the dot completes row 0, and (5, 0) and (9, 9). Rocket 1 lies in
// row 0; its column meets rocket 2 in row 7, whose row meets rocket 3 in column 1.
block::GameData FullBoardWithThreeRockets() {
  block::GameData d;
  d.score = 100;
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      if ((i == 0 && j == 0) || (i == 5 && j == 0) || (i == 9 && j == 9)) continue;
      const bool rocket = (i == 0 && j == 4) || (i == 7 && j == 4) || (i == 7 && j == 1);
      d.cells.emplace_back(i, j, (i * 7 + j * 3) % 6, rocket ? 4 : 1, 0, 0);
    }
  }
  d.blocks = {{0, 0, 1}, {13, 1, 2}};
  return d;
}

int Fliers() { return block::PoolsRocket::instance ? block::PoolsRocket::instance->rocketFlyObjects.Count() : 0; }

// Every frame from the first launch to the last landing is measured; then the move is set up
// again with the timer paused. Arg 0: the frame loop and its draw list; arg 1: also drawn by
// SDL's software renderer into the window picture (art cached, as in the window). The second
// argument is the picture's width: 540 (540 x 960) or 1080 (1080 x 1920). Arg 2: as arg 1 with
// the turned sprites drawn by SDL's rotating copy instead of our blitter.
void BM_FrameInRocketChain(benchmark::State& state) {
  std::unique_ptr<eng::sdl::SoftwareCanvas> canvas;
  const int width = static_cast<int>(state.range(1));
  if (state.range(0) >= 1 && !(canvas = bench_support::MakeCanvas(state, width, width * 16 / 9))) return;
  if (canvas && state.range(0) == 2) canvas->Drawer().UseOwnBlitter(false);
  eng::log::SetQuiet(true);
  std::unique_ptr<eng::headless::HeadlessGame> game;
  eng::DrawList list;
  bool flying = false;
  int mostFliers = 0, chains = 0;
  size_t mostObjects = 0, mostItems = 0;
  double worstUs = 0;
  long rasters = 0;  // art rasterised inside the measured frames
  auto setUp = [&] {
    game.reset();
    game = bench_support::StartOn(rules::Mode::Easy, FullBoardWithThreeRockets());
    bench_support::DropPiece(*game, 0, 0, 0);
    for (int k = 0; k < 120 && Fliers() == 0; ++k) game->Frame();  // the first launch
    flying = Fliers() > 0;
    ++chains;
    if (canvas) {  // fills the art and text caches
      bench_support::BuildFrame(list);
      canvas->Draw(list);
    }
  };
  setUp();
  if (!flying) {
    state.SkipWithError("the rocket did not launch");
    return;
  }
  for (auto _ : state) {
    if (!flying) {
      state.PauseTiming();
      setUp();
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    game->Frame();
    bench_support::BuildFrame(list);
    benchmark::DoNotOptimize(list.items.data());
    const int rastersBefore = bench_support::Rasterisations(canvas.get());
    if (canvas) canvas->Draw(list);
    rasters += bench_support::Rasterisations(canvas.get()) - rastersBefore;
    worstUs = std::max(worstUs,
                       std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    const int fliers = Fliers();
    mostFliers = std::max(mostFliers, fliers);
    mostObjects = std::max(mostObjects, eng::AllObjects().size());
    mostItems = std::max(mostItems, list.items.size());
    flying = fliers > 0;
  }
  state.counters["chains"] = chains;
  state.counters["most_fliers"] = mostFliers;
  state.counters["most_objects"] = static_cast<double>(mostObjects);
  state.counters["most_items"] = static_cast<double>(mostItems);
  state.counters["worst_frame_us"] = worstUs;
  state.counters["rasters_per_frame"] = benchmark::Counter(rasters, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameInRocketChain)
    ->Args({0, 540})
    ->Args({1, 540})
    ->Args({2, 540})
    ->Args({1, 1080})
    ->Args({2, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::Main(argc, argv); }
