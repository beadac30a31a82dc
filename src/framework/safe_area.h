#pragma once
// Interface components that keep their rectangle clear of the display's cut-outs and system
// bars: on their first frame they take the device's safe area (window pixels) and set their
// rectangle's top and bottom insets in interface units (pixels divided by the view's pixels
// per unit). Horizontal offsets are left as they are. Screens are of this kind.
#include "framework/ui_component.h"

namespace quorvel {

class SafeAreaComponent : public UIComponent {
 public:
  void OnFirstFrame() override { FitSafeArea(); }
  void FitSafeArea();
};

// The top and bottom insets of the safe area inside the view, in interface units.
struct SafeInsets {
  float top = 0;
  float bottom = 0;
};
SafeInsets CurrentSafeInsets();

}  // namespace quorvel
