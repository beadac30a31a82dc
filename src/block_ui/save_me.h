#pragma once
// The revive offer, shown when no tray piece fits any more while a rewarded advert is ready:
// accepting plays the advert and, when its reward is granted, a 5 x 5 square of the board is
// cleared and play goes on; declining ends the game.
#include "platform/scene.h"

namespace block_ui {

class SaveMe : public eng::Component {
 public:
  static inline SaveMe* instance = nullptr;

  eng::ObjRef Frame;
  eng::ObjRef imageShadow;

  void OnCreate() override;
  void OnDestroyed() override;

  void Show();
  void Hide();
  void ButtonOK();
  void ButtonNoThank();
  void CompleteMethod(bool completed);
  bool IsOpen() const;

 private:
  // The end without a revive: the game-over sequence at once, and the no-moves caption once
  // the panel has finished closing (the two never share the screen).
  void EndWithoutRevive();

  // Answers still to come from the adverts asked for by the last OK: the ad manager always
  // answers once (reward or miss), the ads wrapper once when it had a video to show.
  int outstanding_ = 0;
  bool revivedThisRound_ = false;
  bool captionWhenClosed_ = false;
};

}  // namespace block_ui
