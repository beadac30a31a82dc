// Refused drops, and the first-run tutorial with its prescribed positions.
#include <cmath>

#include "block/block.h"
#include "block/block_fixture.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block/score_and_effect.h"
#include "platform/camera.h"
#include "platform/haptics.h"
#include "platform/prefs.h"
#include "platform/scene.h"

using block_test::BlockGameTest;
using block_test::Picture;
using block_test::Record;

namespace {
constexpr int kBar3Across = 3;  // anchor at the right end
}

class DropTest : public BlockGameTest {};

TEST_F(DropTest, RefusedDropsSoundShakeAndLeaveTheBoard) {
  struct Case {
    const char* what;
    int row, col;
  };
  const Case cases[] = {
      {"onto a filled cell", 2, 4},
      {"one cell off the board", 0, 1},  // the bar would reach column -1
      {"onto an obstacle", 5, 2},
      {"far below the board", -3, 4},
  };
  std::vector<std::string> board(10, "..........");
  board[9 - 2][3] = '3';
  board[9 - 5][2] = '#';
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(rules::Mode::Easy, Record(board, {{kBar3Across, 1, 0}}, 12));
    const auto before = Picture(Board(), Dump()["colors"]);
    block::Block* piece = block::Manager::instance->TrayBlocks()[0];
    const eng::Vec3 home = piece->object().Position();
    const int errors = SoundCount("Error");
    const int shakes = eng::haptics::ImpactCount();
    Place(0, c.row, c.col);
    EXPECT_EQ(SoundCount("Error"), errors + 1);
    EXPECT_FLOAT_EQ(game->Backend().Sounds().back().volume, 0.5f);
    EXPECT_EQ(eng::haptics::ImpactCount(), shakes + 1) << "the screen shakes";
    EXPECT_EQ(SoundCount("move"), 0);
    EXPECT_EQ(Picture(Board(), Dump()["colors"]), before);
    EXPECT_EQ(Score(), 12);
    // It glides home (no jump), and is there at its tray scale once the glide ends.
    const eng::Vec3 released = piece->object().Position();
    game->Advance(block::Block::kHomeSeconds / 2);
    auto fromHome = [&home](eng::Vec3 p) { return std::hypot(p.x - home.x, p.y - home.y); };
    const float left = fromHome(piece->object().Position());
    EXPECT_GT(left, 0.05f * fromHome(released)) << "already home: the piece jumped";
    EXPECT_LT(left, fromHome(released)) << "not on its way home";
    game->Advance(block::Block::kHomeSeconds / 2 + 0.05);
    ASSERT_EQ(block::Manager::instance->TrayBlocks().size(), 1u);
    EXPECT_NEAR(piece->object().Position().x, home.x, 1e-3);
    EXPECT_NEAR(piece->object().Position().y, home.y, 1e-3);
    EXPECT_NEAR(piece->object().LocalScale().x, block::Data::SCALE_BOT, 1e-4);
  }
}

TEST_F(DropTest, APieceFollowsTheFingerOnlyAfterThePickUp) {
  Start(rules::Mode::Classic, Record(std::vector<std::string>(8, "........"), {{kBar3Across, 1, 0}}, 3));
  block::Block* piece = block::Manager::instance->TrayBlocks()[0];
  const eng::Vec3 home = piece->object().Position();
  game->TapWorld(home);  // down and up at once: the anchor still lies below the board
  game->Advance(block::Block::kHomeSeconds + 0.05);
  EXPECT_EQ(SoundCount("Error"), 1);
  EXPECT_NEAR(piece->object().Position().y, home.y, 1e-3);

  // A drag in the first 0.1 s does not move the piece beyond its pick-up flight.
  game->TouchDown(eng::camera::WorldToScreen(home));
  game->TouchMove(eng::camera::WorldToScreen({home.x + 2.0f, home.y, 0}));
  game->Advance(0.12);
  EXPECT_NEAR(piece->object().Position().x, home.x, 1e-3) << "flew straight up, ignoring the drag";
  EXPECT_NEAR(piece->object().Position().y, home.y + 2.6f, 1e-3);
  game->TouchMove(eng::camera::WorldToScreen({home.x + 1.0f, home.y, 0}));
  EXPECT_NEAR(piece->object().Position().x, home.x + 1.0f, 1e-3);
  game->TouchUp();
}

