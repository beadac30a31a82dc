#pragma once
// The scene "Game": the block game (block/game_scene.h), its screens, the timed clock's view and
// the presentation.
namespace game_scene {

void Build();

}  // namespace game_scene
