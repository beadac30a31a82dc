#include "block/score_and_effect.h"

#include <algorithm>

#include "block/data.h"
#include "effects/art_sizes.h"
#include "effects/sound_manager.h"
#include "platform/random.h"
#include "platform/singleton.h"
#include "platform/tween.h"

void ScoreAndEffect::OnCreate() { RegisterInstance(this, instance); }
void ScoreAndEffect::OnDestroyed() { UnregisterInstance(this, instance); }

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
    sprEffect->size = {captionHeight * ArtAspect(sprEffect->image), captionHeight};
  }
  effect->SetActive(true);
  eng::tw::Kill(effect.get());
  eng::tw::Scale(effect.get(), 1.0f, 1.0f).SetEase(eng::tw::Ease::OutBounce);
  HideLater(effect.get(), 1.2f, &object());
}

float ScoreAndEffect::DropUnderPlate(float top) const {
  const eng::SceneObject* plate = keepBelow.get();
  if (!plate || !plate->sprite() || !(plate->ActiveInHierarchy() || Data::InTutorial())) return 0.0f;
  // The plate pops in a little past its size; the margin covers that.
  constexpr float kMargin = 0.08f;
  const float bottom = plate->Position().y - plate->sprite()->size.y / 2 - kMargin;
  return std::max(0.0f, top - bottom);
}

void ScoreAndEffect::SetActive(int row, int typeBlockID, eng::Vec3 po, int score) {
  typeBlockID = std::clamp(typeBlockID, 0, 5);
  eng::SceneObject* label = scores[static_cast<size_t>(typeBlockID)];
  if (auto* t = txtScores[static_cast<size_t>(typeBlockID)]) t->text = std::to_string(score);
  if (!label) return;
  const float labelHalf = label->sprite() ? label->sprite()->size.y / 2 : 0.0f;
  constexpr float kCaptionAbove = 0.6f;
  if (row >= 2) {
    const float b = row == 2 ? 2.52f : row == 3 ? 2.4f : 1.9f;
    const float x = std::clamp(po.x, -b, b);
    po.y -= DropUnderPlate(po.y + kCaptionAbove + captionHeight / 2);
    ShowCaption(row - 2, {x, po.y + kCaptionAbove, po.z});
    label->SetPosition({x, po.y, po.z});
    label->SetActive(true);
    eng::tw::Kill(label);
    eng::tw::Scale(label, 1.0f, 1.0f).SetDelay(0.4f).SetEase(eng::tw::Ease::OutBounce);
    HideLater(label, 1.6f, &object());
    return;
  }
  // One single-line clear in two is praised too.
  const bool praised = eng::rng::Range(0, 4) >= 2;
  constexpr float kLabelAbove = 0.1f;
  po.y -= DropUnderPlate(praised ? po.y + kCaptionAbove + captionHeight / 2 : po.y + kLabelAbove + labelHalf);
  label->SetPosition({po.x, po.y + kLabelAbove, po.z});
  label->SetActive(true);
  eng::tw::Kill(label);
  eng::tw::Scale(label, 1.0f, 1.0f).SetEase(eng::tw::Ease::OutBounce);
  HideLater(label, 1.2f, &object());
  if (praised) {
    SoundManager::PlaySound("sound_good", 0.6f);
    ShowCaption(0, {std::clamp(po.x, -2.52f, 2.52f), po.y + kCaptionAbove, po.z});
  }
}
