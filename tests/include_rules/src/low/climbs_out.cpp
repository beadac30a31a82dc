// A path that climbs out of src/ hides whose header it is.
#include "../high/user.h"
