#pragma once
#include "high/user.h"
#include "low/helper.h"
#include "platform/thing.h"
