/*
 * Measures the frame rate and draws it in a small draggable window. OnFrame gathers one rate per
 * frame, Publish turns them into text and colour when the interval runs out, and Place lays the
 * window out again each frame from rect_. rect_ stays in window pixels, which Drag changes and
 * Place converts to world units.
 */
#include "block_ui/presentation/hudfps.h"

#include <algorithm>
#include <cstdio>

#include "platform/app.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/singleton.h"
#include "platform/time.h"

namespace block_ui {

namespace {
constexpr float kDepth = -30.0f;  // above every panel and the scene fade
}

void HUDFPS::OnCreate() {
  object().KeepAcrossScenes();
  if (!RegisterInstance(this, instance)) return;
  rect_ = startRect;
  auto* w = eng::CreateObject("HUDFPSWindow", &object());
  auto& bg = w->AddSprite("menu_bg");
  bg.tint = eng::Color(0.02f, 0.02f, 0.08f, 0.88f);
  bg.order = 100;
  auto* t = eng::CreateObject("HUDFPSText", &object());
  auto& txt = t->AddText("", 0.2f);
  txt.order = 101;
  window = w;
  label = t;
  Place();
}

void HUDFPS::OnDestroyed() { UnregisterInstance(this, instance); }

// With no frames counted yet this shows 0.0 FPS, and it starts the first interval.
void HUDFPS::OnFirstFrame() { Publish(); }

std::string HUDFPS::Format(float fps, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f FPS", std::clamp(decimals, 0, 10), static_cast<double>(fps));
  return buf;
}

eng::Color HUDFPS::ColourFor(float fps) {
  if (fps >= 30) return {0, 1, 0};
  if (fps > 10) return {1, 0, 0};
  return {1, 235.0f / 255.0f, 4.0f / 255.0f};
}

void HUDFPS::OnFrame() {
  const float dt = eng::time::DeltaTime();
  // A frame with no scaled time, as when the game is paused, is left out; it would divide by zero.
  if (dt > 0) {
    // Dividing the time scale by the scaled step gives the real rate: at half speed a 0.01 s step
    // counts as 0.5 / 0.01 = 50.
    accum_ += eng::time::TimeScale() / dt;
    ++frames_;
  }
  // Unscaled time keeps the updates coming while the game is slowed or paused.
  untilUpdate_ -= eng::time::UnscaledDeltaTime();
  if (untilUpdate_ <= 0) Publish();
  if (allowDrag) Drag();
  Place();
}

void HUDFPS::Publish() {
  const float fps = frames_ > 0 ? accum_ / static_cast<float>(frames_) : 0.0f;
  text_ = Format(fps, nbDecimal);
  colour_ = ColourFor(fps);
  if (auto* t = label.get(); t && t->text()) {
    t->text()->text = text_;
    // White text tinted by the rate's colour.
    t->text()->color = updateColor ? colour_ : eng::Color::White();
  }
  // Each interval starts from nothing, so the figure is the mean of its own frames and not a
  // running average.
  accum_ = 0;
  frames_ = 0;
  untilUpdate_ = frequency;
}

void HUDFPS::Drag() {
  if (eng::input::TouchCount() == 0) {
    dragging_ = false;
    return;
  }
  const eng::input::Touch touch = eng::input::GetTouch(0);
  const eng::Vec2 p = touch.position;
  using Phase = eng::input::TouchPhase;
  if (touch.phase == Phase::Began) {
    dragging_ = p.x >= rect_.x && p.x <= rect_.x + rect_.w && p.y >= rect_.y && p.y <= rect_.y + rect_.h;
    // Where inside the window the finger landed: a touch at (30, 20) on a window at (10, 10) gives
    // (20, 10), and a move to (100, 200) then puts the corner at (80, 190), without a jump.
    grab_ = {p.x - rect_.x, p.y - rect_.y};
  } else if (touch.phase == Phase::Ended || touch.phase == Phase::Canceled) {
    dragging_ = false;
  } else if (dragging_) {
    const eng::Vec2 win = eng::camera::WindowSize();
    // The inner max keeps the upper limit from falling below 0 when the window is wider than the
    // screen, since clamp needs ordered limits.
    rect_.x = std::clamp(p.x - grab_.x, 0.0f, std::max(0.0f, win.x - rect_.w));
    rect_.y = std::clamp(p.y - grab_.y, 0.0f, std::max(0.0f, win.y - rect_.h));
  }
}

void HUDFPS::Place() {
  // The window is given in window pixels; draw it at the world place those pixels show.
  const eng::Vec3 topLeft = eng::camera::ScreenToWorld({rect_.x, rect_.y});
  const eng::Vec3 bottomRight = eng::camera::ScreenToWorld({rect_.x + rect_.w, rect_.y + rect_.h});
  // (Both points follow the camera, so a shaking screen does not shake the overlay.)
  const eng::Vec3 centre{0.5f * (topLeft.x + bottomRight.x), 0.5f * (topLeft.y + bottomRight.y), kDepth};
  const float w = bottomRight.x - topLeft.x;
  // Pixel y grows downwards and world y upwards, hence the swapped order.
  const float h = topLeft.y - bottomRight.y;
  object().SetPosition(centre);
  if (auto* win = window.get(); win && win->sprite()) win->sprite()->size = {w, h};
  if (auto* t = label.get(); t && t->text()) {
    // As large as the window's height allows while the whole line stays inside its width.
    const float chars = static_cast<float>(std::max<size_t>(t->text()->text.size(), 1));
    // 0.62 is the assumed width of a character relative to the text size; "60.0 FPS" has 8
    // characters, so the width limit is 0.9 * w / 4.96, about 0.18 * w.
    t->text()->size = std::min(0.4f * h, 0.9f * w / (0.62f * chars));
    t->SetLocalPosition({0, 0, -0.01f});
  }
}

void HUDFPS::EnsureIfEnabled() {
  // The overlay outlives scene changes, so a later scene finds the instance and makes no second
  // one.
  if (instance || !eng::app::SettingBool(SETTING, false)) return;
  eng::CreateObject("HUDFPS")->AddComponent<HUDFPS>();
}

}  // namespace block_ui
