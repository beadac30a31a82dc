#pragma once
// The special pieces in the automation `dump`: "bombs" and "addTimes" (each {i, j, count,
// isEat}, in their keeper's order), "rockets" ({i, j}) and "fliers" (how many are in flight).
#include <string>

#include "platform/json.h"

namespace block {

namespace specials_automation {

void Register();
eng::Json DumpState(const std::string& field);

}  // namespace specials_automation

}  // namespace block
