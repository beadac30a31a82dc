// A game at rest: the frame the window draws while nothing is dragged and only the looping
// decorations move (the bomb mode's pulsing frame, the passing light), on a board with
// jewels, at 540 x 960 on SDL's software renderer. Arg 0: the mode (8 classic, 11 bomb); arg 1:
// 0 draws every frame whole, 1 redraws only what changed (as the software window does). The
// frames run at 60 a second; the decorations step at 20, so two frames in three draw nothing.
//
//   build/<dir>/bench/bench_rest_bench
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench_support.h"
#include "block/block.h"
#include "engine/backend.h"
#include "platform/log.h"

namespace {

block::GameData HalfFull() {
  block::GameData d;
  d.score = 300;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 8; ++j)
      if ((i + j) % 3 != 0) d.cells.emplace_back(i, j, (i * 5 + j) % 6, 1, 0, 0);
  d.blocks = {{13, 0, 3}, {7, 1, 1}, {1, 2, 4}};
  return d;
}

void BM_FrameAtRest(benchmark::State& state) {
  const rules::Mode mode = rules::FindMode(static_cast<int>(state.range(0)))->mode;
  const bool changesOnly = state.range(1) == 1;
  auto canvas = bench_support::MakeCanvas(state, 540, 960);
  if (!canvas) return;
  eng::log::SetQuiet(true);
  // The mode's first-time tip is not what is measured.
  auto game = bench_support::StartOn(
      mode, HalfFull(),
      {std::string(rules::Row(rules::Mode::Bomb).tip.key), std::string(rules::Row(rules::Mode::Timed).tip.key),
       std::string(rules::Row(rules::Mode::Hard).tip.key)});
  game->Advance(3.0);
  eng::DrawList list;
  bench_support::BuildFrame(list);
  canvas->Draw(list);
  long pixels = 0, frames = 0;
  for (auto _ : state) {
    game->Frame();
    bench_support::BuildFrame(list);
    if (changesOnly) {
      const SDL_Rect area = canvas->DrawChanges(list);
      pixels += static_cast<long>(area.w) * area.h;
    } else {
      canvas->Draw(list);
      pixels += 540L * 960;
    }
    ++frames;
  }
  state.counters["items"] = static_cast<double>(list.items.size());
  state.counters["drawnShare"] = static_cast<double>(pixels) / (540.0 * 960.0 * static_cast<double>(frames));
  if (std::getenv("REST_ITEMS")) {
    // Each item alone, drawn 20 times: where the frame's time goes.
    eng::DrawList one = list;
    for (size_t k = 0; k < list.items.size(); ++k) {
      one.items = {list.items[k]};
      const auto t0 = std::chrono::steady_clock::now();
      for (int r = 0; r < 20; ++r) canvas->Draw(one);
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / 20;
      const auto& it = list.items[k];
      std::printf("%3zu %7.0f us  %s%s %4.0fx%-4.0f a=%.2f clips=%zu rot=%.0f\n", k, us, it.image.c_str(),
                  it.text.c_str(), it.size.x, it.size.y, it.color.a, it.clips.size(), it.rotation);
    }
  }
}
BENCHMARK(BM_FrameAtRest)->Args({8, 0})->Args({8, 1})->Args({11, 0})->Args({11, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::Main(argc, argv); }
