// The window backend on SDL's dummy video driver: frames, screenshots, waiting for events.
#include "backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/log.h"
#include "support/draw_list_fixture.h"
#include "support/png_probe.h"

namespace eng::sdl::testing {
namespace {

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetQuiet(true);
    backend = CreateSdlBackend({540, 960});
    ASSERT_NE(backend, nullptr);
  }
  void TearDown() override {
    backend.reset();
    log::SetQuiet(false);
  }
  std::unique_ptr<Backend> backend;
};

TEST_F(SdlBackendTest, OpensThePortraitWindow) {
  EXPECT_FALSE(backend->IsHeadless());
  EXPECT_EQ(backend->WindowSize(), Vec2(540, 960));
}

TEST_F(SdlBackendTest, CapturesTheLastPresentedFrame) {
  EXPECT_FALSE(backend->Capture(TempPng("before_any_frame")));
  DrawList list = EmptyList({540, 960}, Color::Rgb255(10, 60, 30));
  list.items.push_back(RectItem({270, 480}, {100, 100}, Color(1, 0, 0)));
  list.items.push_back(TextItem("Tessera", {270, 200}, 48));
  backend->Present(list);
  list.items.clear();  // the backend keeps its own copy of the frame
  std::string path = TempPng("window_capture");
  ASSERT_TRUE(backend->Capture(path));
  PngProbe png(path);
  ASSERT_TRUE(png.Ok());
  EXPECT_EQ(png.Width(), 540);
  EXPECT_EQ(png.Height(), 960);
  Rgba centre = png.At(270, 480);
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.g, 0);
  Rgba corner = png.At(5, 5);
  EXPECT_EQ(corner.g, 60);
  EXPECT_GT(png.Colours(), 5u);  // the text's antialiased edges
}

TEST_F(SdlBackendTest, WaitForSleepsUntilTheDeadline) {
  std::vector<DeviceEvent> drained;
  backend->PollEvents(drained);
  double start = backend->Now();
  backend->WaitFor(0.05);
  EXPECT_GE(backend->Now() - start, 0.045);
}

TEST_F(SdlBackendTest, WaitForWakesOnAnEventAndLeavesItForPollEvents) {
  std::vector<DeviceEvent> events;
  backend->PollEvents(events);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  double start = backend->Now();
  backend->WaitFor(30);
  EXPECT_LT(backend->Now() - start, 10.0);  // woke on the event, long before the deadline
  events.clear();
  backend->PollEvents(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, DeviceEvent::Type::Quit);
}

// While things move the loop sleeps out the rest of the frame: queued input waits for the next
// frame instead of making the wait return at once, again and again.
TEST_F(SdlBackendTest, SleepForIgnoresQueuedEvents) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const double start = backend->Now();
  backend->SleepFor(0.05);
  EXPECT_GE(backend->Now() - start, 0.045);
  std::vector<DeviceEvent> events;
  backend->PollEvents(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, DeviceEvent::Type::Quit);
}

// The dummy driver cannot block on an event source, so WaitFor looks at the queue now and then:
// an event that arrives in the middle of a long wait still ends it.
TEST_F(SdlBackendTest, WaitForWakesOnAnEventThatArrivesWhileWaiting) {
  std::vector<DeviceEvent> events;
  backend->PollEvents(events);
  std::thread pusher([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  const double start = backend->Now();
  backend->WaitFor(30);
  const double waited = backend->Now() - start;
  pusher.join();
  EXPECT_GE(waited, 0.1);
  EXPECT_LT(waited, 10.0);
  events.clear();
  backend->PollEvents(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, DeviceEvent::Type::Quit);
}

// A frame equal to the one on screen is not drawn again; any change is, and so is the same
// frame once the window has been resized or uncovered (what it shows is gone).
TEST_F(SdlBackendTest, DrawsAFrameOnlyWhenItDiffersFromTheOneOnScreen) {
  EXPECT_EQ(backend->DrawnFrames(), 0);
  DrawList list = EmptyList({540, 960});
  list.items.push_back(RectItem({270, 480}, {100, 100}, Color(1, 0, 0)));
  backend->Present(list);
  const DrawList same = list;
  backend->Present(same);
  backend->Present(same);
  EXPECT_EQ(backend->DrawnFrames(), 1);
  list.items[0].color.a = 0.5f;
  backend->Present(list);
  EXPECT_EQ(backend->DrawnFrames(), 2);
  list.items[0].clips.push_back({0, 0, 10, 10});
  backend->Present(list);
  EXPECT_EQ(backend->DrawnFrames(), 3);
  for (Uint8 kind : {SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_EXPOSED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    SDL_PushEvent(&e);
    const int64_t before = backend->DrawnFrames();
    std::vector<DeviceEvent> events;
    backend->PollEvents(events);
    backend->Present(list);
    EXPECT_EQ(backend->DrawnFrames(), before + 1) << "window event " << int{kind};
    backend->Present(list);
    EXPECT_EQ(backend->DrawnFrames(), before + 1) << "window event " << int{kind};
  }
  // A screenshot after skipped frames is still the frame on screen.
  const std::string path = TempPng("after_skipped_frames");
  ASSERT_TRUE(backend->Capture(path));
  PngProbe png(path);
  ASSERT_TRUE(png.Ok());
  EXPECT_GT(png.At(5, 5).r, 0);  // only the clipped corner of the rectangle is drawn
  EXPECT_EQ(png.At(270, 480).b, 90);
}

}  // namespace
}  // namespace eng::sdl::testing
