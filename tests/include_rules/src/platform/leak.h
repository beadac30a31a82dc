#pragma once
// platform/ sees only the standard library: a module header reached through it is refused.
#include <vector>

#include "low/helper.h"
