// The header named through a macro cannot be read by the rule, so it is refused.
#define LOW_UPWARD "high/user.h"
#include LOW_UPWARD
