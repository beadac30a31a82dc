#include "app/scene_list.h"

#include "app/game_scene.h"
#include "app/sudoku_scene.h"
#include "block_ui/menu_scene.h"
#include "platform/scenes.h"
#include "services/startup_scene.h"

namespace app {

// One line per scene, in build order: the start-up scene is index 0.
void RegisterScenes() {
  eng::scenes::Register(0, "Startup", services::BuildStartupScene);
  eng::scenes::Register(1, "Menu", block_ui::BuildMenuScene);
  eng::scenes::Register(2, "Game", game_scene::Build);
  eng::scenes::Register(3, "Sudoku", app_scenes::BuildSudokuScene);
}

}  // namespace app
