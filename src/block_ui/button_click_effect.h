#pragma once
// The press effect of the interface buttons: the "btn" sound and a bounce to 1.1 and back.
// While the bounce runs a second press is ignored; a one-click button answers only once for
// the life of its screen.
#include "platform/scene.h"

namespace block_ui {

class ButtonClickEffect : public eng::Component {
 public:
  bool isClick = false;
  bool oneClick = false;

  void ClickEffect();
};

}  // namespace block_ui
