#pragma once
// Player input for the current frame. The primary mouse button stands in for the first touch
// on a device without a touchscreen (pressed this frame: Began, held: Moved or Stationary,
// released: Ended). Positions are window pixels, origin at the top-left corner.
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace eng::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // window pixels
  TouchPhase phase = TouchPhase::Began;
};

int TouchCount();  // 0 or 1: the game only follows the first touch
Touch GetTouch(int index);
bool BackPressed();  // the back key (Escape on the desktop) went down this frame
// A key went down this frame: "a".."z", "0".."9", "space", "enter", "delete", "up", "down",
// "left", "right", "ctrl+z" (backspace: BackspacePressed).
bool KeyPressed(const std::string& name);
// The same keys in the order they went down this frame, a key pressed twice listed twice, and
// "backspace" among them (not the back key): for typing, where order and repeats matter.
const std::vector<std::string>& KeysInOrder();
// Text typed this frame (UTF-8), for the focused input field.
const std::string& TypedText();
bool BackspacePressed();

// Something drawn over the whole game (an advert on screen) answers the back key before the
// game does, as a phone's full-screen activity would: when the interceptor returns true the
// press is taken and BackPressed() stays false for that frame. One interceptor; empty removes it.
void SetBackInterceptor(std::function<bool()> interceptor);

}  // namespace eng::input
