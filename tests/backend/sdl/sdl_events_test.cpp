// SDL events as the game sees them.
#include "backend/sdl/sdl_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

using T = DeviceEvent::Type;

// Builds a mouse button event in window points. `which` 0 stands for an ordinary mouse;
// SDL_TOUCH_MOUSEID marks the mouse events SDL itself makes out of touches.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// `state` is the mask of the buttons held during the motion, so callers pass SDL_BUTTON_LMASK
// here, not the button number SDL_BUTTON_LEFT that Button takes.
SDL_Event Motion(int x, int y, Uint32 state, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  e.motion.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's points, so
// the expected pixels are the fraction times the pixel size.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Only key presses are built, never releases, and the modifiers are not set; the Ctrl combinations
// are checked on KeyName directly.
SDL_Event Key(SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Enough for events that are all in their type, such as SDL_QUIT; for window and text events it is
// the base whose other fields the caller fills in.
SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Each test gets its own translator, already told the window's size in points and in pixels. The
// two differ by a factor of 2, so a position left in points cannot pass for one in pixels.
class EventTranslatorTest : public ::testing::Test {
 protected:
  // A high-DPI window: 540 × 960 points drawn at 1080 × 1920 pixels.
  void SetUp() override { tr.SetGeometry({540, 960}, {1080, 1920}); }
  // Translates the events in order into one list. An event the translator ignores adds nothing, so
  // indexes into the result count only what came through. `tr` keeps its state from one call to
  // the next, which the window steps below rely on.
  std::vector<DeviceEvent> Feed(std::initializer_list<SDL_Event> events) {
    std::vector<DeviceEvent> out;
    for (const auto& e : events) tr.Translate(e, out);
    return out;
  }
  EventTranslator tr;
};

// Seven events go in and three come out. The right button, the motion with no button held and the
// two events from SDL_TOUCH_MOUSEID are dropped; the last two would otherwise report one touch
// twice, as finger and as mouse.
TEST_F(EventTranslatorTest, LeftButtonDragsInPixels) {
  auto out = Feed({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), Motion(5, 5, 0),
                   Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200), Motion(110, 220, SDL_BUTTON_LMASK),
                   Motion(120, 230, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID),
                   Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 220),
                   Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 7, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, T::MouseDown);
  // 1080 / 540 = 2 pixels to a point, so (100, 200) becomes (200, 400), and the move to (110, 220)
  // becomes (220, 440).
  EXPECT_EQ(out[0].position, Vec2(200, 400));
  EXPECT_EQ(out[1].type, T::MouseMove);
  EXPECT_EQ(out[1].position, Vec2(220, 440));
  EXPECT_EQ(out[2].type, T::MouseUp);
}

// Finger 7 lands first and owns the touch. While it is down, the press, move and release of finger
// 8 give nothing; in particular, the release of 8 must not end the touch of 7.
TEST_F(EventTranslatorTest, FollowsTheFirstFingerOnly) {
  auto out = Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                   Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f),
                   Finger(SDL_FINGERUP, 8, 0.2f, 0.2f), Finger(SDL_FINGERUP, 7, 0.75f, 0.5f),
                   Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f)});
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].type, T::TouchDown);
  // 0.5 × 1080 = 540 and 0.25 × 1920 = 480; the move below lands at 0.75 × 1080 = 810 and 0.5 ×
  // 1920 = 960.
  EXPECT_EQ(out[0].position, Vec2(540, 480));
  EXPECT_EQ(out[1].type, T::TouchMove);
  EXPECT_EQ(out[1].position, Vec2(810, 960));
  EXPECT_EQ(out[2].type, T::TouchUp);
  EXPECT_EQ(out[3].type, T::TouchDown);  // a new touch once the first is up
  EXPECT_EQ(out[3].position, Vec2(0, 1920));
}

// Going to the background gives two events when a finger is down, the cancel first, so that the
// touch is over before the game pauses. With the late finger-up giving none, five events in still
// make five out.
TEST_F(EventTranslatorTest, LeavingWithAFingerDownCancelsTheTouch) {
  auto out = Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Plain(SDL_APP_WILLENTERBACKGROUND),
                   Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Plain(SDL_APP_DIDENTERFOREGROUND), Plain(SDL_QUIT)});
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[1].type, T::TouchCancel);
  EXPECT_EQ(out[2].type, T::Background);
  EXPECT_EQ(out[3].type, T::Foreground);  // the stale finger-up is dropped
  EXPECT_EQ(out[4].type, T::Quit);
}

