#pragma once
// The part of the picture a new frame changes, so that the software path can redraw only that
// part over the previous frame and hand only it to the display. Pure: the renderer supplies
// where each item can draw and whether a part of it, drawn inside a smaller clip, comes out
// the same as that part of the whole (a straight copy does; a scaled copy or a turned one
// drawn by SDL samples differently once clipped, so such an item is redrawn whole or not at
// all).
#include <SDL_rect.h>

#include <optional>
#include <vector>

#include "engine/backend.h"

namespace eng::sdl {

struct ItemBox {
  SDL_Rect box{0, 0, 0, 0};  // output pixels the item can touch (empty: nothing)
  bool partExact = true;     // drawn inside a smaller clip, its pixels there are unchanged
  bool standIn = false;      // drawn from an animation's stand-in raster: redrawn once at rest
};

// The area to redraw (items that changed, and those drawn from a stand-in before): an empty
// rectangle when nothing changed, std::nullopt when the whole
// picture must be drawn (the lists' frame changed, items came or went, or most of the view
// changed anyway). `view` is the letterboxed view in output pixels; the area lies inside it.
std::optional<SDL_Rect> ChangedArea(const DrawList& before, const std::vector<ItemBox>& beforeBoxes,
                                    const DrawList& now, const std::vector<ItemBox>& nowBoxes, const SDL_Rect& view);

}  // namespace eng::sdl
