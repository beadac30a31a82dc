#include <SDL.h>

#include <nlohmann/json.hpp>
