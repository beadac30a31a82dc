// The effect keepers: which ones reuse idle objects (first in list first), which make and
// destroy, and what each hand-back does.
#include "effects/pools.h"

#include <string>
#include <vector>

#include "effects/cell_shadown.h"
#include "effects/crack_controller.h"
#include "effects/effect_templates.h"
#include "effects/effects_fixture.h"
#include "effects/pool_crack.h"
#include "effects/pools_cell_shadown.h"

namespace effects_test {
namespace {

// Asks the reference rather than a raw pointer, which would dangle once the object is destroyed.
bool Alive(const eng::ObjRef& r) { return r.get() != nullptr; }

// Follows three copies through the keeper: two are handed back without delay and come out again in
// the order they went in, while the third goes back with a delay and is destroyed instead of
// listed.
TEST_F(EffectsTest, JewelCopiesAreReusedFirstInListFirst) {
  Start();
  auto* keeper = eng::CreateObject("PoolsCellShadown")->AddComponent<effects::PoolsCellShadown>();
  keeper->objectTemplate = effects::effect_templates::CellShadownTemplate();
  // The last two flags stay false here, which gives a copy with no parent; the ghost test below
  // passes true for both and gets a child of the keeper.
  auto get = [&](bool onlyPooled = false) { return keeper->GetObjectForType("CellShadown", onlyPooled, false, false); };

  EXPECT_EQ(keeper->GetObjectForType("Crack", false, false, false), nullptr) << "another type name";
  // Nothing has been handed back yet, so a request limited to idle copies gets null instead of a
  // new one.
  EXPECT_EQ(get(true), nullptr) << "only idle ones asked for, none idle";
  effects::CellShadown* a = get();
  effects::CellShadown* b = get();
  effects::CellShadown* c = get();
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->object().name, "CellShadown");
  EXPECT_EQ(a->object().Parent(), nullptr);

  // b goes back before a, so the checks below can tell the order of return from the order of
  // creation.
  keeper->PoolObject(b, 0);
  keeper->PoolObject(a, 0);
  EXPECT_FALSE(b->object().ActiveSelf());
  EXPECT_EQ(b->object().Parent(), &keeper->object());
  // Handing the same copy back twice lists it once.
  keeper->PoolObject(&a->object(), false);
  ASSERT_EQ(keeper->pooledObjects.size(), 2u);

  effects::CellShadown* again = get();
  EXPECT_EQ(again, b);
  EXPECT_TRUE(b->object().ActiveSelf());
  EXPECT_EQ(b->object().Parent(), nullptr);
  EXPECT_EQ(get(), a);
  // Both idle copies are out again by now, so the keeper has to make a new one.
  effects::CellShadown* fresh = get();
  EXPECT_TRUE(fresh != a && fresh != b && fresh != c);

