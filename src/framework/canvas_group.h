#pragma once
// The transparency group of an interface object: its alpha multiplies the object and all its
// children; when not interactable its buttons take taps without firing; when it does not
// block taps they pass through to what lies behind. The values live on the scene object, so
// the engine's drawing and tap tests see them.
#include "platform/scene.h"

namespace quorvel {

class CanvasGroup : public eng::Component {
 public:
  float Alpha() const { return object().groupAlpha; }
  void SetAlpha(float a) { object().groupAlpha = a; }
  bool Interactable() const { return object().groupInteractable; }
  void SetInteractable(bool on) { object().groupInteractable = on; }
  bool BlocksRaycasts() const { return object().groupBlocksTaps; }
  void SetBlocksRaycasts(bool on) { object().groupBlocksTaps = on; }

  // Visible: opaque, interactable and blocking taps; invisible: transparent and neither.
  void SetVisible(bool visible) {
    SetAlpha(visible ? 1.0f : 0.0f);
    SetInteractable(visible);
    SetBlocksRaycasts(visible);
  }
};

}  // namespace quorvel
