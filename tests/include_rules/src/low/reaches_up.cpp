#include "high/user.h"
#include "low/helper.h"
