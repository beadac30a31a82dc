/*
 * Finds or adds the sibling component at first use, and again once the cached one is removed.
 */
#include "framework/ui_component.h"

namespace quorvel {

CanvasGroup* UIComponent::CG() {
  if (!cg_ || cg_->IsRemoved()) cg_ = GetOrAdd<CanvasGroup>(&object());
  return cg_;
}

RectTransform* UIComponent::RectT() {
  if (!rect_ || rect_->IsRemoved()) rect_ = GetOrAdd<RectTransform>(&object());
  return rect_;
}

}  // namespace quorvel