// A desktop window hidden or minimised is the game in the background; it comes back only
// when nothing keeps it away (shown and restored, and the system's own background over).
TEST_F(EventTranslatorTest, AHiddenOrMinimisedWindowIsTheBackground) {
  // Window events share the type SDL_WINDOWEVENT; what happened to the window is in the second
  // field.
  auto window = [](Uint8 what) {
    SDL_Event e = Plain(SDL_WINDOWEVENT);
    e.window.event = what;
    return e;
  };
  struct Step {
    SDL_Event event;
    std::vector<T> want;
  };
  // The order of the rows matters: one translator runs through them all, and each row starts from
  // the state the rows above it left. Minimised, hidden and the system's background are separate
  // reasons to be away, and only the first to come and the last to go give an event.
  const Step steps[] = {
      {window(SDL_WINDOWEVENT_SHOWN), {}},  // already in front
      {window(SDL_WINDOWEVENT_MINIMIZED), {T::Background}},
      {window(SDL_WINDOWEVENT_HIDDEN), {}},  // still away: no second pause
      {window(SDL_WINDOWEVENT_SHOWN), {}},   // shown but still minimised
      {window(SDL_WINDOWEVENT_RESTORED), {T::Foreground}},
      {window(SDL_WINDOWEVENT_HIDDEN), {T::Background}},
      {Plain(SDL_APP_WILLENTERBACKGROUND), {}},
      {window(SDL_WINDOWEVENT_SHOWN), {}},  // the system keeps it away
      {Plain(SDL_APP_DIDENTERFOREGROUND), {T::Foreground}},
      {window(SDL_WINDOWEVENT_RESTORED), {}},
      {window(SDL_WINDOWEVENT_EXPOSED), {}},
  };
  // Each step is fed by itself, so an event given too early or too late fails at its own step and
  // not somewhere in a joined list.
  for (size_t i = 0; i < std::size(steps); ++i) {
    std::vector<T> got;
    for (const DeviceEvent& ev : Feed({steps[i].event})) got.push_back(ev.type);
    EXPECT_EQ(got, steps[i].want) << "step " << i;
  }
  // A finger held while the window goes is cancelled.
  auto out = Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), window(SDL_WINDOWEVENT_MINIMIZED)});
  // The steps above end with the window in front, so minimising it here is a real change: touch
  // down, cancel, background.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1].type, T::TouchCancel);
  EXPECT_EQ(out[2].type, T::Background);
}

// An empty name means the key is none of the game's. Repeats pass for backspace and the arrow,
// where holding the key is useful, but not for back, letters or Ctrl+Z.
TEST(KeyName, GameKeys) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    bool repeat;
    const char* name;
    // Last and with a default, so that only the rows with Ctrl held have to give it.
    bool ctrl = false;
  };
  // The back key is known by its key code or by its scancode: the third row has SDLK_UNKNOWN and
  // still gives "back".
  const Case cases[] = {
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, "back"},
      {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, false, "back"},
      {SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK, false, "back"},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true, ""},  // holding back does not leave twice
      {SDLK_a, SDL_SCANCODE_A, false, "a"},
      {SDLK_z, SDL_SCANCODE_Z, false, "z"},
      {SDLK_0, SDL_SCANCODE_0, false, "0"},
      {SDLK_KP_7, SDL_SCANCODE_KP_7, false, "7"},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, false, "space"},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, false, "enter"},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, false, "enter"},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true, "backspace"},
      {SDLK_a, SDL_SCANCODE_A, true, ""},
      {SDLK_F1, SDL_SCANCODE_F1, false, ""},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, false, ""},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, false, "right"},
      {SDLK_UP, SDL_SCANCODE_UP, true, "up"},  // holding an arrow walks on
      {SDLK_DELETE, SDL_SCANCODE_DELETE, false, "delete"},
      {SDLK_z, SDL_SCANCODE_Z, false, "ctrl+z", true},
      {SDLK_z, SDL_SCANCODE_Z, true, "", true},
      {SDLK_5, SDL_SCANCODE_5, false, "", true},  // Ctrl+5 is no digit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyName(c.sym, c.scancode, c.repeat, c.ctrl), c.name)
        << SDL_GetKeyName(c.sym) << " repeat " << c.repeat << " ctrl " << c.ctrl;
  }
}

// Four events go in and three come out, since Shift has no name and so makes no key event.
TEST_F(EventTranslatorTest, KeysTextAndResize) {
  SDL_Event text = Plain(SDL_TEXTINPUT);
  // The text goes into a fixed array inside the event; SDL_strlcpy keeps to its size and ends it
  // with a zero.
  SDL_strlcpy(text.text.text, "é", sizeof text.text.text);
  SDL_Event resize = Plain(SDL_WINDOWEVENT);
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // Points and pixels are equal here. The resize event below is given no size of its own, so the
  // 600 × 800 expected from it can only come from this call.
  tr.SetGeometry({600, 800}, {600, 800});
  auto out = Feed({Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), Key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), text, resize});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, T::Key);
  EXPECT_EQ(out[0].key, "back");
  EXPECT_EQ(out[1].type, T::Text);
  EXPECT_EQ(out[1].key, "é");
  EXPECT_EQ(out[2].type, T::Resize);
  EXPECT_EQ(out[2].position, Vec2(600, 800));
}

}  // namespace
}  // namespace eng::sdl
