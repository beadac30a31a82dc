#pragma once
// Where the menu's parts sit. The menu is laid out on a 540 x 960 canvas (the window's
// reference size) mapped onto the 7.2 x 12.8 world view, so one canvas pixel is 7.2 / 540
// world units; anchored values (x 155, y -160 ...) are canvas pixels.
#include "rules/mode_table.h"

namespace block_ui::menu_layout {

constexpr float kUnit = 7.2f / 540.0f;
constexpr float kTop = 6.4f, kBottom = -6.4f;
constexpr float kBarHeight = 160 * kUnit;
// The dark band behind a bar: solid over the bar's outer half, then fading out past its inner
// edge, so the jewels floating there are not cut by a hard line.
constexpr float kBandHeight = 210 * kUnit;

inline float FromAnchored(float canvasPixels) { return canvasPixels * kUnit; }
// Centre y of the top bar whose lower edge is at anchored y (from the top of the screen).
inline float TopY(float anchoredY) { return kTop + FromAnchored(anchoredY) + kBarHeight * 0.5f; }
// Centre y of the bottom bar whose lower edge is at anchored y (from the bottom).
inline float BottomY(float anchoredY) { return kBottom + FromAnchored(anchoredY) + kBarHeight * 0.5f; }

constexpr float kTileSize = 1.95f;
// The Sudoku's tile, on the second row of tiles (the mode table places the mode tiles, on the
// same two rows).
constexpr float kSecondRowY = rules::mode_rows::kSecondRowY;
constexpr float kTitleY = 3.45f;

// The player's name on its plate (in the top bar): left edge, letter height, and the width it
// may take before it shrinks or is cut, which keeps it inside the plate.
constexpr float kNameX = -2.75f;
constexpr float kNameSize = 0.32f;
constexpr float kNameRoom = 2.0f;

}  // namespace block_ui::menu_layout
