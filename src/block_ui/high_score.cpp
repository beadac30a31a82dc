/*
 * Opens and closes the new-best panel. Opening shows the frame, grows its parts, and only then
 * counts the number up with ticks. Closing, by the button or the highScoreHide hook, ends in one
 * callback that returns everything to its starting state for the next opening.
 */
#include "block_ui/high_score.h"

#include <string>

#include "block/data.h"
#include "block/hooks.h"
#include "block/panel_keys.h"
#include "block_ui/panel_pulse.h"
#include "block_ui/ui_kit.h"
#include "platform/services.h"
#include "platform/singleton.h"
#include "platform/skeleton.h"

namespace block_ui {

void HighScore::OnCreate() {
  if (!RegisterInstance(this, instance)) return;
  connections += block::Hooks().highScoreHide.Connect([] {
    if (instance) instance->SetActive(false, 0);
  });
}

void HighScore::OnDestroyed() {
  // A duplicate that never became the instance must not unregister the live one.
  if (instance != this) return;
  UnregisterInstance(this, instance);
}

void HighScore::SetBestShown(int value) {
  bestScore_ = value;
  block_ui::SetLabel(txtScore.get(), std::to_string(value), scoreRoom);
}

bool HighScore::IsOpen() const { return block_ui::IsShown(frame); }

// The celebration around the score: "animation" on track 0, once.
void HighScore::PlayDecoration() {
  eng::SceneObject* deco = decoration.get();
  if (auto* player = deco ? deco->GetComponent<eng::SkeletonPlayer>() : nullptr)
    player->SetAnimation(0, "animation", false);
}

void HighScore::SetActive(bool isActive, int bestScore) {
  if (isActive) {
    if (auto* f = frame.get()) f->SetActive(true);
    if (auto* b = blackImage.get()) b->SetActive(true);
    PlayDecoration();
    for (const eng::ObjRef& part : {buttonClose, txt}) {
      if (auto* p = part.get()) eng::tw::Scale(p, 1.0f, GROW_SECONDS).SetRealtime();
    }
    if (auto* s = txtScore.get()) {
      // The count waits for the grow, so the final number stands after 2 + 1 = 3 s.
      eng::tw::Scale(s, 1.0f, GROW_SECONDS).SetRealtime().OnComplete([this, bestScore] {
        ticker_.Start(&object());
        count_.Kill();
        count_ = eng::tw::Count(&object(), bestScore_, bestScore, COUNT_SECONDS, [this](int v) { SetBestShown(v); })
                     .SetRealtime()
                     .OnComplete([this] { ticker_.Stop(); });
      });
    }
    // Closing through the popup system fires the hook, which OnCreate routed to SetActive(false,
    // 0).
    block::OpenPanel(block::Data::POPUP_HIGH_SCORE, [] { block::Hooks().highScoreHide(); });
    return;
  }
  block_ui::PulseClose(frame.get(), [this] {
    count_.Kill();
    ticker_.Stop();
    for (const eng::ObjRef& part : {buttonClose, txt, txtScore}) {
      if (auto* p = part.get()) {
        // A grow still running would scale the part up again after the reset to 0.
        eng::tw::Kill(p);
        p->SetLocalScale(0.0f);
      }
    }
    // The next count starts from bestScore_, so this makes it run from 0 again.
    SetBestShown(0);
    if (auto* b = blackImage.get()) b->SetActive(false);
    block::ClosePanel(block::Data::POPUP_HIGH_SCORE);  // back to the game-over panel under it
    eng::service::Ads().InterstitialOccasion();
  });
}

}  // namespace block_ui