class TutorialTest : public BlockGameTest {};

TEST_F(TutorialTest, EachStepTakesOnlyItsPositionAndTheEndIsStored) {
  Start(rules::Mode::Classic, "", /*tutorialDone=*/false);
  ASSERT_EQ(block::Data::countHelp, 0);
  eng::SceneObject* hand = eng::Find("GuidHand");
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->ActiveSelf());
  // The words of the step, over the board; no banner while the tutorial runs.
  eng::SceneObject* caption = eng::Find("HelpCaption");
  ASSERT_NE(caption, nullptr);
  auto words = [caption] {
    const eng::SceneObject* t = caption->FindChild("HelpCaptionText");
    return caption->ActiveInHierarchy() && t && t->text() ? t->text()->text : std::string();
  };
  EXPECT_EQ(words(), "Drag the piece onto the glowing cells");
  EXPECT_EQ(services->calls.bannerShows, 0);

  // Step 0 refuses (5, 4) even on free cells, and shows the hand again.
  Place(0, 5, 4);
  EXPECT_EQ(SoundCount("Error"), 1);
  EXPECT_TRUE(hand->ActiveSelf());
  EXPECT_EQ(block::Data::countHelp, 0);

  const std::pair<int, int> anchors[3] = {{5, 3}, {6, 5}, {5, 4}};
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    Place(0, anchors[step].first, anchors[step].second);
    EXPECT_EQ(block::Data::countHelp, step + 1);
    EXPECT_EQ(SoundCount("move"), step + 1);
    EXPECT_EQ(Score(), 0) << "the tutorial scores nothing, clears included";
    game->Advance(1.1);  // the next layout comes 1 s later
    ASSERT_EQ(Dump()["tray"].Size(), 1u);
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(words(), block::Manager::HelpCaption(step + 1));
  }
  EXPECT_EQ(services->calls.bannerShows, 0);
  EXPECT_FALSE(HasStored(block::Data::KEY_HELP) &&
               eng::prefs::Typed().GetInt(block::Data::KEY_HELP, 0) == block::Data::HELP_DONE);

  // The last step takes any legal position; a refused drop there does not bring the hand back.
  Place(0, 2, 6);  // the T would reach past the right edge
  EXPECT_EQ(SoundCount("Error"), 2);
  EXPECT_FALSE(hand->ActiveSelf());
  Place(0, 2, 3);
  EXPECT_EQ(block::Data::countHelp, block::Data::HELP_DONE);
  EXPECT_FALSE(hand->ActiveSelf());
  EXPECT_EQ(eng::prefs::Typed().GetInt(block::Data::KEY_HELP, 0), block::Data::HELP_DONE);
  EXPECT_EQ(Score(), 0);
  game->Advance(0.3);
  EXPECT_EQ(words(), "Well done!");
  EXPECT_EQ(Dump()["tray"].Size(), 0u) << "the praise comes before the game goes on";
  EXPECT_EQ(services->calls.bannerShows, 1) << "the banner comes with the end of the tutorial";
  game->Advance(block::Manager::WELL_DONE_SECONDS);
  EXPECT_EQ(Dump()["tray"].Size(), 3u) << "the game proper deals three pieces";
  EXPECT_EQ(words(), "");

  // The next launch reads the finished tutorial from storage.
  Restart(rules::Mode::Classic);
  EXPECT_EQ(block::Data::countHelp, block::Data::HELP_DONE);
  for (eng::SceneObject* o : eng::AllObjects()) {
    if (o->name == "GuidHand") {
      EXPECT_FALSE(o->ActiveSelf());
    }
  }
  EXPECT_EQ(Dump()["tray"].Size(), 3u);
}

