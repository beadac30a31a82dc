// The skeleton player on the headless clock: track 0, completion events, looping, freeze and
// manual stepping.
#include "platform/skeleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/headless_game.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace {
using namespace eng;
using headless::HeadlessGame;

// "hand": one part whose x follows the animation time, so a pose shows where the clip is.
void RegisterHand() {
  SkeletonData d;
  d.name = "hand";
  // The pose function looks the finger up by name and uses it unchecked, so this must have run
  // before a pose is applied.
  d.build = [](SceneObject& root) { CreateObject("finger", &root); };
  auto follow = [](SceneObject& root, float t) { root.FindChild("finger")->SetLocalPosition({t, 0, 0}); };
  d.animations = {{"tap", 0.5f, follow}, {"idle", 1.0f, follow}};
  RegisterSkeleton(d);
}

struct Rig {
  SceneObject* obj;
  SkeletonPlayer* player;
  std::vector<std::string> completed;
  float FingerX() const { return obj->FindChild("finger")->LocalPosition().x; }
};

void Attach(Rig& rig) {
  // Comes before AddComponent, which finds the data by name and builds the finger on the spot.
  RegisterHand();
  rig.obj = CreateObject("hand");
  rig.player = rig.obj->AddComponent<SkeletonPlayer>("hand");
  // Holds the rig by reference, so the rig must stay in place while its player can still complete
  // a clip.
  rig.player->onComplete = [&rig](const std::string& name) { rig.completed.push_back(name); };
}

TEST(Skeleton, OnceCompletesAtItsEndAndStops) {
  HeadlessGame game;
  Rig rig;
  Attach(rig);
  ASSERT_NE(rig.obj->FindChild("finger"), nullptr);  // built on attach
  rig.player->SetAnimation(0, "tap", false);
  game.Advance(0.25);
  // Tolerance of one 60 Hz frame.
  EXPECT_NEAR(rig.FingerX(), 0.25f, 1.0f / 60);
  EXPECT_TRUE(rig.completed.empty());
  game.Advance(1.0);
  EXPECT_EQ(rig.completed, (std::vector<std::string>{"tap"}));
  EXPECT_TRUE(rig.player->Finished());
  EXPECT_FLOAT_EQ(rig.FingerX(), 0.5f);  // held on its last pose
}

TEST(Skeleton, LoopingCompletesOnEveryWrap) {
  HeadlessGame game;
  Rig rig;
  Attach(rig);
  rig.player->SetAnimation(0, "tap", true);
  // Wraps fall at 0.5, 1.0 and 1.5 s. Stopping 0.1 s into the fourth pass keeps rounding at a wrap
  // from changing the count.
  game.Advance(1.6);
  EXPECT_EQ(rig.completed.size(), 3u);
  EXPECT_FALSE(rig.player->Finished());
  EXPECT_LT(rig.FingerX(), 0.5f);
}

TEST(Skeleton, FreezeAndManualSteppingHoldTime) {
  HeadlessGame game;
  Rig rig;
  Attach(rig);
  rig.player->SetAnimation(0, "idle", false);
  rig.player->freeze = true;
  game.Advance(0.5);
  EXPECT_FLOAT_EQ(rig.player->CurrentTime(), 0.0f);
  // Released before manual stepping starts, so the second zero is due to manualStepping alone.
  rig.player->freeze = false;
  rig.player->manualStepping = true;
  game.Advance(0.5);
  EXPECT_FLOAT_EQ(rig.player->CurrentTime(), 0.0f);
  // Poses the finger at once, with no frame in between.
  rig.player->Step(0.3f);
  EXPECT_NEAR(rig.FingerX(), 0.3f, 1e-6f);
  // 0.3 + 1.0 passes the 1.0 s end, so the completion comes from Step itself, and once.
  rig.player->Step(1.0f);
  EXPECT_EQ(rig.completed, (std::vector<std::string>{"idle"}));
}

TEST(Skeleton, UnknownAnimationsAndOtherTracksAreIgnored) {
  HeadlessGame game;
  Rig rig;
  Attach(rig);
  // Gives the refused calls a running animation that they must leave as it is.
  rig.player->SetAnimation(0, "tap", false);
  log::SetQuiet(true);
  log::Capture logs;
  rig.player->SetAnimation(0, "wave", false);
  rig.player->SetAnimation(1, "idle", false);
  log::SetQuiet(false);
  // One line for each refused call; Capture still receives them while the log is quiet.
  EXPECT_EQ(logs.Lines().size(), 2u);
  EXPECT_EQ(rig.player->CurrentAnimation(), "tap");
  EXPECT_FLOAT_EQ(rig.player->CurrentDuration(), 0.5f);
}

}  // namespace
