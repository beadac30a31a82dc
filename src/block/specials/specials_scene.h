#pragma once
// The special pieces' part of the game scene: their three keepers with the piece templates,
// and their fields of the automation `dump`.
namespace specials_scene {

void BuildKeepers();

}  // namespace specials_scene