// The caption plate lies over no board cell in any step, while it pops in included: the first
// step's target reaches the top row.
TEST_F(TutorialTest, TheCaptionPlateCoversNoCellOfTheBoard) {
  Start(rules::Mode::Classic, "", /*tutorialDone=*/false);
  const eng::SceneObject* plate = eng::Find("HelpCaption");
  ASSERT_TRUE(plate && plate->sprite());
  auto checkFrames = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      game->Frame();
      if (!plate->ActiveInHierarchy()) continue;
      const float halfH = plate->sprite()->size.y * std::fabs(plate->LossyScale().y) / 2;
      const float bottom = plate->Position().y - halfH;
      // The plate spans the board's width, so only the top row can meet it.
      for (int j = 0; j < block::Data::MATRIX_N; ++j) {
        const float cellTop = block::Data::MatrixToPos(block::Data::MATRIX_N - 1, j).y +
                              block::Data::DISTANCE_BLOCK / 2;
        ASSERT_LE(cellTop, bottom) << "the plate covers the top row at frame " << frame;
      }
    }
  };
  checkFrames(30);
  const std::pair<int, int> anchors[3] = {{5, 3}, {6, 5}, {5, 4}};
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    Place(0, anchors[step].first, anchors[step].second);
    checkFrames(90);  // the next step's words pop in after 1 s
  }
}

// The praise word and its score label of a guided clear sit over the top rows, where the
// tutorial's caption plate is drawn in front of them: in no frame of their show may they reach
// under the plate. The last step's clear (row 6, one line) comes with "Well done!".
TEST_F(TutorialTest, ThePraiseAndItsScoreStayClearOfTheCaptionPlate) {
  Start(rules::Mode::Classic, "", /*tutorialDone=*/false);
  const eng::SceneObject* plate = eng::Find("HelpCaption");
  ASSERT_NE(block::ScoreAndEffect::instance, nullptr);
  const eng::SceneObject* praise = block::ScoreAndEffect::instance->effect.get();
  ASSERT_TRUE(plate && praise && plate->sprite() && praise->sprite());
  std::vector<const eng::SceneObject*> pictures = {praise};
  for (const eng::SceneObject* label : block::ScoreAndEffect::instance->scores) pictures.push_back(label);
  struct Box {
    float left, right, bottom, top;
  };
  auto box = [](const eng::SceneObject& o) {
    const eng::Vec3 at = o.Position(), scale = o.LossyScale();
    const float w = o.sprite()->size.x * std::fabs(scale.x) / 2, h = o.sprite()->size.y * std::fabs(scale.y) / 2;
    return Box{at.x - w, at.x + w, at.y - h, at.y + h};
  };
  int praiseFrames = 0;
  const std::pair<int, int> anchors[4] = {{5, 3}, {6, 5}, {5, 4}, {6, 2}};
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    Place(0, anchors[step].first, anchors[step].second);
    ASSERT_EQ(block::Data::countHelp, step + 1);
    for (int frame = 0; frame < 100; ++frame) {
      game->Frame();
      if (!plate->ActiveInHierarchy()) continue;
      const Box p = box(*plate);
      for (const eng::SceneObject* o : pictures) {
        ASSERT_NE(o, nullptr);
        if (!o->ActiveInHierarchy() || o->LossyScale().y <= 0) continue;
        praiseFrames += o == praise;
        const Box b = box(*o);
        const bool overlap = b.left < p.right && p.left < b.right && b.bottom < p.top && p.bottom < b.top;
        EXPECT_FALSE(overlap) << o->name << " reaches " << b.top - p.bottom << " under the plate at frame " << frame;
      }
    }
  }
  EXPECT_GT(praiseFrames, 0) << "the two-line clear of step 2 shows the praise";
}

// A restart from the pause panel in the middle of the tutorial starts that step again: its
// layout, its one piece and the hand, and the step's position still takes the piece.
TEST_F(TutorialTest, RestartDuringTheTutorialStartsTheStepAgain) {
  Start(rules::Mode::Classic, "", /*tutorialDone=*/false);
  Place(0, 5, 3);  // step 0 done
  game->Advance(1.1);
  ASSERT_EQ(block::Data::countHelp, 1);
  const eng::Json stepBoard = Board();

  block::Manager::instance->ResetButton();
  game->Advance(2.5);  // the clear, then the board's appear animation
  EXPECT_EQ(block::Data::countHelp, 1);
  EXPECT_EQ(Board(), stepBoard);
  ASSERT_EQ(Dump()["tray"].Size(), 1u);
  EXPECT_TRUE(eng::Find("GuidHand")->ActiveSelf());
  Place(0, 6, 5);
  EXPECT_EQ(block::Data::countHelp, 2);
}
