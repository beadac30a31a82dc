// Hook slots with owners: a filler's connection puts the slot back to its default when it goes,
// never over a later filler, and a component's connections go with the component.
#include "platform/hook_slot.h"

#include <gtest/gtest.h>

#include <string>

#include "backend/headless/headless_game.h"
#include "platform/scene.h"

namespace {
using eng::HookConnection;
using eng::HookSlot;

// Two slots with different signatures, so a test can fill one and see that the other keeps its
// default. Reset assigns a fresh table over this one, which also turns connections made earlier
// stale.
struct Table {
  HookSlot<int(int)> twice{[](int x) { return 2 * x; }};
  HookSlot<std::string()> name{[] { return std::string("default"); }};
  void Reset() { *this = Table(); }
};

TEST(HookSlot, ConnectionFillsTheSlotUntilItGoes) {
  Table t;
  EXPECT_EQ(t.twice(4), 8);
  {
    HookConnection c = t.twice.Connect([](int x) { return x + 100; });
    EXPECT_TRUE(t.twice.Filled());
    EXPECT_EQ(t.twice(4), 104);
    EXPECT_EQ(t.name(), "default") << "the other slots are untouched";
  }
  EXPECT_FALSE(t.twice.Filled());
  EXPECT_EQ(t.twice(4), 8);
}

TEST(HookSlot, OwnershipCases) {
  // Each run is a lambda without captures, so it converts to a plain function pointer. Connections
  // it holds are locals and go when it returns, which means expected is compared after they have
  // been released.
  struct Case {
    const char* what;
    void (*run)(Table&);
    int expected;  // twice(1) afterwards
  };
  const Case cases[] = {
      {"a later filler keeps the slot when the earlier one goes",
       [](Table& t) {
         HookConnection first = t.twice.Connect([](int) { return 1; });
         HookConnection second = t.twice.Connect([](int) { return 2; });
         // The earlier filler leaves while the later one holds the slot, so this must not bring
         // the default back.
         first.Release();
         EXPECT_EQ(t.twice(1), 2);
         second.Release();
       },
       2 * 1},
      {"assigning keeps the owner: when it goes the slot is back to its default",
       [](Table& t) {
         HookConnection owner = t.twice.Connect([](int) { return 1; });
         // A copy, so the new function calls the old one and not itself: 1 from the filler plus 10
         // gives 11.
         auto before = t.twice;  // a recorder wraps what was there
         t.twice = [before](int x) { return before(x) + 10; };
         EXPECT_EQ(t.twice(1), 11);
       },
       2 * 1},
      {"an assignment with no owner stays", [](Table& t) { t.twice = [](int) { return 7; }; }, 7},
      {"a moved connection releases once, from where it went",
       [](Table& t) {
         HookConnection a = t.twice.Connect([](int) { return 3; });
         HookConnection b = std::move(a);
         // The connection has moved to b, so releasing the emptied a must leave the slot filled.
         a.Release();
         EXPECT_EQ(t.twice(1), 3);
         EXPECT_FALSE(a.Connected());
         EXPECT_TRUE(b.Connected());
       },
       2 * 1},
      {"a reset table is back to its defaults and a stale connection leaves it alone",
       [](Table& t) {
         HookConnection stale = t.twice.Connect([](int) { return 4; });
         t.Reset();
         EXPECT_EQ(t.twice(1), 2);
         // Filled again while stale still exists. When stale goes at the end of the lambda, the
         // slot must keep 5 and not fall back to 2.
         t.twice = [](int) { return 5; };
       },
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table t;
    c.run(t);
    EXPECT_EQ(t.twice(1), c.expected);
  }
}

// One table shared by the test and Filler, which is created through AddComponent and is handed no
// table of its own.
Table& Process() {
  static Table table;
  return table;
}

struct Filler : eng::Component {
  void OnCreate() override {
    connections += Process().name.Connect([] { return std::string("filled"); });
  }
  // Kept in a static because the component no longer exists when the test reads the value.
  void OnDestroyed() override { seenAtDestroy = Process().name(); }
  static inline std::string seenAtDestroy;
};

TEST(HookSlot, AComponentsConnectionsGoRightAfterItsOnDestroyed) {
  eng::headless::HeadlessGame game;
  // The table outlives a single test, so it is put back to its defaults first.
  Process().Reset();
  eng::SceneObject* o = eng::CreateObject("filler");
  o->AddComponent<Filler>();
  game.Frame();
  EXPECT_EQ(Process().name(), "filled");
  eng::Destroy(o);
  EXPECT_EQ(Process().name(), "filled") << "destroying is deferred to the end of the frame";
  game.Frame();
  EXPECT_EQ(Filler::seenAtDestroy, "filled") << "OnDestroyed still sees its own slots";
  EXPECT_EQ(Process().name(), "default");
}

}  // namespace
