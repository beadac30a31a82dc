/*
 * Defines the star ring as a skeleton built in code: one function creates the stars, the other
 * poses them for a given time. The pose depends on the time alone, so replaying from 0 hides the
 * stars and starts afresh.
 */
#include "block_ui/high_score_deco.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene.h"
#include "platform/skeleton.h"
#include "platform/tween.h"

namespace block_ui {

namespace {
// Even, so that large and small stars still alternate where the last meets the first.
constexpr int kStars = 10;
constexpr float kPi = 3.14159265f;
constexpr float kTurnSeconds = 2.6f;
// Star k starts at 0.3 + 0.15k seconds. The last, k = 9, runs from 1.65 to 2.15, inside the 2.6 s
// turn.
constexpr float kFirstPop = 0.3f, kPopStep = 0.15f, kPopSeconds = 0.5f;

std::string StarName(int k) { return "ringStar" + std::to_string(k); }
}  // namespace

void RegisterHighScoreRing() {
  static bool done = false;
  if (done) return;
  done = true;

  eng::SkeletonData ring;
  ring.name = kHighScoreRing;
  // An ellipse around the score, big and small stars in turn, all small until the animation.
  ring.build = [](eng::SceneObject& root) {
    for (int k = 0; k < kStars; ++k) {
      const float a = 2 * kPi * static_cast<float>(k) / kStars;
      const float size = k % 2 ? 0.38f : 0.55f;
      eng::SceneObject* star = eng::CreateObject(StarName(k), &root);
      star->SetLocalPosition({2.2f * std::cos(a), 1.6f * std::sin(a), 0});
      star->AddSprite("star", {size, size});
      star->SetLocalScale(0.0f);
    }
  };
  eng::SkeletonAnimation anim;
  anim.name = "animation";
  anim.duration = kTurnSeconds;
  anim.pose = [](eng::SceneObject& root, float t) {
    root.SetLocalRotation(-360.0f * eng::tw::Evaluate(eng::tw::Ease::OutCubic, t / kTurnSeconds));
    for (int k = 0; k < kStars; ++k) {
      eng::SceneObject* star = root.FindChild(StarName(k));
      if (!star) continue;
      // Progress of this star's own pop. At t = 1.0 star 0 is clamped to 1, star 3 is at (1.0 -
      // 0.75) / 0.5 = 0.5, and star 5 is still at 0.
      const float u = std::clamp((t - kFirstPop - kPopStep * static_cast<float>(k)) / kPopSeconds, 0.0f, 1.0f);
      star->SetLocalScale(eng::tw::Evaluate(eng::tw::Ease::OutBack, u));
      if (u > 0 && u < 1) star->MarkScaleAnimation({1, 1, 1});  // drawn from its raster at rest
    }
  };
  ring.animations.push_back(std::move(anim));
  eng::RegisterSkeleton(std::move(ring));
}

}  // namespace block_ui