  // With a delay the copy is destroyed, not kept.
  const eng::ObjRef cRef(&c->object());
  keeper->PoolObject(c, 0.5f);
  // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes it.
  game->Advance(0.45);
  EXPECT_TRUE(Alive(cRef));
  game->Advance(0.1);
  EXPECT_FALSE(Alive(cRef));
  EXPECT_TRUE(keeper->pooledObjects.empty());
}

// Covers the three ways to clear this keeper: ResetSuggest moves the ghosts to the idle list,
// PoolObject without arguments destroys the idle ones, and PoolObjectChild destroys shown and idle
// alike.
TEST_F(EffectsTest, GhostJewelsAllGoBackTogetherAndTheKeeperCanBeEmptied) {
  Start();
  auto* keeper = eng::CreateObject("PoolsCellShadown")->AddComponent<effects::PoolsCellShadown>();
  keeper->objectTemplate = effects::effect_templates::CellShadownTemplate();
  // References are kept instead of pointers because the ghosts are checked again after their
  // destruction.
  std::vector<eng::ObjRef> ghosts;
  for (int k = 0; k < 3; ++k)
    ghosts.emplace_back(&keeper->GetObjectForType("CellShadown", false, true, true)->object());
  EXPECT_EQ(ghosts[0]->Parent(), &keeper->object());
  EXPECT_EQ(keeper->pooledObjectsSuggest.size(), 3u);
  keeper->ResetSuggest();
  EXPECT_TRUE(keeper->pooledObjectsSuggest.empty());
  ASSERT_EQ(keeper->pooledObjects.size(), 3u);
  // The ghosts keep their order when they change lists, so the first one made is also the first to
  // be reused.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(keeper->pooledObjects[static_cast<size_t>(k)], ghosts[static_cast<size_t>(k)]);

  // Game over: the idle copies are destroyed.
  keeper->PoolObject();
  // One frame runs before the check so that the destruction has taken effect.
  game->Frame();
  for (const auto& g : ghosts) EXPECT_FALSE(Alive(g));

  // A piece dropped by a pause: every child of the keeper goes, shown or idle.
  auto* shown = keeper->GetObjectForType("CellShadown", false, true, true);
  auto* idle = keeper->GetObjectForType("CellShadown", false, true, false);
  // Puts one copy in the idle list while the other stays out, so PoolObjectChild meets both
  // states.
  keeper->PoolObject(idle, 0);
  const eng::ObjRef s(&shown->object()), i(&idle->object());
  keeper->PoolObjectChild();
  game->Frame();
  EXPECT_FALSE(Alive(s));
  EXPECT_FALSE(Alive(i));
  EXPECT_TRUE(keeper->pooledObjects.empty() && keeper->pooledObjectsSuggest.empty());
}

// Here the bool given to PoolObject decides what happens to the shown animations: false makes them
// idle, true destroys them. Without an argument it clears the idle ones.
TEST_F(EffectsTest, CrackAnimationsAreReusedFirstInListFirst) {
  Start();
  effects::effect_templates::RegisterSkeletons();
  auto* keeper = eng::CreateObject("PoolCrack")->AddComponent<effects::PoolCrack>();
  keeper->objectTemplate = effects::effect_templates::CrackTemplate();
  // The first flag asks for idle animations only, and none exist yet.
  EXPECT_EQ(keeper->GetObjectForType(true, false), nullptr);
  std::vector<effects::CrackController*> shown;
  for (int k = 0; k < 3; ++k) shown.push_back(keeper->GetObjectForType(false, true));
  shown[1]->SetTranform(1.0f, {0, 0, 0}, 3);
  EXPECT_EQ(shown[1]->skeleton->CurrentAnimation(), "red");
  EXPECT_TRUE(shown[1]->skeleton->Looping());

  keeper->PoolObject(false);  // the highlight moves: every shown one goes idle, in order
  EXPECT_TRUE(keeper->currentObjects.empty());
  ASSERT_EQ(keeper->pooledObjects.size(), 3u);
  EXPECT_FALSE(shown[0]->object().ActiveSelf());
  EXPECT_EQ(keeper->GetObjectForType(true, false), shown[0]);
  EXPECT_EQ(keeper->GetObjectForType(true, false), shown[1]);
  // Two of the three idle animations are shown again, which leaves shown[2] idle for the last
  // step.
  EXPECT_EQ(keeper->currentObjects.size(), 2u);

  // One reference for each list: shown[0] is on display and shown[2] is idle, so each of the two
  // calls below has an object to prove it worked.
  const eng::ObjRef a(&shown[0]->object()), c(&shown[2]->object());
  keeper->PoolObject(true);  // shown ones destroyed
  keeper->PoolObject();      // idle ones destroyed
  game->Frame();
  EXPECT_FALSE(Alive(a));
  EXPECT_FALSE(Alive(c));
  EXPECT_TRUE(keeper->pooledObjects.empty());
}

// Unlike the keepers above, this one keeps no idle copies: each request for a known name makes a
// new child of the keeper, and handing it back destroys it at once or after the delay.
TEST_F(EffectsTest, NamedEffectsAreNewCopiesEveryTimeAndDestroyedOnReturn) {
  Start();
  auto* keeper = eng::CreateObject("Pools")->AddComponent<effects::Pools>();
  keeper->templates = effects::effect_templates::NamedEffects();
  eng::SceneObject* x = keeper->GetObjectForType("3");
  eng::SceneObject* y = keeper->GetObjectForType("3");
  ASSERT_TRUE(x && y);
  EXPECT_NE(x, y);
  EXPECT_EQ(x->name, "3");
  EXPECT_EQ(x->Parent(), &keeper->object());
  EXPECT_TRUE(x->ActiveSelf());
  // A name without a template gives null, not an empty object.
  EXPECT_EQ(keeper->GetObjectForType("7"), nullptr);
  EXPECT_NE(keeper->GetObjectForType("Explosive"), nullptr);

  const eng::ObjRef xr(x), yr(y);
  keeper->PoolObject(x, 0);
  keeper->PoolObject(y, 1.0f);
  // The stranger is a child of the keeper just like the real effects, so its name is all that sets
  // it apart.
  eng::SceneObject* stranger = eng::CreateObject("NotAnEffect", &keeper->object());
  const eng::ObjRef strangerRef(stranger);
  keeper->PoolObject(stranger, 0);
  game->Frame();
  EXPECT_FALSE(Alive(xr));
  // y was given a delay of 1 s and only one frame has passed; the further second below takes it
  // beyond the delay.
  EXPECT_TRUE(Alive(yr));
  EXPECT_TRUE(Alive(strangerRef)) << "only objects named like a template are taken back";
  game->Advance(1.0);
  EXPECT_FALSE(Alive(yr));
}

}  // namespace
}  // namespace effects_test
