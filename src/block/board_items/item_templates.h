#pragma once
// The special pieces as templates for their keepers: the bomb with its count, the rocket, the
// rocket's flier and the extra-time marker with its seconds. Sizes are in a cell's own units
// (a jewel is drawn 0.8 wide), so the pieces scale with the board like the jewels.
#include "platform/scene.h"

namespace block {

namespace special_templates {

eng::Template BombTemplate();
eng::Template RocketTemplate();
eng::Template RocketFlyTemplate();
eng::Template TimeAddTemplate();

}  // namespace special_templates

}  // namespace block
