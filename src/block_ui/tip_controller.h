#pragma once
// The one-time tip of the timed and bomb modes: what the clock or the bombs mean, shown on the
// first game of the mode. It counts as seen from the moment it opens; while it is open the
// timed mode's clock stands still.
#include <string>
#include <vector>

#include "platform/scene.h"

class TipController : public eng::Component {
 public:
  static inline TipController* instance = nullptr;

  // What the tip shows for one mode: its picture and its lines of text.
  struct TipArt {
    std::string icon;
    std::string title;
    std::vector<std::string> lines;
  };
  static const TipArt& TimeTip();
  static const TipArt& BombTip();
  static const TipArt& HardTip();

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
