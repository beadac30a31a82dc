#pragma once
// The piece templates and hard layouts of the game's resources, as the rules library takes
// them (rules::RuleData), for checking a game's record against the rules.
#include "rules/game.h"

namespace block {

// Read once and kept; empty lists (with the resources' log lines) when they are missing.
const rules::RuleData& GameRuleData();

}  // namespace block
