#pragma once
// Interface widgets. A button is an object with a BoxCollider and a Button component; a tap
// that begins and ends on the same frontmost interface target fires onClick. A ClickBlocker
// (for example a panel's dimming backdrop) takes taps without doing anything, so buttons
// behind an open panel cannot be pressed.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace eng {

class Button : public Component {
 public:
  bool interactable = true;
  // Listeners run in the order added.
  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Click();  // runs the listeners (what a tap does)

 private:
  std::vector<std::function<void()>> listeners_;
};

class ClickBlocker : public Component {};

// A one-line text entry. Focus comes from a tap on it; typed text (keyboard or the
// automation `type` command) goes to the focused field.
class InputField : public Component {
 public:
  std::string text;
  int characterLimit = 0;  // 0: unlimited; counted in UTF-8 characters
  bool focused = false;
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;
  void OnFrame() override;
  static InputField* Focused();
  void Focus();
  void Blur();
  void Insert(const std::string& utf8);  // respects characterLimit
};

// Width in world units of one line of `utf8` drawn at letter height `size` (before any object
// scale), as the device draws it; an estimate where the device cannot measure.
float TextWidth(const std::string& utf8, float size, bool bold = true);

// Engine-side hit test of interface targets (Button / ClickBlocker / InputField with a collider).
SceneObject* UiTargetAt(Vec2 worldPoint);

}  // namespace eng
