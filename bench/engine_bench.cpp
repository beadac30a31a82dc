// Engine figures: one frame of a busy scene (1,000 active sprites, 300 running tweens), and one
// software-rendered frame of the real game screen at 1080 × 1920. Start-up time, its peak memory
// and the CPU of a still screen are measured on the real program by measure_startup_and_idle.sh.
//
//   build/<dir>/bench/bench_engine_bench
#include "bench_support.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/tween.h"

namespace {
using namespace eng;

constexpr int kSprites = 1000;
constexpr int kTweens = 300;

// A grid of jewels over the whole view; every third one (300 in all) carries an endless tween
// of the kinds the game uses most (move, scale, rotation, fade), yoyo so that none ever ends.
void BuildBusyScene() {
  const char* art[] = {"jewel_0", "jewel_1", "jewel_2", "jewel_3", "jewel_4", "jewel_5", "jewel_6"};
  SceneObject* root = CreateObject("bench-root");
  int tweens = 0;
  for (int i = 0; i < kSprites; ++i) {
    SceneObject* o = CreateObject("jewel", root);
    const float x = -3.4f + 0.2f * static_cast<float>(i % 35);
    const float y = -6.2f + 0.43f * static_cast<float>(i / 35);
    o->SetLocalPosition({x, y, static_cast<float>(i % 7)});
    o->AddSprite(art[i % 7], {0.4f, 0.4f});
    if (i % 3 != 0 || tweens >= kTweens) continue;
    switch (tweens++ % 4) {
      case 0: tw::LocalMove(o, {x, y + 0.3f, 0}, 0.7f).SetLoops(-1, tw::LoopType::Yoyo); break;
      case 1: tw::Scale(o, 1.3f, 0.5f).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::OutBack); break;
      case 2: tw::Rotate(o, 90, 0.9f).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::InOutCubic); break;
      default: tw::Fade(o, 0.3f, 0.6f).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::Linear); break;
    }
  }
}

// (a) The frame loop's own work: input, components, tweens, destroy flush, scene step. The
// headless backend builds no draw list, so the second benchmark adds it (what the SDL loop does
// before handing the list to the renderer).
void BM_EngineFrame(benchmark::State& state) {
  log::SetQuiet(true);
  headless::HeadlessGame game;
  BuildBusyScene();
  game.Frame();
  for (auto _ : state) game.Frame();
  state.counters["tweens"] = tw::ActiveCount();
  state.counters["objects"] = static_cast<double>(AllObjects().size());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWithDrawList(benchmark::State& state) {
  log::SetQuiet(true);
  headless::HeadlessGame game;
  BuildBusyScene();
  game.Frame();
  DrawList list;
  for (auto _ : state) {
    game.Frame();
    bench_support::BuildFrame(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_EngineFrameWithDrawList)->Unit(benchmark::kMicrosecond);

// (b) One frame drawn by SDL's software renderer into a 1080 × 1920 surface: the game screen
// (classic mode, first-run tutorial on the board: background, board, jewels, tray, hand, HUD),
// and the busy scene above as a worst case. The art is rasterised on the first draw and cached,
// as in the window; the figure is a frame after that.
void BM_SoftwareFrame1080x1920(benchmark::State& state) {
  log::SetQuiet(true);
  headless::Options o;
  o.width = 1080;
  o.height = 1920;
  headless::HeadlessGame game(o);
  if (state.range(0) == 0) {
    app::RegisterScenes();
    block::Data::InitStatic();
    block::Data::idTypeGame = rules::Mode::Classic;
    block::Data::Init();
    game.LoadScene("Game");
    game.Advance(3.0);  // the tutorial has put its jewels and hand on screen
    state.SetLabel("game screen");
  } else {
    BuildBusyScene();
    game.Advance(0.5);
    state.SetLabel("1,000 sprites");
  }
  DrawList list;
  bench_support::BuildFrame(list);
  auto canvas = bench_support::MakeCanvas(state, 1080, 1920);
  if (!canvas) return;
  canvas->Draw(list);  // fills the art and text caches
  for (auto _ : state) canvas->Draw(list);
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_SoftwareFrame1080x1920)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::Main(argc, argv); }
