#pragma once
// The effect objects of the block game, as templates the game scene hands to its keepers:
// jewel copies, crack animations, dead blocks, jewel bursts "0".."5", the only-position
// marker "Suggest" and the bomb's "Explosive". Also registers the skeletal animations they
// and the board decorations play.
#include <vector>

#include "effects/pools.h"
#include "platform/scene.h"

namespace effects {

namespace effect_templates {

constexpr float kJewelSize = 0.8f;  // drawn size of a jewel in a cell's own units

eng::Template CellShadownTemplate();
eng::Template CrackTemplate();
eng::Template DeadBlockTemplate();
std::vector<Pools::NamedTemplate> NamedEffects();

// Skeleton names: "crack" (one looping animation per jewel colour), "deco_top" and
// "deco_bottom" (the board decorations' "animation").
void RegisterSkeletons();

}  // namespace effect_templates

}  // namespace effects
