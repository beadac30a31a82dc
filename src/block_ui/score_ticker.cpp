/*
 * Repeats a sound through an endless real-time tween, whose handle Stop kills.
 */
#include "block_ui/score_ticker.h"

#include "block_ui/ui_sound.h"

namespace block_ui {

void ScoreTicker::Start(eng::SceneObject* owner) {
  Stop();
  eng::tw::Sequence seq = eng::tw::NewSequence(owner);
  // Played directly, as the loop opens with its interval.
  PlaySound("score", 0.8f);
  seq.AppendInterval(kTickSeconds).AppendCallback([] { PlaySound("score", 0.8f); });
  tick_ = seq.AsTween();
  tick_.SetLoops(-1).SetRealtime();
}

void ScoreTicker::Stop() { tick_.Kill(); }

}  // namespace block_ui
