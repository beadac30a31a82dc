#pragma once
// The typed preference a mode's one-time tip is remembered under, for tests that mark a tip as
// seen (so it does not lie over the board) or check that it was.
#include <string>

#include "rules/mode_table.h"

namespace test {
inline std::string TipKey(rules::Mode mode) { return std::string(rules::Row(mode).tip.key); }
}  // namespace test
