#pragma once
// The scene the block game's tests play on: the block game's part of "Game" and the timed
// clock's view, without the screens (the tests record the calls to them through the hooks).
#include "block/clock/clock_view.h"
#include "block/game_scene.h"

namespace block_test {

inline void BlockScene() {
  block::BuildGameScene();
  block::clock_view::Build();
}

}  // namespace block_test
