// Screen shake, the passing light, fixed-rate skeleton stepping and the frame-rate overlay.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/game_scene.h"
#include "block/cell.h"
#include "block/cells.h"
#include "block/data.h"
#include "block_ui/game_effects_fixture.h"
#include "block_ui/presentation/flash_light.h"
#include "block_ui/presentation/hudfps.h"
#include "effects/custom_skeleton.h"
#include "effects/shake.h"
#include "platform/camera.h"
#include "platform/haptics.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "platform/skeleton.h"

namespace effects_test {
namespace {

// Checks timed screen effects against a simulated clock: the shake, the skeleton stepping, the
// frame-rate overlay and the passing light. The timed tests advance the game by chosen amounts and
// look at counters and positions around the moment something is due, so the amounts add up and
// changing one shifts the checks after it. The light tests use their own fixture, which loads the
// real game scene with the tutorial already done, because the sweep needs a board with cells.
TEST_F(GameEffectsTest, AShakePulsesOnceAndEveryShakeEndsAtTheRestPosition) {
  Start();
  auto* rig = eng::CreateObject("CameraRig");
  rig->SetPosition({0.5f, -0.25f, 0});
  rig->AddComponent<effects::Shake>();
  const int impacts = eng::haptics::ImpactCount();
  effects::Shake::ShakeScreen();
  EXPECT_EQ(eng::haptics::ImpactCount(), impacts + 1);
  game->Advance(0.2);
  const eng::Vec3 p = rig->Position();
  EXPECT_GT(std::fabs(p.x - 0.5f) + std::fabs(p.y + 0.25f), 0.0f) << "moving while it shakes";
  effects::Shake::ShakeScreen();  // a second shake half way through the first
  EXPECT_EQ(eng::haptics::ImpactCount(), impacts + 2);
  game->Advance(0.9);
  // This is 1.1 s after the first shake and 0.9 s after the second, and one is left. If both last
  // equally long, that is between 0.9 and 1.1 s, so 0.35 s later the second is over too.
  EXPECT_EQ(effects::Shake::instance->Running(), 1);
  game->Advance(0.35);
  EXPECT_EQ(effects::Shake::instance->Running(), 0);
  // The second shake began while the rig was displaced, so it must return to the original rest
  // position, not to where it found the rig.
  EXPECT_EQ(rig->Position(), (eng::Vec3{0.5f, -0.25f, 0}));
  EXPECT_EQ(eng::camera::Offset().x, 0.5f);
}

TEST_F(GameEffectsTest, SkeletonsStepTwentyFourTimesASecondAndKeepRealTime) {
  Start();
  eng::SkeletonData data;
  data.name = "test_long";
  // Ten seconds outlast the 2.5 s and few frames used here, so the animation, which does not loop,
  // cannot end and stop the clock under test.
  data.animations.push_back({"walk", 10.0f, [](eng::SceneObject&, float) {}});
  eng::RegisterSkeleton(data);
  auto* o = eng::CreateObject("Skeleton");
  auto* player = o->AddComponent<eng::SkeletonPlayer>("test_long");
  auto* fixed = o->AddComponent<effects::CustomSkeleton>();
  player->SetAnimation(0, "walk", false);
  game->Frame();  // first frame: takes the stepping over
  EXPECT_TRUE(player->manualStepping);
  const int first = fixed->Steps();
  const float t0 = player->CurrentTime();
  game->Advance(2.0);
  // 2 s at 24 steps a second make 48; one either way allows for where the first step falls within
  // the interval.
  EXPECT_NEAR(fixed->Steps() - first, 48, 1);
  // Whole steps only: the animation never runs ahead of the clock and lags it by less than one.
  const float advanced = player->CurrentTime() - t0;
  EXPECT_LE(advanced, 2.0f + 1e-3f);
  EXPECT_GT(advanced, 2.0f - fixed->timeInterval);
  // Rounding can leave the remainder just below a full interval instead of near zero, so the
  // distance to the nearer multiple is what counts.
  const float rest = std::fmod(advanced, fixed->timeInterval);
  EXPECT_LT(std::min(rest, fixed->timeInterval - rest), 1e-3f) << "a whole number of steps";

  // Frozen, it stays where it is.
  player->freeze = true;
  const float frozenAt = player->CurrentTime();
  game->Advance(0.5);
  EXPECT_EQ(player->CurrentTime(), frozenAt);
}

struct FpsCase {
  float fps;
  int decimals;
  const char* text;
  eng::Color colour;
};

TEST_F(GameEffectsTest, TheFrameRateOverlayFormatsAndColoursTheMean) {
  const eng::Color green{0, 1, 0}, red{1, 0, 0}, yellow{1, 235.0f / 255.0f, 4.0f / 255.0f};
  // The cases sit on the limits: 30.0 is still green and 29.94 red, 10.5 is red and exactly 10
  // yellow. The colour follows the unrounded value, as 10.5 prints as 10 yet stays red. Decimals
  // are held between 0 and 10, so -3 prints none and 12 prints ten.
  const FpsCase cases[] = {
      {60.0f, 1, "60.0 FPS", green},          {30.0f, 1, "30.0 FPS", green},
      {29.94f, 1, "29.9 FPS", red},           {10.5f, 0, "10 FPS", red},
      {10.0f, 2, "10.00 FPS", yellow},        {4.0f, -3, "4 FPS", yellow},
      {1.0f, 12, "1.0000000000 FPS", yellow},
  };
  for (const FpsCase& c : cases) {
    EXPECT_EQ(block_ui::HUDFPS::Format(c.fps, c.decimals), c.text);
    EXPECT_EQ(block_ui::HUDFPS::ColourFor(c.fps), c.colour) << c.fps;
  }
}

TEST_F(GameEffectsTest, TheFrameRateOverlayAppearsOnlyWhenTheSettingIsOnAndCanBeDragged) {
  Start();
  block_ui::HUDFPS::EnsureIfEnabled();
  EXPECT_EQ(block_ui::HUDFPS::instance, nullptr) << "off by default";
  // The first game is ended before a second one starts with the setting on.
  game.reset();

  Start(R"({"show_fps": true})");
  block_ui::HUDFPS::EnsureIfEnabled();
  ASSERT_NE(block_ui::HUDFPS::instance, nullptr);
  game->Advance(0.6);
  EXPECT_EQ(block_ui::HUDFPS::instance->Text(), "60.0 FPS");
  EXPECT_EQ(block_ui::HUDFPS::instance->label->text()->color, (eng::Color{0, 1, 0}));

  // Dragged by a touch that starts inside it; a touch elsewhere leaves it.
  game->TouchDown({40, 30});
  // The touch moves by (200, 300), which takes the overlay's corner from (10, 10) to (210, 310).
  // The next touch at (20, 20) lies where the overlay used to be, so it must not move it.
  game->TouchMove({240, 330});
  game->TouchUp();
  EXPECT_FLOAT_EQ(block_ui::HUDFPS::instance->Rect().x, 210);
  EXPECT_FLOAT_EQ(block_ui::HUDFPS::instance->Rect().y, 310);
  game->TouchDown({20, 20});
  game->TouchMove({400, 800});
  game->TouchUp();
  EXPECT_FLOAT_EQ(block_ui::HUDFPS::instance->Rect().x, 210);
}

class LightTest : public GameEffectsTest {
 protected:
  // The order matters: the finished tutorial is stored before the static data is initialised, and
  // both come before the scene that uses them is built.
  void SetUp() override {
    GameEffectsTest::SetUp();
    eng::scenes::Register(2, "Game", game_scene::Build);
    Start();
    auto& typed = eng::prefs::Typed();
    typed.SetInt(block::Data::KEY_HELP, block::Data::HELP_DONE);
    typed.Flush();
    block::Data::InitStatic();
    game->LoadScene("Game");
  }
  // Cells that do not exist or carry no mask are passed over, so the count is of cells that let
  // the light through now.
  int MasksOn() const {
    int n = 0;
    for (int i = 0; i < block::Data::MATRIX_N; ++i)
      for (int j = 0; j < block::Data::MATRIX_N; ++j)
        if (auto* c = block::Cells::instance->CellAt(i, j); c && c->object().mask() && c->object().mask()->enabled) ++n;
    return n;
  }
};

TEST_F(LightTest, TheLightSweepsOverTheJewelsFourSecondsInAndEveryFifteenSeconds) {
  auto* light = eng::FindComponent<block_ui::FlashLight>();
  ASSERT_NE(light, nullptr);
  // The light is drawn only inside masks, so switching on a cell's mask is what makes it visible
  // there.
  ASSERT_TRUE(light->light->sprite()->insideMaskOnly);
  game->Advance(3.0);  // the board has built its cells by now
  ASSERT_TRUE(block::Cells::instance && block::Cells::instance->Built());
  block::Cells::instance->SetActiveCell(true, 2, 1, 0, 0);
  block::Cells::instance->SetActiveCell(true, 4, 1, 3, 5);
  EXPECT_EQ(light->Sweeps(), 0);
  EXPECT_EQ(MasksOn(), 0);

  game->Advance(1.05);  // 4 s after the scene started
  EXPECT_EQ(light->Sweeps(), 1);
  EXPECT_EQ(MasksOn(), 2) << "only the occupied cells let the light through";
  block::Cells::instance->SetActiveCell(true, 1, 1, 7, 7);  // placed during the sweep: not lit
  game->Advance(2.0);
  const eng::Vec3 mid = light->light->Position();
  EXPECT_GT(mid.x, block_ui::FlashLight::START.x);
  EXPECT_LT(mid.y, block_ui::FlashLight::START.y);
  EXPECT_EQ(MasksOn(), 2);
  // 8.1 s after the start and 4.1 s into the sweep, which was still under way at 2.05 s.
  game->Advance(2.05);  // the sweep has ended
  EXPECT_EQ(MasksOn(), 0);
  EXPECT_EQ(light->light->Position(), block_ui::FlashLight::START);

  // 15 - 4.1 - 0.1 = 10.8 s brings the clock to 18.9 s, just before the second sweep is due at 4 +
  // 15 = 19 s.
  game->Advance(15.0 - 4.1 - 0.1);
  EXPECT_EQ(light->Sweeps(), 1);
  game->Advance(0.2);  // 19 s after the start
  EXPECT_EQ(light->Sweeps(), 2);
  // The jewel placed during the first sweep is included now, because the masks are chosen afresh
  // when a sweep starts.
  EXPECT_EQ(MasksOn(), 3);
}

}  // namespace
}  // namespace effects_test
