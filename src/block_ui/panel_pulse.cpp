/*
 * Opens and closes panels with one shared yoyo scale tween, run in real time so that it also plays
 * while game time is stopped.
 */
#include "block_ui/panel_pulse.h"

#include "platform/tween.h"

namespace block_ui {

namespace {
eng::tw::Tween Pulse(eng::SceneObject* frame) {
  eng::tw::Kill(frame);
  // A pulse cut short leaves an in-between scale, which the new yoyo would otherwise return to.
  frame->SetLocalScale(1.0f);
  return eng::tw::Scale(frame, 1.1f, kPulseHalf).SetLoops(2, eng::tw::LoopType::Yoyo).SetRealtime();
}
}  // namespace

void PulseOpen(eng::SceneObject* frame) {
  if (!frame) return;
  frame->SetActive(true);
  Pulse(frame);
}

void PulseClose(eng::SceneObject* frame, std::function<void()> after) {
  if (!frame) return;
  eng::ObjRef ref(frame);
  Pulse(frame).OnComplete([ref, after = std::move(after)] {
    if (eng::SceneObject* f = ref.get()) {
      f->SetLocalScale(1.0f);
      f->SetActive(false);
    }
    if (after) after();
  });
}

}  // namespace block_ui
