#include "effects/block_end_game.h"

#include "effects/effect_settings.h"

namespace effects {

void BlockEndGame::OnCreate() { spr = object().sprite(); }

void BlockEndGame::SetTranform(eng::SceneObject* cell) {
  if (!cell) return;
  // As a child of the cell (whose own scale is scaleBlockTypeGame) the dead block keeps the
  // world scale scaleBlockTypeGame with a local scale of 1, just behind the jewel.
  object().SetParent(cell);
  object().SetLocalPosition({0, 0, 0.1f / EffectSettings::scaleBlockTypeGame});
  object().SetLocalScale(1.0f);
}

}  // namespace effects
