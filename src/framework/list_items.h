#pragma once
// Tappable interface pieces of the framework: list items that report their index and data,
// and the screens' back button.
#include <any>
#include <functional>

#include "framework/ui_component.h"

namespace eng {
class Button;
}

namespace quorvel {

// A tappable item of a list (a puzzle group, a statistics row). On its first frame it attaches
// to the button on its object; a tap calls OnListItemClicked(Index, Data).
class ClickableListItem : public UIComponent {
 public:
  int Index = 0;
  std::any Data;
  std::function<void(int index, const std::any& data)> OnListItemClicked;

  eng::Button* GetButton() const { return button_; }
  void OnFirstFrame() override;

 private:
  void Clicked();
  eng::Button* button_ = nullptr;  // on its own object (found in OnCreate)
};

// The top bar's back button: goes Back() on the screen manager, and fades in when leaving the
// home screen and out when arriving there (transparency only: it still takes taps).
class ScreenBackButton : public UIComponent {
 public:
  float fadeDuration = 0.5f;
  void OnFirstFrame() override;
  void OnDestroyed() override;
};

}  // namespace quorvel
