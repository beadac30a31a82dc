#pragma once
// Widths of text as the renderer draws it (DejaVu Sans through SDL2_ttf), for layout: a
// column that must hold a name asks how wide the name is before it is drawn.
#include <string>

namespace eng::sdl {

// Width of one line of `utf8` in units of the font size (a width of 2.5 at size 0.4 is 1.0);
// a negative value when no font can be opened.
float TextWidthEm(const std::string& utf8, bool bold);

}  // namespace eng::sdl
