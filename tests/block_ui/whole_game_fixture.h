#pragma once
// The block game's fixture (tests/block/block_fixture.h) on the whole scene "Game" as the
// program builds it: the block game with its screens, the clock's view and the presentation,
// for the tests of what the block game and its screens do together.
#include "app/game_scene.h"
#include "block/block_fixture.h"
#include "platform/scenes.h"

namespace block_test {

class WholeGameTest : public BlockGameTest {
 protected:
  void SetUp() override {
    BlockGameTest::SetUp();
    eng::scenes::Register(2, "Game", game_scene::Build);
  }
};

}  // namespace block_test
