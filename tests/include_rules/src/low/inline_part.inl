// Code in a .inl file is read like any other.
#include "high/user.h"
