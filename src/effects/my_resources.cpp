/*
 * Picks the picture name for a jewel colour.
 */
#include "effects/my_resources.h"

#include <algorithm>

#include "effects/effect_settings.h"
#include "platform/singleton.h"

namespace effects {

const std::string& MyResources::Jewel(int idSprite) const {
  const size_t k = static_cast<size_t>(std::clamp(idSprite, 0, 6));
  // Index 6 lies past the six shaped names, so the obstacle keeps its front picture even with the
  // switch on.
  return EffectSettings::colorBlind && k < spriteCellShaped.size() ? spriteCellShaped[k] : spriteCellFront[k];
}

void MyResources::OnCreate() { RegisterInstance(this, instance); }
void MyResources::OnDestroyed() { UnregisterInstance(this, instance); }

}  // namespace effects
