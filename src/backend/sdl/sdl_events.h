#pragma once
// SDL events → the engine's device events. Mouse input counts with the left button only;
// touch follows one finger at a time (the first one down); Escape and the Android back key are
// the "back" key. A window hidden or minimised is the game in the background, as a phone's
// home button puts it: Background when it goes, Foreground when it is shown and restored again.
// Events the game has no use for produce nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend.h"

union SDL_Event;

namespace eng::sdl {

// The game's name for a key, or "" when the game does not use it. `repeat` is true for an
// auto-repeated press, which only backspace and the arrow keys honour. With `ctrl` held a
// letter is named "ctrl+<letter>" and other keys are not used.
std::string KeyName(int32_t keycode, int scancode, bool repeat, bool ctrl = false);

class EventTranslator {
 public:
  // Window coordinates (mouse) and output pixels (what the game draws in) differ on high-DPI
  // screens; touch positions arrive normalised to the window.
  void SetGeometry(Vec2 windowPoints, Vec2 outputPixels);
  void Translate(const SDL_Event& event, std::vector<DeviceEvent>& out);
  bool FingerDown() const { return fingerDown_; }

 private:
  // Sends Background or Foreground when the sum of the reasons changed.
  void UpdateBackground(std::vector<DeviceEvent>& out);
  Vec2 MousePixel(int x, int y) const;
  Vec2 TouchPixel(float x, float y) const;

  Vec2 points_{1, 1};
  Vec2 pixels_{1, 1};
  bool fingerDown_ = false;
  int64_t finger_ = 0;
  // Reasons for the background: the system's (a phone), the window hidden, minimised.
  bool appAway_ = false, hidden_ = false, minimised_ = false;
  bool inBackground_ = false;
};

}  // namespace eng::sdl
