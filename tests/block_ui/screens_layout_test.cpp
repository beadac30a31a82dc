// Every screen of the block game at the moment a player sees it, on the 540 x 960 window: the
// buttons of the open panel lie inside the panel and the screen, none overlaps another, and
// each can be tapped (nothing covers its centre). With TESSERA_SHOTS_DIR set, every moment is
// also saved there as a PNG, to be looked at.
#include <cstdlib>
#include <string>
#include <vector>

#include "block/cells.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block_ui/screens_fixture.h"
#include "engine/automation_queue.h"
#include "platform/camera.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/tip_key.h"

namespace screens_test {
namespace {

struct Box {
  float left, bottom, right, top;
  bool Inside(const Box& o) const {
    constexpr float e = 1e-3f;
    return left >= o.left - e && right <= o.right + e && bottom >= o.bottom - e && top <= o.top + e;
  }
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box Around(eng::Vec3 centre, eng::Vec2 size, eng::Vec3 scale) {
  const float w = size.x * scale.x * 0.5f, h = size.y * scale.y * 0.5f;
  return {centre.x - w, centre.y - h, centre.x + w, centre.y + h};
}

// The box a one-line text is drawn in (its letter height high), as it is scaled now.
Box Words(const eng::SceneObject* o) {
  const eng::Text& t = *o->text();
  const eng::Vec3 scale = o->LossyScale(), at = o->Position();
  const float w = eng::TextWidth(t.text, t.size * scale.y, t.bold), h = t.size * scale.y;
  const float left = t.align == eng::Align::Left ? at.x : at.x - w / 2;
  return {left, at.y - h / 2, left + w, at.y + h / 2};
}

const Box kScreen{-eng::camera::kViewWidth / 2, -eng::camera::kViewHeight / 2, eng::camera::kViewWidth / 2,
                  eng::camera::kViewHeight / 2};

void Collect(eng::SceneObject* o, std::vector<eng::SceneObject*>& buttons,
             std::vector<eng::SceneObject*>* all = nullptr) {
  if (!o->ActiveSelf()) return;
  if (o->GetComponent<eng::Button>() && o->collider()) buttons.push_back(o);
  if (all) all->push_back(o);
  for (eng::SceneObject* c : o->Children()) Collect(c, buttons, all);
}

bool OnAButton(const eng::SceneObject* o) {
  for (; o; o = o->Parent())
    if (o->GetComponent<eng::Button>()) return true;
  return false;
}

class LayoutTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UseWholeGame();
  }

  void Shot(const std::string& name) {
    const char* dir = std::getenv("TESSERA_SHOTS_DIR");
    if (dir && *dir) {
      EXPECT_TRUE(game->Screenshot(std::string(dir) + "/" + name + ".png")) << name;
    }
  }

