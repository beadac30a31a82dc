/*
 * Builds the clock's scene objects under one root and hands their references to the TimeCount
 * component, which does the counting and drawing. The frame starts inactive, and
 * TimeCount::SetActive shows or hides it with the icon, track, bar and number beneath it. The
 * added-time label is kept as a template, so TimeCount::AddTime can make a new one for each bonus.
 * Build also registers the dump field that reports the time left.
 */
#include "block/clock/clock_view.h"

#include <string>

#include "block/clock/time_count.h"
#include "block/data.h"
#include "platform/automation.h"

namespace block {

namespace clock_view {

namespace {

constexpr float kDepth = -1.0f;  // with the HUD, in front of the board
const eng::Color kOutline = eng::Color::Rgb255(20, 16, 60, 220);
const eng::Color kAddColour = eng::Color::Rgb255(140, 255, 190);

// One glyph run of the added-time label, in its colour and outline.
void AddTimeText(eng::SceneObject* o, const std::string& text, eng::Align align) {
  auto& t = o->AddText(text, 0.36f);
  t.align = align;
  t.color = kAddColour;
  t.outline = kOutline;
  t.order = 6;
}

eng::Template AddTimeLabel() {
  return [](eng::SceneObject* parent) {
    // The number is written from the label's origin to the right, with a fixed "+" before it.
    auto* o = eng::CreateObject("AddTime", parent);
    AddTimeText(o, "0", eng::Align::Left);
    // The plus is a child object, so AddTime can overwrite the label's own text with the seconds
    // and leave the sign alone.
    AddTimeText(eng::CreateObject("Plus", o), "+", eng::Align::Right);
    return o;
  };
}

}  // namespace

TimeCount* Build(eng::SceneObject* parent) {
  auto* root = eng::CreateObject("TimeCount", parent);
  auto* clock = root->AddComponent<TimeCount>();

  auto* frame = eng::CreateObject("ClockFrame", root);
  frame->SetPosition({0, kFrameY, kDepth});
  frame->SetActive(false);

  auto* icon = eng::CreateObject("ClockIcon", frame);
  // Half the bar is 1.26, so the icon's centre sits at x = -1.56, 0.3 beyond the bar's left end.
  icon->SetLocalPosition({-0.5f * TimeCount::BAR_WIDTH - 0.3f, 0.02f, -0.01f});
  icon->AddSprite("clock_icon", {0.56f, 0.56f}).order = 3;

  auto* track = eng::CreateObject("ClockTrack", frame);
  track->AddSprite("clock_bar_bg", {TimeCount::BAR_WIDTH, TimeCount::BAR_HEIGHT}).order = 1;

  auto* bar = eng::CreateObject("ClockBar", frame);
  bar->SetLocalPosition({0, 0, -0.01f});
  // Full size is only the start: Draw resizes and shifts this sprite, so 60 of 120 seconds gives
  // width 1.26 at x = -0.63.
  bar->AddSprite("clock_bar_fill", {TimeCount::BAR_WIDTH, TimeCount::BAR_HEIGHT}).order = 2;

  auto* txt = eng::CreateObject("txtTime", frame);
  txt->SetLocalPosition({0, 0.0f, -0.02f});
  auto& t = txt->AddText("120", 0.27f);
  t.outline = kOutline;
  t.order = 4;

  clock->frame = frame;
  clock->txtTime = txt;
  clock->sprRender = bar;
  clock->addTime = AddTimeLabel();
  RegisterAutomation();
  return clock;
}

void RegisterAutomation() {
  eng::automation::RegisterDumpField("clock", [] {
    // Tested on every dump, because the mode can change and the clock can go after registration.
    if (!Data::Rules().clock || !TimeCount::instance) return eng::Json();
    eng::Json j = eng::Json::MakeObject();
    j.Set("countTimeLeft", static_cast<double>(TimeCount::instance->countTimeLeft));
    return j;
  });
}

}  // namespace clock_view

}  // namespace block
