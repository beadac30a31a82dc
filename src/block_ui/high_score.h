#pragma once
// The new-best panel, shown over the game-over panel 2.5 s after it opened when the game beat
// the mode's best: the caption, the best counted up with ticks, and a close button. Closing it
// is an interstitial occasion and makes the game-over panel the open popup again.
#include "block_ui/score_ticker.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "widgets/text_fit.h"

namespace block_ui {

class HighScore : public eng::Component {
 public:
  static inline HighScore* instance = nullptr;
  static constexpr float GROW_SECONDS = 2.0f;
  static constexpr float COUNT_SECONDS = 1.0f;

  eng::ObjRef frame;
  eng::ObjRef buttonClose;
  eng::ObjRef txt;  // the new-best caption
  eng::ObjRef txtScore;
  widgets::TextRoom scoreRoom;  // a long best is drawn smaller to stay on the screen
  eng::ObjRef blackImage;
  eng::ObjRef decoration;  // the ring of stars around the score (a skeleton player)

  int Best() const { return bestScore_; }
  void SetBestShown(int value);  // the `Best` property

  void OnCreate() override;
  void OnDestroyed() override;

  void SetActive(bool isActive, int bestScore);
  void CloseButton() { SetActive(false, 0); }
  bool IsOpen() const;

 private:
  void PlayDecoration();
  int bestScore_ = 0;
  eng::tw::Tween count_;
  block_ui::ScoreTicker ticker_;
};

}  // namespace block_ui
