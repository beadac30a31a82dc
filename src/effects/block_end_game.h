#pragma once
// A dead block: drawn behind a cell at game over and revealed as the cell's jewel fades.
#include "platform/scene.h"

namespace effects {

class BlockEndGame : public eng::Component {
 public:
  eng::Sprite* spr = nullptr;  // its own object's sprite (set in OnCreate), lives with it
  void OnCreate() override;
  // Placed at the cell's world position with z + 0.1, scale scaleBlockTypeGame, as its child.
  void SetTranform(eng::SceneObject* cell);
};

}  // namespace effects
