#pragma once
#include <string>

#include "platform/thing.h"
