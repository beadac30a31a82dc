#pragma once
// The menu scene: background, bars, title, the mode tiles, the round buttons, the settings
// panel and the black fade, with the Menu component wired to them.
namespace block_ui {
void BuildMenuScene();
}
