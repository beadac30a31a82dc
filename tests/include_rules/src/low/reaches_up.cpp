#include "low/helper.h"
#include "high/user.h"
