#pragma once
// The special pieces' part of the game scene: their three keepers with the piece templates,
// their fields of the automation `dump`, and the bomb mode's layer over the board frame.
namespace eng {
class SceneObject;
}

namespace block {

namespace board_items_scene {

void BuildKeepers();
// Fills the board's bomb-mode layer (shown only in bomb mode): the frame glows hot, with a
// spark at each corner, pulsing like a lit fuse.
void FillBoomLayer(eng::SceneObject* boomLayer);

}  // namespace board_items_scene

}  // namespace block
