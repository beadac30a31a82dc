#pragma once
// The one-time tip of a mode that has one (its row of the mode table: the clock, the bombs, the
// stones), shown on the first game of the mode. It counts as seen from the moment it opens;
// while it is open the timed mode's clock stands still.
#include <string>
#include <vector>

#include "platform/scene.h"

namespace block_ui {

class TipController : public eng::Component {
 public:
  static inline TipController* instance = nullptr;

  eng::ObjRef frame;
  eng::ObjRef icon;              // the mode's picture
  eng::ObjRef title;             // the mode's headline
  std::vector<eng::ObjRef> txt;  // the lines of the explanation
  eng::ObjRef blackImage;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  void SetActive(bool isActive);
  bool IsOpen() const;
};

}  // namespace block_ui
