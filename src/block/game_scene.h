#pragma once
// The block game's part of the scene "Game": the board, tray, decorations, tutorial hand,
// captions, effect keepers and controller, laid out on the 7.2 x 12.8 world view (y above 4.5
// is left for the HUD, the strip below the tray for the banner). The program adds the screens,
// the timed clock's view and the presentation (app/game_scene.h); the block game's own tests
// play on this part with the clock's view alone.
namespace block {

void BuildGameScene();

}  // namespace block
