/*
 * Places a crack over a cell and loops the animation of the piece's colour; without a
 * SkeletonPlayer on the object it is only placed.
 */
#include "effects/crack_controller.h"

#include <algorithm>

#include "effects/effect_settings.h"

namespace effects {

void CrackController::OnCreate() { skeleton = object().GetComponent<eng::SkeletonPlayer>(); }

void CrackController::SetTranform(float scale, eng::Vec3 position, int idSprite) {
  object().SetLocalScale(scale * EffectSettings::scaleBlockTypeGame);
  object().SetPosition({position.x, position.y, position.z - 0.2f});
  // The clamp keeps the index inside the six names: 7 plays "orange", -1 plays "skyblue".
  if (skeleton) skeleton->SetAnimation(0, mStatus[static_cast<size_t>(std::clamp(idSprite, 0, 5))], true);
}

}  // namespace effects
