// A game at rest on the software path: the window redraws only the part of the picture that
// changed since the last frame. Over a run of real frames (the passing light crossing the
// jewels, the bomb mode's pulsing frame) every picture drawn that way must be, pixel for
// pixel, the picture a whole redraw gives.
#include <SDL.h>

#include <cstring>

#include "backend/render/software_canvas.h"
#include "block_ui/whole_game_fixture.h"
#include "engine/frame_steps.h"

namespace block_test {
namespace {

class RestPictureTest : public WholeGameTest {
 protected:
  // Draws `frames` frames both ways; returns how many were drawn in part (not whole, not skipped).
  int CompareFrames(int frames) {
    eng::sdl::SoftwareCanvas whole(540, 960), changes(540, 960);
    EXPECT_TRUE(whole.Ok() && changes.Ok());
    if (!whole.Ok() || !changes.Ok()) return 0;
    int inPart = 0;
    for (int f = 0; f < frames; ++f) {
      game->Frame();
      eng::DrawList list;
      eng::render::BuildDrawList(list);
      whole.Draw(list);
      const SDL_Rect area = changes.DrawChanges(list);
      inPart += area.w > 0 && area.h > 0 && static_cast<long>(area.w) * area.h < 540L * 960;
      const SDL_Surface* a = whole.Surface();
      const SDL_Surface* b = changes.Surface();
      for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) == 0) continue;
        int x = 0;
        while (std::memcmp(ra + x * 4, rb + x * 4, 4) == 0) ++x;
        ADD_FAILURE() << "frame " << f << ": pixel " << x << "," << y << " differs (area " << area.x << "," << area.y
                      << " " << area.w << "x" << area.h << ")";
        return inPart;
      }
    }
    return inPart;
  }
};

TEST_F(RestPictureTest, ThePassingLightOverTheJewelsIsRedrawnInPartAsAWholeRedrawDrawsIt) {
  Start(rules::Mode::Classic,
        Record({"........", "........", "........", "........", "0123450.", "12345012", "23450123", "34501234"},
               {{0, 0, 1}, {7, 1, 2}, {1, 2, 3}}, 300));
  game->Advance(3.8 - Now());  // the first sweep starts 4 s after the scene
  const int inPart = CompareFrames(100);
  EXPECT_GE(inPart, 20) << "the light's steps should be redrawn in part";
}

TEST_F(RestPictureTest, TheBombModesPulsingFrameIsRedrawnInPartAsAWholeRedrawDrawsIt) {
  Start(rules::Mode::Bomb,
        Record({"........", "........", "........", "........", "........", "..0123..", ".123450.", "23450123"},
               {{0, 0, 1}, {7, 1, 2}, {1, 2, 3}}, 300));
  game->Advance(2.0);
  const int inPart = CompareFrames(60);
  EXPECT_GE(inPart, 10) << "the pulse's steps should be redrawn in part";
}

}  // namespace
}  // namespace block_test
