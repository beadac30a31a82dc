// Scene objects, components and their moments, deferred destroy, scene loads, ray casts.
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/headless_game.h"
#include "platform/app.h"
#include "platform/scenes.h"

namespace {
using namespace eng;
using headless::HeadlessGame;

// One log shared by every Recorder, so the order of calls across several components shows in a
// single list. It outlives each game, so a test that reads it clears it first.
std::vector<std::string> gLog;

// Turns each moment into an "id:moment" entry: a Recorder made with "a" writes "a:create" as soon
// as AddComponent attaches it.
struct Recorder : Component {
  std::string id;
  explicit Recorder(std::string i) : id(std::move(i)) {}
  void OnCreate() override { gLog.push_back(id + ":create"); }
  void OnFirstFrame() override { gLog.push_back(id + ":first"); }
  void OnFrame() override { gLog.push_back(id + ":frame"); }
  void OnAppPause(bool p) override { gLog.push_back(id + (p ? ":pause" : ":resume")); }
  void OnDestroyed() override { gLog.push_back(id + ":destroyed"); }
};

TEST(Component, MomentsInOrder) {
  gLog.clear();
  {
    // The game lives in an inner scope so that the log is compared after its teardown: a second
    // "a:destroyed" from there would fail the test.
    HeadlessGame game;
    SceneObject* o = CreateObject("o");
    o->AddComponent<Recorder>("a");
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:create"}));
    game.Frame();
    game.Frame();
    // Background and Foreground each run a frame of their own, which is why the expected log has
    // an "a:frame" after the pause and another after the resume.
    game.Background();
    game.Foreground();
    Destroy(o);
    // The mark shows at once, and the pointer may still be read here because the object is freed
    // at the end of the next frame.
    EXPECT_TRUE(o->IsDestroyed());
    game.Frame();
  }
  EXPECT_EQ(gLog, (std::vector<std::string>{"a:create", "a:first", "a:frame", "a:frame", "a:pause", "a:frame",
                                            "a:resume", "a:frame", "a:destroyed"}));
}

TEST(Component, InactiveObjectsWaitForTheirFirstFrame) {
  gLog.clear();
  HeadlessGame game;
  SceneObject* parent = CreateObject("parent");
  SceneObject* child = CreateObject("child", parent);
  child->AddComponent<Recorder>("c");
  // Switching off the parent is enough to hold back the child. Its create moment has already run,
  // while its first frame waits until the whole chain is active.
  parent->SetActive(false);
  game.Frame();
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(gLog, (std::vector<std::string>{"c:create"}));
  parent->SetActive(true);
  game.Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"c:create", "c:first", "c:frame"}));
}

// A component kept by another object: null when its object is marked for destroy, when it
// alone is taken off, and never confused with a second component of the same type beside it.
TEST(Component, ACompRefIsNullOnceItsComponentOrObjectIsGone) {
  gLog.clear();
  HeadlessGame game;
  SceneObject* holder = CreateObject("holder");
  auto* first = holder->AddComponent<Recorder>("first");
  auto* second = holder->AddComponent<Recorder>("second");
  CompRef<Recorder> toFirst = first, toSecond = second, none;
  EXPECT_EQ(toFirst.get(), first);
  EXPECT_EQ(toSecond->id, "second");
  EXPECT_FALSE(none);

  DestroyComponent(first);  // marked now, freed at the end of the frame
  EXPECT_FALSE(toFirst);
  // Both components have the same type and object, so a reference that looked its component up by
  // type would now mix them up.
  EXPECT_EQ(toSecond.get(), second);
  game.Frame();
  EXPECT_FALSE(toFirst);
  EXPECT_EQ(toSecond.get(), second);

  Destroy(holder);
  EXPECT_FALSE(toSecond);
  game.Frame();
  EXPECT_FALSE(toSecond);
}

// Destroys its neighbours and makes new objects while the frame walks the list.
struct Vandal : Component {
  std::vector<ObjRef> victims;
  int frames = 0;
  void OnFrame() override {
    ++frames;
    for (auto& v : victims) Destroy(v);
    // The vandal marks its own object while its OnFrame is still running. The removal is deferred,
    // so the rest of this method can go on.
    Destroy(&object());
    SceneObject* fresh = CreateObject("fresh");
    fresh->AddComponent<Recorder>("fresh");
  }
};

TEST(Component, DestroyingObjectsWhileTheFrameWalksThem) {
  gLog.clear();
  HeadlessGame game;
  SceneObject* first = CreateObject("first");
  first->AddComponent<Recorder>("first");
  auto* vandal = CreateObject("vandal")->AddComponent<Vandal>();
  SceneObject* later = CreateObject("later");
  later->AddComponent<Recorder>("later");
  SceneObject* child = CreateObject("child", later);
  child->AddComponent<Recorder>("child");
  // One victim stands before the vandal in the walk and one after it: "first" has already logged
  // its frame, while "later" and its child lose theirs.
  vandal->victims = {first, later};
  ObjRef laterRef = later, childRef = child;
  game.Frame();
  // Marked objects are skipped for the rest of the walk and removed at the end of the frame,
  // the child with its parent; the new object waits for the next frame.
  EXPECT_EQ(gLog, (std::vector<std::string>{"first:create", "later:create", "child:create", "first:first",
                                            "later:first", "child:first", "first:frame", "fresh:create",
                                            "first:destroyed", "later:destroyed", "child:destroyed"}));
  EXPECT_FALSE(laterRef);
  EXPECT_FALSE(childRef);
  gLog.clear();
  game.Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"fresh:first", "fresh:frame"}));
  EXPECT_EQ(Find("vandal"), nullptr);
  EXPECT_NE(Find("fresh"), nullptr);
}

