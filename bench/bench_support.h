#pragma once
// What the benchmarks share: the game scene started on a stored game, a piece dragged in by
// touch, the draw list of a frame, SDL's software renderer as the window's stand-in, and main().
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/scene_list.h"
#include "backend/headless/headless_game.h"
#include "backend/render/art_textures.h"
#include "backend/render/renderer.h"
#include "backend/render/software_canvas.h"
#include "block/block_automation.h"
#include "block/data.h"
#include "block/game_data.h"
#include "block/manager.h"
#include "engine/frame_steps.h"
#include "platform/prefs.h"
#include "rules/mode_table.h"
#include "services/provider.h"

namespace bench_support {

// Starts the game scene in `mode` on a stored game, tutorial done (and the typed store's
// switches in `setFlags` on, e.g. a mode's tip seen), and runs it until the controller has
// loaded it and the tray has slid in.
inline std::unique_ptr<eng::headless::HeadlessGame> StartOn(rules::Mode mode, const block::GameData& record,
                                                            std::initializer_list<std::string> setFlags = {}) {
  auto game = std::make_unique<eng::headless::HeadlessGame>();
  app::RegisterScenes();
  block::Data::idTypeGame = mode;
  block::Data::Init();
  auto& typed = eng::prefs::Typed();
  typed.SetInt(block::Data::KEY_HELP, block::Data::HELP_DONE);
  for (const std::string& key : setFlags) typed.SetBool(key, true);
  typed.SetString(block::Data::KEY_GAME_DATA, record.ToJson());
  typed.Flush();
  block::Data::InitStatic();
  block::Data::idTypeGame = mode;
  block::Data::Init();
  game->LoadScene("Game");
  for (int k = 0; k < 600 && !(block::Manager::instance && block::Manager::instance->Loaded()); ++k) game->Frame();
  game->Advance(0.6);
  return game;
}

// Drags tray piece `index` onto the board so that it lands at (row, col), as a finger would.
inline void DropPiece(eng::headless::HeadlessGame& game, int index, int row, int col) {
  std::string error;
  const auto path = block::block_automation::PlanPlace(index, row, col, &error);
  game.TouchDown(path.down);
  game.Advance(block::block_automation::kPickUpWait);
  for (const eng::Vec2& p : path.moves) game.TouchMove(p);
  game.TouchUp();
}

// The draw list of the scene as it stands, built afresh into `list`.
inline void BuildFrame(eng::DrawList& list) {
  list.items.clear();
  eng::render::BuildDrawList(list);
}

// A software canvas of width x height; nullptr, with the benchmark marked skipped, when SDL
// cannot make one.
inline std::unique_ptr<eng::sdl::SoftwareCanvas> MakeCanvas(benchmark::State& state, int width, int height) {
  auto canvas = std::make_unique<eng::sdl::SoftwareCanvas>(width, height);
  if (canvas->Ok()) return canvas;
  state.SkipWithError("no software renderer");
  return nullptr;
}

// Art rasterised so far by the canvas's renderer (0 without a canvas).
inline int Rasterisations(const eng::sdl::SoftwareCanvas* canvas) {
  return canvas ? canvas->Drawer().Art().Rasterisations() : 0;
}

// main() of every benchmark program: the software path without a display (no Mesa, no window,
// no sound device), then Google Benchmark as usual.
inline int Main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  services::ProvideServices();  // as the program's start-up does: the screens reach them
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
