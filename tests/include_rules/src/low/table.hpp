#pragma once
// Code in a .hpp file is read like any other.
#include "high/user.h"
