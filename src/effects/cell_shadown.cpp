/*
 * Dresses a reusable jewel copy with a picture and tint and places it over a cell; the placement
 * that takes a delta also books its return to PoolsCellShadown.
 */
#include "effects/cell_shadown.h"

#include <cstdlib>

#include "effects/effect_settings.h"
#include "effects/my_resources.h"
#include "effects/pools_cell_shadown.h"

namespace effects {

void CellShadown::OnCreate() { spr = object().sprite(); }

void CellShadown::SetSprite(int idSprite, uint32_t color) {
  if (!spr) return;
  if (MyResources::instance) spr->image = MyResources::instance->Jewel(idSprite);
  // Shifts byte k down and maps 0..255 to 0..1: for 0x800000FF, byte(0) is 255/255 = 1 (red) and
  // byte(3) is 128/255, about 0.5 (alpha).
  auto byte = [color](int k) { return static_cast<float>((color >> (8 * k)) & 0xFFu) / 255.0f; };
  spr->tint = eng::Color(byte(0), byte(1), byte(2), byte(3));
}

void CellShadown::SetRim() {
  if (!spr) return;
  spr->image = "landing_rim";
  // Clears the tint an earlier SetSprite may have left on a reused copy.
  spr->tint = eng::Color::White();
}

void CellShadown::SetTranform(float scale, eng::Vec3 position) {
  object().SetLocalScale(scale * EffectSettings::scaleBlockTypeGame);
  object().SetPosition({position.x, position.y, position.z - 0.1f});
}

void CellShadown::SetTranform(float scale, eng::Vec3 position, int delta) {
  SetTranform(scale, position);
  // A delta of -3 returns the copy after 0.3 s; with no keeper it is placed but not handed back.
  if (PoolsCellShadown::instance)
    PoolsCellShadown::instance->PoolObject(this, static_cast<float>(std::abs(delta)) * 0.1f);
}

}  // namespace effects
