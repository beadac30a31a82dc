#include "app/game_scene.h"

#include "block/clock/clock_view.h"
#include "block/game_scene.h"
#include "block_ui/game_screens.h"
#include "block_ui/presentation/presentation.h"
#include "platform/scene.h"

namespace game_scene {

void Build() {
  block::BuildGameScene();
  block_ui::BuildGameScreens(nullptr, eng::layers::Block);
  block::clock_view::Build();  // the timed mode's clock, in the strip between score and board
  block_ui::presentation::BuildGameScene();
}

}  // namespace game_scene
