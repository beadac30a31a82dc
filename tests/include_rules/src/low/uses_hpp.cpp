// Including a project header that is not a .h file is refused (the .h is the interface).
#include "low/table.hpp"
