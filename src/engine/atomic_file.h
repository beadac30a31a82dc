#pragma once
// The engine's file helpers are declared for every layer in platform/files.h.
#include "platform/files.h"
