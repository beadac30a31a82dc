#pragma once
// The picture table shared by the board, the pieces and the effects (names of assets/art).
#include <array>
#include <string>

#include "platform/scene.h"

namespace effects {

class MyResources : public eng::Component {
 public:
  static inline MyResources* instance = nullptr;

  // Jewels of colours 0..5 (sky blue, green, pink, red, purple, orange); 6 is the obstacle.
  std::array<std::string, 7> spriteCellFront{"jewel_0", "jewel_1", "jewel_2", "jewel_3",
                                             "jewel_4", "jewel_5", "jewel_6"};
  // The same colours with a shape each, for the colour-blind switch (the obstacle has none).
  std::array<std::string, 6> spriteCellShaped{"jewel_0_cb", "jewel_1_cb", "jewel_2_cb",
                                              "jewel_3_cb", "jewel_4_cb", "jewel_5_cb"};
  std::string spriteNet = "cell_empty";
  std::string spriteCellBomb = "dead_block_bomb";
  std::string spriteCellTime = "dead_block_time";
  // End captions: 0 no moves, 1 time up, 2 bomb exploded.
  std::array<std::string, 3> endsName{"caption_no_moves", "caption_time_up", "caption_bomb"};

  // The jewel picture of a colour index (clamped into the table), shaped when the colour-blind
  // switch is on.
  const std::string& Jewel(int idSprite) const;

  void OnCreate() override;
  void OnDestroyed() override;
};

}  // namespace effects
