#include "framework/safe_area.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/camera.h"

namespace quorvel {

SafeInsets CurrentSafeInsets() {
  const eng::Rect view = eng::camera::Viewport();
  const eng::Rect safe = eng::app::SafeArea();
  if (view.h <= 0) return {};
  const float pixelsPerUnit = view.h / eng::camera::kViewHeight;
  // Window pixels, origin top-left: the part of the view above and below the safe area.
  const float topPx = std::max(0.0f, safe.y - view.y);
  const float bottomPx = std::max(0.0f, (view.y + view.h) - (safe.y + safe.h));
  return {topPx / pixelsPerUnit, bottomPx / pixelsPerUnit};
}

void SafeAreaComponent::FitSafeArea() {
  const SafeInsets in = CurrentSafeInsets();
  RectT()->SetVerticalInsets(in.top, in.bottom);
}

}  // namespace quorvel
