#pragma once
// Desktop analytics, for tests: the status its dependency check answers with (Available until
// set; a fresh start puts it back).
#include "platform/analytics.h"

namespace sdk::desktop {

void SetDependencyStatus(eng::analytics::DependencyStatus status);

}  // namespace sdk::desktop
