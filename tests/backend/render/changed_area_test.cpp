// Which part of the picture a new frame changes: the boxes of the items that differ, grown over
// any item that cannot be redrawn in part, and the whole picture when the frame itself changed.
#include "backend/render/changed_area.h"

#include <gtest/gtest.h>

#include <string>

#include "support/draw_list_fixture.h"

namespace eng::sdl::testing {
namespace {

const SDL_Rect kView{0, 0, 540, 960};

DrawList Three() {
  DrawList list = EmptyList({540, 960});
  list.items = {RectItem({100, 100}, {20, 20}, Color(1, 0, 0)), RectItem({300, 300}, {40, 40}, Color(0, 1, 0)),
                RectItem({400, 700}, {60, 60}, Color(0, 0, 1))};
  return list;
}

std::vector<ItemBox> Boxes(std::initializer_list<SDL_Rect> boxes, int inexact = -1) {
  std::vector<ItemBox> out;
  for (const SDL_Rect& b : boxes) out.push_back({b, static_cast<int>(out.size()) != inexact});
  return out;
}

std::string Str(const std::optional<SDL_Rect>& r) {
  if (!r) return "whole";
  return std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->w) + "x" + std::to_string(r->h);
}

TEST(ChangedArea, CoversTheOldAndNewPlaceOfWhatChangedAndGrowsOverWhatCannotBeDrawnInPart) {
  const SDL_Rect a{90, 90, 20, 20}, b{280, 280, 40, 40}, c{370, 670, 60, 60};
  const DrawList before = Three();
  struct Case {
    const char* what;
    int change;        // item that changes (-1: none)
    SDL_Rect newBox;   // its new box
    int inexact;       // item that cannot be redrawn in part (-1: none)
    std::string want;  // the area, or "whole"
  };
  const Case cases[] = {
      {"nothing changed", -1, {}, -1, "0,0 0x0"},
      {"an item moved: old and new place", 0, {120, 90, 20, 20}, -1, "90,90 50x20"},
      {"an item untouched by the area may be inexact", 0, {120, 90, 20, 20}, 2, "90,90 50x20"},
      {"an inexact item the area touches is taken whole", 1, {350, 650, 40, 40}, 2, "280,280 150x450"},
      {"an item that moved out of the view is clipped to it", 0, {530, 100, 20, 20}, -1, "90,90 450x30"},
      {"most of the view changed: drawn whole", 0, {0, 0, 540, 700}, -1, "whole"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DrawList now = before;
    std::vector<ItemBox> nowBoxes = Boxes({a, b, c}, k.inexact);
    if (k.change >= 0) {
      now.items[static_cast<size_t>(k.change)].center.x += 1;  // any difference counts
      nowBoxes[static_cast<size_t>(k.change)].box = k.newBox;
    }
    EXPECT_EQ(Str(ChangedArea(before, Boxes({a, b, c}, k.inexact), now, nowBoxes, kView)), k.want);
  }
}

TEST(ChangedArea, ItemsComingOrGoingOrANewFrameDrawEverything) {
  const DrawList before = Three();
  const auto boxes = Boxes({{90, 90, 20, 20}, {280, 280, 40, 40}, {370, 670, 60, 60}});
  DrawList fewer = before;
  fewer.items.pop_back();
  EXPECT_FALSE(ChangedArea(before, boxes, fewer, Boxes({{90, 90, 20, 20}, {280, 280, 40, 40}}), kView));
  DrawList cleared = before;
  cleared.clear = Color(1, 1, 1);
  EXPECT_FALSE(ChangedArea(before, boxes, cleared, boxes, kView));
  DrawList resized = before;
  resized.windowSize = {1080, 1920};
  EXPECT_FALSE(ChangedArea(before, boxes, resized, boxes, kView));
}

}  // namespace
}  // namespace eng::sdl::testing
