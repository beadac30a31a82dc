#include "backend/render/changed_area.h"

namespace eng::sdl {
namespace {

// Past this share of the view a partial redraw saves little and the whole is drawn.
constexpr double kMostOfTheView = 0.6;

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

std::optional<SDL_Rect> ChangedArea(const DrawList& before, const std::vector<ItemBox>& beforeBoxes,
                                    const DrawList& now, const std::vector<ItemBox>& nowBoxes, const SDL_Rect& view) {
  const size_t n = now.items.size();
  if (before.windowSize != now.windowSize || !(before.viewport == now.viewport) || before.clear != now.clear ||
      before.items.size() != n || beforeBoxes.size() != n || nowBoxes.size() != n)
    return std::nullopt;
  SDL_Rect area{0, 0, 0, 0};
  for (size_t i = 0; i < n; ++i)
    if (!(before.items[i] == now.items[i]) || beforeBoxes[i].standIn)
      area = Union(area, Union(beforeBoxes[i].box, nowBoxes[i].box));
  if (Empty(area)) return SDL_Rect{0, 0, 0, 0};
  // An item that cannot be redrawn in part is taken in whole; that may reach further items.
  for (bool grown = true; grown;) {
    grown = false;
    for (const ItemBox& b : nowBoxes) {
      if (b.partExact || Empty(b.box) || !SDL_HasIntersection(&area, &b.box) || Contains(area, b.box)) continue;
      area = Union(area, b.box);
      grown = true;
    }
  }
  SDL_Rect inView;
  if (SDL_IntersectRect(&area, &view, &inView) != SDL_TRUE) return SDL_Rect{0, 0, 0, 0};
  // Items are drawn only inside the view, so clipping the area to it loses nothing; but an
  // item sticking out of the view keeps its full box, which is why the test above is on the
  // unclipped area.
  if (static_cast<double>(inView.w) * inView.h > kMostOfTheView * static_cast<double>(view.w) * view.h)
    return std::nullopt;
  return inView;
}

}  // namespace eng::sdl