TEST(SceneObject, TransformChain) {
  HeadlessGame game;
  SceneObject* board = CreateObject("board");
  board->SetLocalPosition({1, 2, 0});
  board->SetLocalScale(2.0f);
  board->SetLocalRotation(90);
  SceneObject* cell = CreateObject("cell", board);
  cell->SetLocalPosition({1, 0, -1});
  // The parent's scale applies first, then its rotation, then its position: (1, 0) becomes (2, 0),
  // turns to (0, 2) and lands on (1, 4). Depth is scaled too, so -1 becomes -2.
  const Vec3 p = cell->Position();
  EXPECT_NEAR(p.x, 1, 1e-5f);
  EXPECT_NEAR(p.y, 4, 1e-5f);
  EXPECT_NEAR(p.z, -2, 1e-5f);
  EXPECT_EQ(cell->LossyScale(), (Vec3{2, 2, 2}));
  EXPECT_FLOAT_EQ(cell->Rotation(), 90);
  // With no parent left, the local values must take over the world ones, so the scale inherited
  // from the board becomes the cell's own 2.
  cell->SetParent(nullptr, true);  // keeps where it is
  EXPECT_NEAR(cell->Position().y, 4, 1e-5f);
  EXPECT_EQ(cell->LocalScale(), (Vec3{2, 2, 2}));
  // The local position stays (1, 4) but is read through the board again, so the cell moves in the
  // world.
  cell->SetParent(board, false);  // keeps its local values
  EXPECT_NEAR(cell->LocalPosition().y, 4, 1e-5f);
  board->SetParent(cell);  // a cycle is refused
  EXPECT_EQ(board->Parent(), nullptr);
  EXPECT_EQ(board->FindChild("cell"), cell);
}

TEST(SceneObject, RaycastFindsTheFrontmostColliderOnTheLayers) {
  HeadlessGame game;
  auto make = [](const char* name, int layer, float z) {
    SceneObject* o = CreateObject(name);
    o->layer = layer;
    o->SetLocalPosition({0, 0, z});
    // The box is centred on its object, so a size of 2 reaches from -1 to 1 on each axis.
    o->AddCollider({2, 2});
    return o;
  };
  SceneObject* back = make("back", layers::Block, -1);
  SceneObject* front = make("front", layers::Block, -2);
  // This one has the lowest z and so lies in front of both blocks; the ray must pass it by because
  // of its layer alone.
  make("ui", layers::UI, -5);
  EXPECT_EQ(Raycast({0.5f, 0.5f}, LayerBit(layers::Block)), front);
  front->collider()->enabled = false;
  EXPECT_EQ(Raycast({0.5f, 0.5f}, LayerBit(layers::Block)), back);
  EXPECT_EQ(Raycast({1.5f, 0}, LayerBit(layers::Block)), nullptr);
  // Doubled, the box reaches from -2 to 2, so the point at 1.5 that missed it before now hits.
  back->SetLocalScale(2.0f);  // the box scales with its object
  EXPECT_EQ(Raycast({1.5f, 0}, LayerBit(layers::Block)), back);
  back->SetActive(false);
  EXPECT_EQ(Raycast({0, 0}, LayerBit(layers::Block)), nullptr);
}

TEST(Scenes, LoadReplacesTheSceneButKeepsSurvivors) {
  static int built = 0;
  scenes::Register(100, "TestA", [] {
    ++built;
    CreateObject("a-object");
  });
  scenes::Register(101, "TestB", [] { CreateObject("b-object"); });
  HeadlessGame game;
  std::vector<std::string> loaded;
  scenes::OnLoaded([&](const std::string& n) { loaded.push_back(n); });
  game.LoadScene("TestA");
  EXPECT_EQ(scenes::ActiveName(), "TestA");
  EXPECT_EQ(scenes::ActiveIndex(), 100);
  SceneObject* keeper = CreateObject("keeper");
  SceneObject* keptChild = CreateObject("keptChild", Find("a-object"));
  // Left under "a-object", it would be destroyed along with its parent when the scene is replaced.
  keptChild->KeepAcrossScenes();  // moves to the root first
  keeper->KeepAcrossScenes();
  // A reference rather than a pointer, so it can still be tested after the object is freed.
  ObjRef a = Find("a-object");
  scenes::LoadAsync(101);
  game.Frame();
  EXPECT_TRUE(a) << "without blocking: the old scene lives through the next frame";
  // The second frame makes the swap: the old scene's objects go, TestB is built and the survivors
  // stay.
  game.Frame();
  EXPECT_FALSE(a);
  EXPECT_NE(Find("b-object"), nullptr);
  EXPECT_NE(Find("keeper"), nullptr);
  EXPECT_NE(Find("keptChild"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"TestA", "TestB"}));
  scenes::Load("NoSuchScene");  // logged, nothing happens
  game.Frame();
  EXPECT_EQ(scenes::ActiveName(), "TestB");
}
}  // namespace
