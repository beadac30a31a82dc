#include "block_ui/presentation/flash_light.h"

#include "block/cells.h"
#include "block/data.h"

namespace block_ui {

void FlashLight::OnFirstFrame() { Schedule(FIRST_DELAY); }

void FlashLight::Schedule(float delay) {
  // Each sweep books the next, so the rhythm holds whatever happens in between.
  eng::tw::DelayedCall(&object(), delay, [this] {
    Schedule(REPEAT);
    LaunchProjectile();
  });
}

void FlashLight::LaunchProjectile() {
  auto* l = light.get();
  if (!l || block::Data::isReduceMotion) return;  // no light sweeps over the board with reduced motion
  ++sweeps_;
  if (block::Cells::instance) block::Cells::instance->SetSpriteMask(true);
  eng::tw::Kill(l);
  l->SetPosition(START);
  eng::tw::Move(l, END, SWEEP).SetRealtime().SetStepRate(eng::tw::kSweepStepRate).OnComplete([l] {
    l->SetPosition(START);
    if (block::Cells::instance) block::Cells::instance->SetSpriteMask(false);
  });
}

namespace flash_light {

FlashLight* Build(eng::SceneObject* parent) {
  auto* root = eng::CreateObject("FlashLight", parent);
  auto* fl = root->AddComponent<FlashLight>();
  auto* l = eng::CreateObject("Light", root);
  auto& s = l->AddSprite("flash_light", {3.0f, 4.0f});
  s.insideMaskOnly = true;
  s.order = 8;
  l->SetPosition(FlashLight::START);
  fl->light = l;
  return fl;
}

}  // namespace flash_light

}  // namespace block_ui
