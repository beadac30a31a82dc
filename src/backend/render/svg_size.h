#pragma once
// The size an SVG file declares for itself (the root element's width and height, else its
// viewBox), read without parsing the drawing: the rasteriser scales the art uniformly from this
// size, so knowing it up front lets the first rasterisation already be the right one.
#include <string_view>

namespace eng::sdl {

struct SvgSize {
  float w = 0, h = 0;
  bool Known() const { return w > 0 && h > 0; }
};

// Unknown (0 × 0) when the root has no usable size: units other than px, percentages, or
// no svg element at all.
SvgSize ReadSvgSize(std::string_view svg);

}  // namespace eng::sdl