  // The buttons under `rootName` (which must be shown): inside `area` and the screen, apart
  // from each other, and tappable. A corner badge (a close button set on the frame's corner)
  // only has to stay on the screen. Returns how many buttons there are.
  size_t ExpectTidy(const std::string& moment, const std::string& rootName, const Box* area = nullptr,
                    const std::string& cornerBadge = "") {
    auto badge = [&](const eng::SceneObject* o) { return !cornerBadge.empty() && o->name.rfind(cornerBadge, 0) == 0; };
    eng::SceneObject* root = nullptr;
    for (eng::SceneObject* o : eng::AllObjects())
      if (o->name == rootName && o->ActiveInHierarchy()) root = o;
    if (!root) {
      ADD_FAILURE() << moment << ": " << rootName << " is not shown";
      return 0;
    }
    Box bounds = kScreen;
    if (area) bounds = *area;
    else if (root->sprite()) bounds = Body(root);
    std::vector<eng::SceneObject*> buttons, parts;
    Collect(root, buttons, &parts);
    // On a framed panel everything but its title stays under the header band, inside the body.
    if (!area && root->sprite() && root->sprite()->image == "panel_bg") {
      const float header = bounds.top - (bounds.top - bounds.bottom) * 78.0f / 458.0f;
      for (eng::SceneObject* p : parts) {
        if (p == root || p->name == rootName + "Title" || badge(p)) continue;
        const eng::Vec3 s = p->LossyScale();
        if (p->sprite()) {
          const Box box = Around(p->Position(), p->sprite()->size, s);
          EXPECT_LE(box.top, header + 1e-3f) << moment << ": " << p->name << " reaches into the header";
          EXPECT_TRUE(box.Inside(bounds)) << moment << ": " << p->name << " sticks out of " << rootName;
        } else if (p->text() && !p->text()->text.empty()) {
          EXPECT_LE(p->Position().y + p->text()->size * s.y * 0.5f, header + 1e-3f)
              << moment << ": " << p->name << " reaches into the header";
        }
      }
    }
    // Words outside the buttons stay clear of them (a letter is taken as 0.7 of the text's
    // height wide, about the width of this bold font's capitals and digits).
    for (eng::SceneObject* p : parts) {
      if (!p->text() || p->text()->text.empty() || OnAButton(p)) continue;
      const eng::Vec3 at = p->Position(), s = p->LossyScale();
      const float h = p->text()->size * s.y, w = 0.7f * h * static_cast<float>(p->text()->text.size());
      const float x0 = p->text()->align == eng::Align::Left ? at.x : at.x - w * 0.5f;
      const Box words{x0, at.y - h * 0.5f, x0 + w, at.y + h * 0.5f};
      for (eng::SceneObject* b : buttons)
        EXPECT_FALSE(words.Overlaps(Around(b->Position(), b->collider()->size, b->LossyScale())))
            << moment << ": \"" << p->text()->text << "\" touches " << b->name;
    }
    std::vector<Box> boxes;
    for (eng::SceneObject* b : buttons) {
      const Box box = Around(b->Position(), b->collider()->size, b->LossyScale());
      if (!badge(b)) {
        EXPECT_TRUE(box.Inside(bounds)) << moment << ": " << b->name << " sticks out of " << rootName;
      }
      EXPECT_TRUE(box.Inside(kScreen)) << moment << ": " << b->name << " is off the screen";
      std::string error;
      EXPECT_TRUE(eng::automation::ClickPoint(b->name, &error)) << moment << ": " << error;
      for (size_t k = 0; k < boxes.size(); ++k)
        EXPECT_FALSE(box.Overlaps(boxes[k])) << moment << ": " << b->name << " overlaps " << buttons[k]->name;
      boxes.push_back(box);
    }
    return buttons.size();
  }

  // Where a panel's contents may go: inside its picture's border (the body of panel_bg spans
  // 18 ... 382 x 18 ... 476 of its 400 x 500 units).
  static Box Body(const eng::SceneObject* frame) {
    const Box b = Around(frame->Position(), frame->sprite()->size, frame->LossyScale());
    if (frame->sprite()->image != "panel_bg") return b;
    const float w = b.right - b.left, h = b.top - b.bottom;
    return {b.left + w * 18 / 400, b.bottom + h * 24 / 500, b.right - w * 18 / 400, b.top - h * 18 / 500};
  }

  static Box Of(const std::string& name) {
    eng::SceneObject* o = eng::Find(name);
    if (!o || !o->sprite()) return {0, 0, 0, 0};
    return Around(o->Position(), o->sprite()->size, o->LossyScale());
  }

