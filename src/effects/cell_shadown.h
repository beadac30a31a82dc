#pragma once
// A jewel copy: the ghost jewels of a dragged piece and the jewels that stand in for cleared
// cells while the clearing wave reaches them. Kept by PoolsCellShadown.
#include <cstdint>

#include "platform/scene.h"

namespace effects {

class CellShadown : public eng::Component {
 public:
  eng::Sprite* spr = nullptr;  // its own object's sprite (set in OnCreate), lives with it

  void OnCreate() override;
  // Sprite = jewel idSprite; tint from the four bytes of color, low byte first: red, green,
  // blue, alpha (0x6FFFFFFF is white at alpha 111/255).
  void SetSprite(int idSprite, uint32_t color);
  // Sprite = the landing rim at full opacity (the landing shadow's outline).
  void SetRim();
  // Local scale = scale x scaleBlockTypeGame; world position = position with z - 0.1.
  void SetTranform(float scale, eng::Vec3 position);
  // The same, then handed back to the keeper after 0.1 s per unit of |delta|.
  void SetTranform(float scale, eng::Vec3 position, int delta);
};

}  // namespace effects
