// The busiest picture of the block game, a five-line clear in full swing (turning bursts, jewel
// copies, the score label), drawn on the software path with our blitter for the turned sprites
// and with SDL's rotating copy: the two pictures must agree within the difference of their
// filtering, at the window's size and at twice it.
#include <SDL.h>

#include "backend/render/renderer.h"
#include "backend/render/software_canvas.h"
#include "block_fixture.h"
#include "engine/frame_steps.h"

namespace block_test {
namespace {

class ClearPictureTest : public BlockGameTest {};

TEST_F(ClearPictureTest, OwnBlitterDrawsTheFiveLineClearAsSdlDoes) {
  constexpr int kBar5Up = 13;  // the upright 5-bar
  Start(rules::Mode::Classic,
        Record({"........", "........", "........", "5555555.", "5555555.", "5555555.", "5555555.", "5555555."},
               {{kBar5Up, 0, 3}}, 100));
  Place(0, 0, 7);
  ASSERT_EQ(Score(), 100 + 5 + 1440);
  game->Advance(0.3);
  eng::DrawList list;
  eng::render::BuildDrawList(list);
  int turned = 0;
  for (const eng::DrawItem& item : list.items) turned += item.kind == eng::DrawItem::Kind::Sprite && item.rotation != 0;
  ASSERT_GT(turned, 5) << "no bursts on screen";
  for (int width : {540, 1080}) {
    SCOPED_TRACE(width);
    const int height = width * 16 / 9;
    eng::sdl::SoftwareCanvas ours(width, height), sdls(width, height);
    ASSERT_TRUE(ours.Ok() && sdls.Ok());
    sdls.Drawer().UseOwnBlitter(false);
    ours.Draw(list);
    sdls.Draw(list);
    long total = 0, far = 0;
    for (int y = 0; y < height; ++y) {
      const auto* a = static_cast<const Uint8*>(ours.Surface()->pixels) + y * ours.Surface()->pitch;
      const auto* b = static_cast<const Uint8*>(sdls.Surface()->pixels) + y * sdls.Surface()->pitch;
      for (int x = 0; x < width * 4; x += 4) {
        int worst = 0;
        for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(a[x + k] - b[x + k]));
        total += worst;
        far += worst > 48;
      }
    }
    const double pixels = static_cast<double>(width) * height;
    // Levels out of 255 over the whole picture; the strong differences sit on the bursts' thin
    // rays, where one filter catches a ray a pixel sooner than the other.
    EXPECT_LT(total / pixels, 3.0);
    EXPECT_LT(far / pixels, 0.015);
  }
}

}  // namespace
}  // namespace block_test
