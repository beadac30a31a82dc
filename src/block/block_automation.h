#pragma once
// The block game's automation: the `place INDEX ROW COL` script command and the game's fields
// of `dump` (mode, score, best, board, colors, tray, unique, flags, countStep, saved).
#include <string>
#include <vector>

#include "platform/json.h"

namespace block_automation {

void Register();  // once per process; safe to call again
eng::Json DumpState(const std::string& field);
// Queues the touches of `place`; returns an error message or "".
std::string Place(const std::vector<std::string>& args);

}  // namespace block_automation
