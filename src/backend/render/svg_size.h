#pragma once
// The size an SVG file declares for itself (the root element's width and height, else its
// viewBox), read without parsing the drawing: the rasteriser scales the art uniformly from this
// size, so knowing it up front lets the first rasterisation already be the right one.
#include <string>
#include <string_view>

namespace eng::sdl {

struct SvgSize {
  float w = 0, h = 0;
  bool Known() const { return w > 0 && h > 0; }
  // The viewBox (the declared size when there is none) and where the root's tag lies.
  float viewX = 0, viewY = 0, viewW = 0, viewH = 0;
  size_t rootBegin = 0, rootEnd = 0;  // "<svg" up to, not including, its ">"
};

// Unknown (0 × 0) when the root has no usable size: units other than px, percentages, or
// no svg element at all.
SvgSize ReadSvgSize(std::string_view svg);

// The same picture cut to a horizontal band: what lies from `top` down for `height`, in the
// declared size's units, as an SVG of its own (the root's size and viewBox changed, the rest
// untouched). Rasterised at the same scale, its rows are those rows of the whole picture, so
// a large picture can be rasterised in bands side by side. Empty when the root's viewBox is
// not in the declared size's proportions (a stretched picture is not cut).
std::string SvgBand(std::string_view svg, const SvgSize& size, double top, double height);

// The same picture stretched to w × h pixels (the root's size set to them, its viewBox kept and
// its aspect ratio let go), so a sprite drawn out of its art's proportions, such as a square
// drawn as a thin line, gets a raster of its own size instead of one that is stretched at every
// draw. Empty when the root has no usable size.
std::string SvgStretched(std::string_view svg, const SvgSize& size, int w, int h);

}  // namespace eng::sdl
