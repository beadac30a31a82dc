#pragma once
// The game scene's presentation extras: the passing light over the jewels and, when the
// deployment settings ask for it, the frames-per-second overlay.

namespace block_ui {

namespace presentation {

void BuildGameScene();

}  // namespace presentation

}  // namespace block_ui
