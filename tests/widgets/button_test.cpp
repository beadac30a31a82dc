// The widget kit's button on its own (the kit and the headless backend only): one way a button
// is put together, whatever the game's style.
#include "widgets/button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/headless/headless_game.h"
#include "platform/log.h"
#include "widgets/text_fit.h"

namespace {

class WidgetButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::SetQuiet(true);
    game = std::make_unique<eng::headless::HeadlessGame>();
  }
  std::unique_ptr<eng::headless::HeadlessGame> game;
};

widgets::ButtonLook EveryPart() {
  widgets::ButtonLook look;
  look.image = "button_pill";
  look.size = {3.0f, 1.0f};
  look.icon = "icon_play";
  look.iconOffset = {-1.0f, 0.1f};
  look.label = "PLAY";
  look.labelOffset = {0.4f, 0};
  look.faceTheme = "face";
  look.iconTheme = "icon";
  look.labelTheme = "word";
  look.edgeTheme = "edge";
  return look;
}

// Both ways a game names a button's parts, the colour items it paints and the order of a
// press: outline, icon and word in that order, the press feedback before the action.
TEST_F(WidgetButtonTest, PartsNamesColourItemsAndPressFollowTheStyle) {
  for (const bool fromButton : {false, true}) {
    std::vector<std::string> painted, pressed;
    widgets::ButtonStyle style;
    style.imageFolder = "kit/";
    style.childNamesFromButton = fromButton;
    style.iconOrder = 1;
    style.paint = [&painted](eng::SceneObject* o, const std::string& item) { painted.push_back(o->name + ":" + item); };
    style.letter = [](eng::Text& t) { t.order = 2; };
    style.press = [&pressed](eng::SceneObject*, eng::Button& tap, std::function<void()> onClick) {
      tap.AddListener([&pressed] { pressed.push_back("feedback"); });
      tap.AddListener(std::move(onClick));
    };
    eng::SceneObject* b = widgets::MakeButton(
        nullptr, "Play", EveryPart(), {1, 2, -0.1f}, [&pressed] { pressed.push_back("action"); }, style);
    const std::string icon = fromButton ? "PlayIcon" : "Icon", word = fromButton ? "PlayLabel" : "Label";
    ASSERT_EQ(b->ChildCount(), 3);
    EXPECT_EQ(b->Child(0)->name, "Edge");
    EXPECT_EQ(b->Child(1)->name, icon);
    EXPECT_EQ(b->Child(2)->name, word);
    EXPECT_EQ(b->layer, eng::layers::UI);
    ASSERT_NE(b->collider(), nullptr);
    EXPECT_EQ(b->collider()->size.x, 3.0f);
    EXPECT_EQ(b->sprite()->image, "kit/button_pill");
    EXPECT_NEAR(b->Child(0)->sprite()->size.x, 3.0f + 2 * widgets::kEdgeWidth, 1e-6);
    EXPECT_GT(b->Child(0)->LocalPosition().z, 0) << "the outline is behind the body";
    EXPECT_EQ(b->Child(1)->sprite()->image, "kit/icon_play");
    EXPECT_EQ(b->Child(1)->sprite()->order, 1);
    EXPECT_LT(b->Child(2)->LocalPosition().z, b->Child(1)->LocalPosition().z) << "the word in front of the icon";
    EXPECT_EQ(b->Child(2)->text()->text, "PLAY");
    EXPECT_EQ(b->Child(2)->text()->order, 2);
    EXPECT_EQ(painted, (std::vector<std::string>{"Play:face", "Edge:edge", icon + ":icon", word + ":word"}));
    b->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(pressed, (std::vector<std::string>{"feedback", "action"}));
    eng::Destroy(b);
    game->Frame();
  }
}

// A look without an outline, icon or word makes the body alone; with no press style the tap
// runs the action only; an outline follows a resized body.
TEST_F(WidgetButtonTest, PlainBodyTapAndEdgeFit) {
  int taps = 0;
  widgets::ButtonLook plain;
  plain.image = "button_green";
  eng::SceneObject* b = widgets::MakeButton(nullptr, "Ok", plain, {}, [&taps] { ++taps; }, {});
  EXPECT_EQ(b->ChildCount(), 0);
  b->GetComponent<eng::Button>()->Click();
  EXPECT_EQ(taps, 1);

  widgets::ButtonLook round = widgets::RoundButtonLook("button_circle", {1.2f, 1.2f}, {0.5f, 0.5f}, "icon_x", 0.05f);
  EXPECT_TRUE(round.label.empty());
  round.edgeTheme = "edge";
  eng::SceneObject* r = widgets::MakeButton(nullptr, "Close", round, {}, nullptr, {});
  EXPECT_EQ(r->FindChild("Icon")->LocalPosition().y, 0.05f);
  r->sprite()->size = {2.0f, 1.5f};
  widgets::FitEdge(r);
  EXPECT_NEAR(r->FindChild("Edge")->sprite()->size.x, 2.0f + 2 * widgets::kEdgeWidth, 1e-6);
  EXPECT_NEAR(r->FindChild("Edge")->sprite()->size.y, 1.5f + 2 * widgets::kEdgeWidth, 1e-6);
}

// A bounded room: a text that fits keeps the room's size; a longer one is drawn smaller; past
// the smallest size it is cut with an ellipsis.
TEST_F(WidgetButtonTest, TextFitsItsRoom) {
  const widgets::TextRoom room{0.4f, eng::TextWidth("WWWW", 0.4f, true)};
  EXPECT_EQ(widgets::FitText("WW", room, true).size, 0.4f);
  const widgets::FittedText smaller = widgets::FitText("WWWWW", room, true);
  EXPECT_LT(smaller.size, 0.4f);
  EXPECT_EQ(smaller.text, "WWWWW");
  const widgets::FittedText cut = widgets::FitText(std::string(40, 'W'), room, true);
  EXPECT_NEAR(cut.size, 0.4f * widgets::kMinShrink, 1e-6);
  EXPECT_NE(cut.text.find("\xE2\x80\xA6"), std::string::npos);
}

}  // namespace
