// The block screens' button press: one reaction per bounce, and a one-click button answers
// once for the life of its screen.
#include "block/data.h"
#include "block_ui/button_click_effect.h"
#include "block_ui/game_effects_fixture.h"
#include "platform/scene.h"

namespace effects_test {
namespace {

TEST_F(GameEffectsTest, AButtonPressedTwiceWithinItsBounceReactsOnce) {
  Start();
  auto* obj = eng::CreateObject("Button");
  auto* button = obj->AddComponent<block_ui::ButtonClickEffect>();
  button->ClickEffect();
  game->Advance(0.3);
  EXPECT_NEAR(obj->LocalScale().x, 1.05f, 0.03f);  // on its way back from 1.1
  button->ClickEffect();
  EXPECT_EQ(Played("btn"), 1);
  game->Advance(0.15);
  EXPECT_FLOAT_EQ(obj->LocalScale().x, 1.0f);
  button->ClickEffect();
  EXPECT_EQ(Played("btn"), 2);

  // A one-click button answers once for the life of its screen.
  auto* once = eng::CreateObject("Once")->AddComponent<block_ui::ButtonClickEffect>();
  once->oneClick = true;
  once->ClickEffect();
  game->Advance(1.0);
  once->ClickEffect();
  EXPECT_EQ(Played("btn"), 3);

  // The sound switch silences the press, not the bounce.
  block::Data::isSound = 0;
  auto* muted = eng::CreateObject("Muted")->AddComponent<block_ui::ButtonClickEffect>();
  muted->ClickEffect();
  game->Advance(0.3);
  EXPECT_EQ(Played("btn"), 3);
  EXPECT_GT(muted->object().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace effects_test
