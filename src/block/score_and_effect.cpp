/*
 * Shows the points label and praise caption of a clear, then hides them on a timer. SetActive
 * picks the label by colour, places it and calls ShowCaption when praise is due; both hand their
 * object to HideLater.
 */
#include "block/score_and_effect.h"

#include <algorithm>

#include "effects/art_sizes.h"
#include "effects/sound_manager.h"
#include "platform/random.h"
#include "platform/singleton.h"
#include "platform/tween.h"

namespace block {

void ScoreAndEffect::OnCreate() { RegisterInstance(this, instance); }
void ScoreAndEffect::OnDestroyed() { UnregisterInstance(this, instance); }

// The ObjRef lets the delayed call find out that the object has been destroyed meanwhile. Scale
// goes to zero too, so the next showing grows from nothing.
void ScoreAndEffect::HideLater(eng::SceneObject* obj, float delay, eng::SceneObject* owner) {
  eng::ObjRef ref(obj);
  eng::tw::DelayedCall(owner, delay, [ref] {
    if (auto* o = ref.get()) {
      o->SetLocalScale(0.0f);
      o->SetActive(false);
    }
  });
}

void ScoreAndEffect::ShowCaption(int entry, eng::Vec3 at) {
  if (!effect || effects.empty()) return;
  entry = std::clamp(entry, 0, static_cast<int>(effects.size()) - 1);
  effect->SetPosition(at);
  if (sprEffect) {
    sprEffect->image = effects[static_cast<size_t>(entry)];
    // Width follows the picture's aspect: at height 0.8, an aspect of 4 gives a width of 3.2.
    sprEffect->size = {captionHeight * effects::ArtAspect(sprEffect->image), captionHeight};
  }
  effect->SetActive(true);
  eng::tw::Kill(effect.get());
  eng::tw::Scale(effect.get(), 1.0f, 1.0f).SetEase(eng::tw::Ease::OutBounce);
  HideLater(effect.get(), 1.2f, &object());
}

void ScoreAndEffect::SetActive(int row, int typeBlockID, eng::Vec3 po, int score) {
  typeBlockID = std::clamp(typeBlockID, 0, 5);
  eng::SceneObject* label = scores[static_cast<size_t>(typeBlockID)];
  if (auto* t = txtScores[static_cast<size_t>(typeBlockID)]) t->text = std::to_string(score);
  if (!label) return;
  if (row >= 2) {
    // More lines bring a tighter limit on x: with three lines, x = 3 is pulled in to 2.4.
    const float b = row == 2 ? 2.52f : row == 3 ? 2.4f : 1.9f;
    const float x = std::clamp(po.x, -b, b);
    ShowCaption(row - 2, {x, po.y + 0.6f, po.z});
    label->SetPosition({x, po.y, po.z});
    label->SetActive(true);
    eng::tw::Kill(label);
    eng::tw::Scale(label, 1.0f, 1.0f).SetDelay(0.4f).SetEase(eng::tw::Ease::OutBounce);
    // The 0.4 second start delay is added to the usual 1.2, so the label does not lose display
    // time.
    HideLater(label, 1.6f, &object());
    return;
  }
  label->SetPosition({po.x, po.y + 0.1f, po.z});
  label->SetActive(true);
  eng::tw::Kill(label);
  eng::tw::Scale(label, 1.0f, 1.0f).SetEase(eng::tw::Ease::OutBounce);
  HideLater(label, 1.2f, &object());
  // One single-line clear in two is praised too.
  if (eng::rng::Range(0, 4) >= 2) {
    effects::SoundManager::PlaySound("sound_good", 0.6f);
    ShowCaption(0, {std::clamp(po.x, -2.52f, 2.52f), po.y + 0.6f, po.z});
  }
}

}  // namespace block
