#pragma once
// A surface written as a PNG file. The image is encoded in memory and then written with every
// write checked, so a full disk or a device that takes no data (/dev/full) is a failure, not
// a screenshot that silently went nowhere.
#include <string>

struct SDL_Surface;

namespace eng::sdl {

bool WritePng(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace eng::sdl
