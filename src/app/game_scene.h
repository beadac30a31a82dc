#pragma once
// The scene "Game": the block game's board, tray, decorations, tutorial hand, captions,
// effect keepers and controller, laid out on the 7.2 x 12.8 world view (y above 4.5 is left
// for the HUD, the strip below the tray for the banner).
namespace game_scene {

void Build();

}  // namespace game_scene
