// The first touch, as components see it frame by frame, from raw device events on the headless
// backend: a press and its release in one poll, holds and moves, cancels, a second finger, the
// mouse standing in for the finger, and the keys of one frame.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/headless_backend.h"
#include "backend/headless/headless_game.h"
#include "platform/scene.h"

namespace {
using namespace eng;
using T = DeviceEvent::Type;
using P = input::TouchPhase;

// What one frame showed: "-" for no touch, else the phase and position; then the keys.
struct Watcher : Component {
  std::vector<std::string> seen;
  void OnFrame() override {
    std::string s = "-";
    if (input::TouchCount() > 0) {
      const input::Touch t = input::GetTouch(0);
      static const char* kNames[] = {"began", "moved", "stationary", "ended", "canceled"};
      s = std::string(kNames[static_cast<int>(t.phase)]) + "@" + std::to_string(static_cast<int>(t.position.x)) + "," +
          std::to_string(static_cast<int>(t.position.y));
    }
    if (input::BackPressed()) s += " back";
    if (input::KeyPressed("a")) s += " a";
    seen.push_back(s);
  }
};

class InputTest : public ::testing::Test {
 protected:
  InputTest() { watcher = CreateObject("watcher")->AddComponent<Watcher>(); }
  void SetUp() override {
    game.Frame();
    watcher->seen.clear();
  }
  void Push(T type, Vec2 p = {}, std::string key = {}) { game.Backend().Push(DeviceEvent{type, p, std::move(key)}); }
  std::vector<std::string> Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame();
    auto s = watcher->seen;
    watcher->seen.clear();
    return s;
  }
  headless::HeadlessGame game;
  Watcher* watcher = nullptr;
};

using Seen = std::vector<std::string>;

TEST_F(InputTest, AQuickTapInOnePollStillBeginsAndEndsOnSeparateFrames) {
  Push(T::TouchDown, {10, 20});
  Push(T::TouchUp, {10, 20});
  EXPECT_EQ(Frames(3), (Seen{"began@10,20", "ended@10,20", "-"}));
}

TEST_F(InputTest, HoldMoveAndRelease) {
  Push(T::TouchDown, {10, 20});
  EXPECT_EQ(Frames(2), (Seen{"began@10,20", "stationary@10,20"}));
  Push(T::TouchMove, {30, 40});
  Push(T::TouchMove, {35, 45});  // several moves in one poll: the last position counts
  EXPECT_EQ(Frames(2), (Seen{"moved@35,45", "stationary@35,45"}));
  Push(T::TouchUp, {50, 60});
  EXPECT_EQ(Frames(1), (Seen{"ended@50,60"}));
}

TEST_F(InputTest, CancelEndsTheTouchWhereItWas) {
  Push(T::TouchDown, {10, 20});
  Push(T::TouchCancel, {99, 99});
  EXPECT_EQ(Frames(3), (Seen{"began@10,20", "canceled@10,20", "-"}));
}

TEST_F(InputTest, OnlyTheFirstTouchIsFollowed) {
  Push(T::TouchDown, {10, 20});
  EXPECT_EQ(Frames(1), (Seen{"began@10,20"}));
  Push(T::TouchDown, {200, 200});  // a second finger
  EXPECT_EQ(Frames(1), (Seen{"stationary@10,20"}));
  Push(T::TouchUp, {10, 20});
  Push(T::TouchUp, {200, 200});  // its release finds no touch held
  EXPECT_EQ(Frames(2), (Seen{"ended@10,20", "-"}));
}

TEST_F(InputTest, ThePrimaryMouseButtonStandsInForTheFinger) {
  Push(T::MouseMove, {5, 5});  // hovering is no touch
  EXPECT_EQ(Frames(1), (Seen{"-"}));
  Push(T::MouseDown, {10, 20});
  Push(T::MouseMove, {15, 25});  // in the same poll: the press frame keeps the press point
  Push(T::MouseUp, {15, 25});
  EXPECT_EQ(Frames(3), (Seen{"began@10,20", "ended@15,25", "-"}));
  Push(T::MouseDown, {10, 20});
  Push(T::MouseMove, {15, 25});
  Push(T::MouseMove, {18, 28});
  EXPECT_EQ(Frames(3), (Seen{"began@10,20", "moved@18,28", "stationary@18,28"}));
}

TEST_F(InputTest, KeysCountForTheFrameTheyArriveIn) {
  Push(T::Key, {}, "back");
  Push(T::Key, {}, "a");
  EXPECT_EQ(Frames(2), (Seen{"- back a", "-"}));
}

}  // namespace
