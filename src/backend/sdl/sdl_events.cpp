/*
 * Turns SDL events into device events appended to the caller's list; one SDL event may give none,
 * one or two. Translate switches on the event type, takes positions through MousePixel or
 * TouchPixel and key names through KeyName, and lets UpdateBackground fold three flags into one
 * state whose changes are reported. Sizes from SetGeometry are kept between events, so it has to
 * run before a resize event is translated: that event carries the stored pixel size.
 */
#include "backend/sdl/sdl_events.h"

#include <SDL.h>

namespace eng::sdl {
namespace {

struct NamedKey {
  SDL_Keycode code;
  const char* name;
  bool repeats;
};

// Keycodes may share a name: the keypad digits give the same names as the top row, which KeyName
// handles without this table.
constexpr NamedKey kKeys[] = {
    {SDLK_ESCAPE, "back", false},  {SDLK_AC_BACK, "back", false},   {SDLK_SPACE, "space", false},
    {SDLK_RETURN, "enter", false}, {SDLK_KP_ENTER, "enter", false}, {SDLK_BACKSPACE, "backspace", true},
    {SDLK_KP_0, "0", false},       {SDLK_KP_1, "1", false},         {SDLK_KP_2, "2", false},
    {SDLK_KP_3, "3", false},       {SDLK_KP_4, "4", false},         {SDLK_KP_5, "5", false},
    {SDLK_KP_6, "6", false},       {SDLK_KP_7, "7", false},         {SDLK_KP_8, "8", false},
    {SDLK_KP_9, "9", false},       {SDLK_UP, "up", true},           {SDLK_DOWN, "down", true},
    {SDLK_LEFT, "left", true},     {SDLK_RIGHT, "right", true},     {SDLK_DELETE, "delete", false},
};

}  // namespace

std::string KeyName(int32_t keycode, int scancode, bool repeat, bool ctrl) {
  // Tested before Ctrl and the table, so the back key works whatever keycode comes with it, even
  // with Ctrl held.
  if (scancode == SDL_SCANCODE_AC_BACK) return repeat ? "" : "back";
  // Ctrl with a letter is a command (Ctrl+Z undoes), not the letter.
  if (ctrl)
    return !repeat && keycode >= SDLK_a && keycode <= SDLK_z ? "ctrl+" + std::string(1, static_cast<char>(keycode))
                                                             : "";
  for (const auto& k : kKeys) {
    // A repeat of a listed key that does not repeat ends the search here with an empty name.
    if (k.code == keycode) return repeat && !k.repeats ? "" : k.name;
  }
  bool letter = keycode >= SDLK_a && keycode <= SDLK_z;
  bool digit = keycode >= SDLK_0 && keycode <= SDLK_9;
  // SDL's keycodes for letters and digits are their ASCII values, so the cast gives the name: 97
  // becomes "a".
  if (!repeat && (letter || digit)) return std::string(1, static_cast<char>(keycode));
  return "";
}

void EventTranslator::SetGeometry(Vec2 windowPoints, Vec2 outputPixels) {
  // A zero or negative size keeps the previous one; MousePixel divides by points_, so it must stay
  // above zero.
  if (windowPoints.x > 0 && windowPoints.y > 0) points_ = windowPoints;
  if (outputPixels.x > 0 && outputPixels.y > 0) pixels_ = outputPixels;
}

Vec2 EventTranslator::MousePixel(int x, int y) const {
  // With a window 400 points wide and an output of 800 pixels, x = 100 becomes 200.
  return {static_cast<float>(x) * pixels_.x / points_.x, static_cast<float>(y) * pixels_.y / points_.y};
}

Vec2 EventTranslator::TouchPixel(float x, float y) const { return {x * pixels_.x, y * pixels_.y}; }

void EventTranslator::UpdateBackground(std::vector<DeviceEvent>& out) {
  const bool away = appAway_ || hidden_ || minimised_;
  // Reasons can overlap: minimised and then hidden sends one Background, and Foreground waits
  // until all three flags are clear.
  if (away == inBackground_) return;
  inBackground_ = away;
  // A finger held while the game leaves will never come up.
  if (away && fingerDown_) {
    // Forgetting the finger makes its late motion or release ignored and lets the next touch start
    // afresh.
    fingerDown_ = false;
    out.push_back({DeviceEvent::Type::TouchCancel, {}, {}});
  }
  out.push_back({away ? DeviceEvent::Type::Background : DeviceEvent::Type::Foreground, {}, {}});
}

void EventTranslator::Translate(const SDL_Event& e, std::vector<DeviceEvent>& out) {
  using T = DeviceEvent::Type;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as synthetic mouse events; the finger events carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      out.push_back(
          {e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp, MousePixel(e.button.x, e.button.y), {}});
      return;
    case SDL_MOUSEMOTION:
      // Hovering means nothing to a touch game; only drags are passed on.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
      out.push_back({T::MouseMove, MousePixel(e.motion.x, e.motion.y), {}});
      return;
    case SDL_FINGERDOWN:
      // Further fingers are dropped until the tracked one lifts or is cancelled.
      if (fingerDown_) return;
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      out.push_back({T::TouchDown, TouchPixel(e.tfinger.x, e.tfinger.y), {}});
      return;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
      out.push_back({T::TouchMove, TouchPixel(e.tfinger.x, e.tfinger.y), {}});
      return;
    case SDL_FINGERUP:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
      fingerDown_ = false;
      out.push_back({T::TouchUp, TouchPixel(e.tfinger.x, e.tfinger.y), {}});
      return;
    case SDL_KEYDOWN: {
      std::string name = KeyName(e.key.keysym.sym, e.key.keysym.scancode, e.key.repeat != 0,
                                 (e.key.keysym.mod & KMOD_CTRL) != 0);
      if (!name.empty()) out.push_back({T::Key, {}, name});
      return;
    }
    case SDL_TEXTINPUT: out.push_back({T::Text, {}, e.text.text}); return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: out.push_back({T::Resize, pixels_, {}}); return;
        // Cases that break only set a flag; the call after the inner switch decides whether
        // anything is sent.
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        default: return;
      }
      UpdateBackground(out);
      return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: out.push_back({T::Quit, {}, {}}); return;
    case SDL_APP_WILLENTERBACKGROUND:
      appAway_ = true;
      UpdateBackground(out);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      appAway_ = false;
      UpdateBackground(out);
      return;
    default: return;
  }
}

}  // namespace eng::sdl