  void EndWithNewBest() {
    block::Manager::instance->SetScore(150);
    block::Manager::instance->SetTxtEnd(true, true);
    block::Manager::instance->GameOverFunction();
    game->Advance(3.05 + 2.0);  // the panel is open and its counts have ended
  }
};

TEST_F(LayoutTest, Menu) {
  StartGame();
  game->LoadScene("Menu");
  game->Advance(2.0);
  Shot("menu_first_launch");
  EXPECT_EQ(ExpectTidy("first launch", "MenuRoot"), 5u);  // classic, rank, rate, settings, share
  game.reset();

  StartGame();
  SetTutorialDone();
  game->LoadScene("Menu");
  game->Advance(2.0);
  Shot("menu");
  EXPECT_EQ(ExpectTidy("menu", "MenuRoot"), 10u);
  ASSERT_TRUE(game->Click("buttonSetting"));
  game->Advance(0.5);
  Shot("menu_settings");
  EXPECT_EQ(ExpectTidy("menu settings", "SettingFrame", nullptr, "ResumeButton"), 9u);
}

TEST_F(LayoutTest, PauseTipAndReviveOffer) {
  StartGame();
  SetTutorialDone();
  PlayMode(rules::Mode::Timed);  // the first timed game opens its tip
  game->Advance(0.5);
  Shot("tip_timed");
  EXPECT_EQ(ExpectTidy("timed tip", "TipFrame"), 1u);
  ASSERT_TRUE(game->Click("CloseButton"));
  game->Advance(0.5);
  Shot("hud_timed");

  ASSERT_TRUE(game->Click("ButtonSetting"));
  game->Advance(0.5);
  Shot("pause");
  EXPECT_EQ(ExpectTidy("pause", "SettingFrame"), 10u);
  ASSERT_TRUE(game->Click("ResumeButton"));
  game->Advance(0.5);

  services->rewardedReady = [] { return true; };
  block::Manager::instance->SetScore(40);
  for (int i = 0; i < block::Data::MATRIX_N; ++i)
    for (int j = 0; j < block::Data::MATRIX_N; ++j) block::Cells::instance->SetActiveCell(true, (i + j) % 6, 1, i, j);
  block::Manager::instance->CheckAbilitiContinue();
  game->Advance(0.5);
  Shot("revive_offer");
  EXPECT_EQ(ExpectTidy("revive offer", "SaveMeFrame"), 2u);
  game.reset();

  StartGame();
  SetTutorialDone();
  PlayMode(rules::Mode::Bomb);
  game->Advance(0.5);
  Shot("tip_bomb");
  EXPECT_EQ(ExpectTidy("bomb tip", "TipFrame"), 1u);
}

// The HUD's numbers keep to their places however long they grow: the score clear of the best's
// plate and the pause button, the best on its plate; a short one keeps its full size.
TEST_F(LayoutTest, TheHudsNumbersStayClearOfThePlateAndTheButton) {
  StartGame();
  SetTutorialDone();
  PlayMode(rules::Mode::Classic);
  const eng::SceneObject* score = eng::Find("txtScore");
  const eng::SceneObject* best = eng::Find("txtBest");
  ASSERT_TRUE(score && best && score->text() && best->text());
  const float scoreSize = score->text()->size, bestSize = best->text()->size;
  const Box plate = Of("BestPlate");
  const eng::SceneObject* pause = eng::Find("ButtonSetting");
  ASSERT_TRUE(pause && pause->collider());
  const Box button = Around(pause->Position(), pause->collider()->size, pause->LossyScale());
  int last = 0;
  for (int value : {7, 9999, 123456, 2147483647}) {
    SCOPED_TRACE(value);
    eng::prefs::Typed().SetInt(block::Data::KEY_BEST_SCORE, value);
    block::Manager::instance->SetScore(value - last);  // adds to the score
    last = value;
    block::Hooks().hudSetBest(value);
    game->Advance(2.1);  // both counts have ended
    ASSERT_EQ(score->text()->text, std::to_string(value));
    ASSERT_EQ(best->text()->text, std::to_string(value));
    const Box s = Words(score), b = Words(best);
    EXPECT_FALSE(s.Overlaps(plate)) << "the score runs onto the best's plate";
    EXPECT_FALSE(s.Overlaps(button)) << "the score runs under the pause button";
    EXPECT_LT(b.right, plate.right) << "the best runs off its plate";
    if (value == 7) {
      EXPECT_FLOAT_EQ(score->text()->size, scoreSize);
      EXPECT_FLOAT_EQ(best->text()->size, bestSize);
    }
  }
  Shot("hud_long_numbers");
}

// The end of a game with the longest score: its numbers stay on the game-over panel, and on
// the screen in the new-best panel.
TEST_F(LayoutTest, LongNumbersStayOnTheGameOverAndNewBestPanels) {
  StartGame();
  SetTutorialDone();
  PlayMode(rules::Mode::Classic);
  block::Manager::instance->SetScore(2147483647);
  block::Manager::instance->SetTxtEnd(true, true);
  block::Manager::instance->GameOverFunction();
  game->Advance(3.05 + 2.0);
  const Box body = Body(eng::Find("GameOverFrame"));
  for (const char* name : {"GameOverScore", "GameOverBest"}) {
    const eng::SceneObject* o = eng::Find(name);
    ASSERT_TRUE(o && o->text()) << name;
    EXPECT_EQ(o->text()->text, "2147483647") << name;
    EXPECT_TRUE(Words(o).Inside(body)) << name << " runs off the panel";
  }
  // The doubled score keeps between the X2 mark and the advert badge on its button.
  const eng::SceneObject* doubled = eng::Find("x2ButtonLabel");
  ASSERT_TRUE(doubled && doubled->text());
  EXPECT_EQ(doubled->text()->text, "4294967294");
  const Box x2 = Words(doubled), badge = Of("x2AdBadge");
  EXPECT_FALSE(x2.Overlaps(badge)) << "the doubled score runs under the advert badge";
  for (const eng::SceneObject* part : eng::Find("x2Button")->Children()) {
    if (part->sprite() && part != eng::Find("x2AdBadge")) {
      EXPECT_FALSE(x2.Overlaps(Around(part->Position(), part->sprite()->size, part->LossyScale())))
          << "the doubled score runs onto " << part->name;
    }
  }
  Shot("game_over_long_numbers");
  game->Advance(0.6 + 3.2);
  const eng::SceneObject* best = eng::Find("HighScoreScore");
  ASSERT_TRUE(best && best->text());
  EXPECT_EQ(best->text()->text, "2147483647");
  EXPECT_TRUE(Words(best).Inside(kScreen)) << "the new best runs off the screen";
  Shot("new_best_long_numbers");
}

// Each mode's title and tile fit under the panel's header, side by side, with every button
// of the panel tidy; the new-best panel follows.
TEST_F(LayoutTest, GameOverInEveryModeAndTheNewBest) {
  for (rules::Mode mode :
       {rules::Mode::Classic, rules::Mode::Timed, rules::Mode::Easy, rules::Mode::Bomb, rules::Mode::Hard}) {
    StartGame();
    SetTutorialDone();
    eng::prefs::Typed().SetBool(test::TipKey(rules::Mode::Timed), true);
    eng::prefs::Typed().SetBool(test::TipKey(rules::Mode::Bomb), true);
    eng::prefs::Typed().SetBool(test::TipKey(rules::Mode::Hard), true);
    PlayMode(mode);
    EndWithNewBest();
    const std::string moment = "game over " + std::to_string(rules::Stored(mode));
    Shot("game_over_" + std::to_string(rules::Stored(mode)));
    EXPECT_EQ(ExpectTidy(moment, "GameOverFrame"), 4u);
    const Box frame = Body(eng::Find("GameOverFrame")), title = Of("GameOverTitle"), icon = Of("GameOverIcon");
    // Below the header band (which ends 96 of the picture's 500 units from its top).
    const float header = frame.top - (frame.top - frame.bottom) * 78.0f / 458.0f;
    for (const Box* b : {&title, &icon}) {
      EXPECT_LE(b->top, header) << moment;
      EXPECT_TRUE(b->Inside(frame)) << moment;
    }
    EXPECT_FALSE(title.Overlaps(icon)) << moment;
    EXPECT_NEAR(icon.left + title.right, frame.left + frame.right, 1e-3) << moment << ": the pair is centred";

    if (mode == rules::Mode::Classic) {
      game->Advance(0.6 + 3.2);  // the new best opens 2.5 s after the panel; its parts grow in 2 s and count 1 s
      Shot("new_best");
      EXPECT_EQ(ExpectTidy("new best", "HighScoreFrame", &kScreen), 1u);
    }
    game.reset();
  }
}

}  // namespace
}  // namespace screens_test
