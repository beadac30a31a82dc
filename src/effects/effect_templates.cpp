/*
 * Supplies the recipes for the effect objects and the skeletal animations some of them play. Each
 * template is a function that builds a fresh object under the given parent, so tweens started
 * inside it begin when the copy is made. Skeletons are registered by name, and a SkeletonPlayer
 * made with that name plays them; RegisterSkeletons therefore belongs before the first crack or
 * decoration is built.
 */
#include "effects/effect_templates.h"

#include <cmath>
#include <string>

#include "effects/block_end_game.h"
#include "effects/cell_shadown.h"
#include "effects/crack_controller.h"
#include "effects/custom_skeleton.h"
#include "effects/effect_settings.h"
#include "platform/skeleton.h"
#include "platform/tween.h"

namespace effects {

namespace effect_templates {

namespace {
constexpr float kPi = 3.14159265f;

// The three tweens overlap: growth from 0.5 to 1.25 ends at 0.45 s, the turn at 0.6 s, and the
// fade, delayed by 0.15 s, at 0.65 s, so the burst is still moving while it vanishes. Odd colours
// turn by 40 degrees one way, even ones the other.
eng::SceneObject* BurstOf(int colour, eng::SceneObject* parent) {
  auto* o = eng::CreateObject(std::to_string(colour), parent);
  // The colour-blind switch is read when the copy is made; flipping it later does not change the
  // picture of an existing burst.
  auto& s = o->AddSprite("burst_" + std::to_string(colour) + (EffectSettings::colorBlind ? "_cb" : ""), {1.5f, 1.5f});
  s.order = 5;
  o->SetLocalScale(0.5f);
  eng::tw::Scale(o, 1.25f, 0.45f).SetEase(eng::tw::Ease::OutCubic);
  eng::tw::Fade(o, 0.0f, 0.5f).SetDelay(0.15f);
  eng::tw::Rotate(o, colour % 2 ? 40.0f : -40.0f, 0.6f);
  return o;
}
}  // namespace

eng::Template CellShadownTemplate() {
  return [](eng::SceneObject* parent) {
    auto* o = eng::CreateObject("CellShadown", parent);
    o->AddSprite("jewel_0", {kJewelSize, kJewelSize}).order = 2;
    // Added after the sprite, because CellShadown's OnCreate looks the sprite up.
    o->AddComponent<CellShadown>();
    return o;
  };
}

eng::Template CrackTemplate() {
  return [](eng::SceneObject* parent) {
    auto* o = eng::CreateObject("Crack", parent);
    o->AddComponent<eng::SkeletonPlayer>("crack");
    o->AddComponent<CustomSkeleton>();  // stepped at 24 per second
    // Its OnCreate looks for the SkeletonPlayer on this object, so the player is added first.
    o->AddComponent<CrackController>();
    return o;
  };
}

eng::Template DeadBlockTemplate() {
  return [](eng::SceneObject* parent) {
    auto* o = eng::CreateObject("BlockEndGame", parent);
    o->AddSprite("dead_block", {kJewelSize, kJewelSize});
    o->AddComponent<BlockEndGame>();
    return o;
  };
}

std::vector<Pools::NamedTemplate> NamedEffects() {
  std::vector<Pools::NamedTemplate> out;
  for (int c = 0; c < 6; ++c)
    out.push_back({std::to_string(c), [c](eng::SceneObject* parent) { return BurstOf(c, parent); }});
  out.push_back({"Suggest", [](eng::SceneObject* parent) {
                   auto* o = eng::CreateObject("Suggest", parent);
                   o->AddSprite("unique_marker", {0.86f, 0.86f}).order = 3;
                   // Loops without end, 0.6 s down to alpha 0.45 and 0.6 s back, so one pulse
                   // takes 1.2 s.
                   eng::tw::Fade(o, 0.45f, 0.6f)
                       .SetLoops(-1, eng::tw::LoopType::Yoyo)
                       .SetEase(eng::tw::Ease::InOutSine)
                       .SetStepRate(eng::tw::kPulseStepRate);
                   return o;
                 }});
  out.push_back({"Explosive", [](eng::SceneObject* parent) {
                   auto* o = eng::CreateObject("Explosive", parent);
                   o->AddSprite("explosion", {2.0f, 2.0f}).order = 6;
                   o->SetLocalScale(0.3f);
                   eng::tw::Scale(o, 1.4f, 0.5f).SetEase(eng::tw::Ease::OutCubic);
                   // The fade waits until 0.4 s and ends at 0.7 s, 0.2 s after the growth has
                   // stopped.
                   eng::tw::Fade(o, 0.0f, 0.3f).SetDelay(0.4f);
                   return o;
                 }});
  return out;
}

void RegisterSkeletons() {
  // Makes repeated calls harmless: the skeletons are registered once per process.
  static bool done = false;
  if (done) return;
  done = true;

  // The line highlight: the cell lit from inside in the piece's colour, breathing.
  eng::SkeletonData crack;
  crack.name = "crack";
  crack.build = [](eng::SceneObject& root) {
    // The poses below find this child by the name "glow", so both places must agree.
    auto* glow = eng::CreateObject("glow", &root);
    glow->AddSprite("crack_0", {kJewelSize, kJewelSize}).order = 4;
  };
  const char* colours[6] = {"skyblue", "green", "pink", "red", "purple", "orange"};
  for (int c = 0; c < 6; ++c) {
    eng::SkeletonAnimation a;
    a.name = colours[c];
    a.duration = 0.8f;
    const std::string image = "crack_" + std::to_string(c);
    // The image name is captured by value, since the loop's own string is gone by the time the
    // pose runs.
    a.pose = [image](eng::SceneObject& root, float t) {
      auto* glow = root.FindChild("glow");
      if (!glow || !glow->sprite()) return;
      // One full sine wave per 0.8 s, so the end meets the start and the loop shows no jump. At t
      // = 0.2 the wave is 1, giving alpha 1.0 and scale 1.04; at t = 0.6 it is -1, giving 0.70 and
      // 0.96.
      const float wave = std::sin(2 * kPi * t / 0.8f);
      glow->sprite()->image = image;
      glow->sprite()->tint.a = 0.85f + 0.15f * wave;
      glow->SetLocalScale(1.0f + 0.04f * wave);
      // 1.04 is the largest scale the wave above reaches; change the two together.
      glow->MarkScaleAnimation({1.04f, 1.04f, 1.04f});
    };
    crack.animations.push_back(std::move(a));
  }
  eng::RegisterSkeleton(std::move(crack));

  // The board decorations: a gem cluster that flares and turns once after each clear.
  for (const char* which : {"deco_top", "deco_bottom"}) {
    eng::SkeletonData deco;
    deco.name = which;
    // Wrapped in std::string so that the characters are compared, not the pointers.
    const std::string image = std::string(which) == "deco_top" ? "board_deco_left" : "board_deco_right";
    deco.build = [image](eng::SceneObject& root) {
      auto* gem = eng::CreateObject("gem", &root);
      gem->AddSprite(image, {0.9f, 0.9f}).order = 1;
    };
    eng::SkeletonAnimation a;
    a.name = "animation";
    a.duration = 1.2f;
    a.pose = [](eng::SceneObject& root, float t) {
      auto* gem = root.FindChild("gem");
      if (!gem) return;
      const float u = t / 1.2f;
      // Half a sine wave: 0 at both ends and 1 at 0.6 s, where the gem reaches scale 1.35 and full
      // alpha before settling back to 1.0 and 0.8.
      const float flare = std::sin(kPi * u);
      gem->SetLocalScale(1.0f + 0.35f * flare);
      gem->MarkScaleAnimation({1.35f, 1.35f, 1.35f});
      // The smoothstep curve starts and ends the turn gently: u = 0.25 gives 56.25 degrees, 0.5
      // gives 180 and 1 gives 360, which is the starting position again.
      gem->SetLocalRotation(360.0f * u * u * (3 - 2 * u));
      if (gem->sprite()) gem->sprite()->tint = eng::Color(1, 1, 1, 0.8f + 0.2f * flare);
    };
    deco.animations.push_back(std::move(a));
    eng::RegisterSkeleton(std::move(deco));
  }
}

}  // namespace effect_templates

}  // namespace effects
