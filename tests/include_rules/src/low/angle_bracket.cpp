// A project header in angle brackets is still a project header.
#include <high/user.h>
