#pragma once
// A crack animation: shown on each cell of a line the dragged piece would complete, looping
// the animation of the piece's colour. Kept by PoolCrack.
#include <array>
#include <string>

#include "platform/scene.h"
#include "platform/skeleton.h"

namespace effects {

class CrackController : public eng::Component {
 public:
  // Animation names by jewel colour (the colour enumeration mColor: skyblue 0 ... orange 5).
  static inline const std::array<std::string, 6> mStatus{"skyblue", "green", "pink", "red", "purple", "orange"};
  eng::SkeletonPlayer* skeleton = nullptr;  // on its own object (found in OnCreate), lives with it

  void OnCreate() override;
  // Local scale = scale x scaleBlockTypeGame; world position with z - 0.2; loops the
  // animation of colour idSprite.
  void SetTranform(float scale, eng::Vec3 position, int idSprite);
};

}  // namespace effects
