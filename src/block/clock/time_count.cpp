#include "block/clock/time_count.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "block/board_items/board_items.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "effects/sound_manager.h"
#include "platform/app.h"
#include "platform/services.h"
#include "platform/singleton.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace block {

namespace {

// The fill turns from green to a warm red over the last ten seconds.
constexpr float kWarnFrom = 10.0f;
const eng::Color kCalm = eng::Color::White();
const eng::Color kHurry = eng::Color::Rgb255(255, 96, 72);
const eng::Color kHurryText = eng::Color::Rgb255(255, 190, 170);

}  // namespace

void TimeCount::OnCreate() {
  if (!RegisterInstance(this, instance)) return;
  // The board and the screens ask the clock through these; they go with this component.
  BlockHooks& h = Hooks();
  connections += h.clockStart.Connect([this](float seconds) { SetActive(true, seconds); });
  connections += h.clockPause.Connect([this](bool paused) { PauseTime(paused); });
  connections += h.clockSecondsLeft.Connect([this] { return countTimeLeft; });
  connections += h.clockAddTime.Connect([this](int seconds) { AddTime(seconds); });
  connections += h.clockExtend.Connect([this](float seconds) { Extend(seconds); });
}

void TimeCount::OnDestroyed() {
  if (instance != this) return;
  UnregisterInstance(this, instance);
}

std::string TimeCount::FormatSeconds(float seconds) {
  char buf[32];
  if (std::floor(seconds) == seconds && std::fabs(seconds) < 1e9f)
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(seconds));
  else std::snprintf(buf, sizeof buf, "%g", static_cast<double>(seconds));
  return buf;
}

void TimeCount::SetActive(bool isActive, float seconds) {
  // A saved game carries the seconds; a value no clock can show (damaged file) starts the
  // clock full rather than at a time the bar cannot draw.
  if (!std::isfinite(seconds) || seconds < 0) seconds = maxTime;
  seconds = std::min(seconds, maxTime);
  if (auto* f = frame.get()) f->SetActive(isActive);
  if (auto* t = txtTime.get(); t && t->text()) t->text()->text = FormatSeconds(seconds);
  CancelSchedule();
  if (!isActive) return;
  StartSchedule();
  countTimeLeft = seconds;
  steps = 0;
  Draw();
}

void TimeCount::PauseTime(bool isPause) {
  if (isPause) CancelSchedule();
  else StartSchedule();
}

void TimeCount::StartSchedule() {
  scheduled_ = true;
  untilTick_ = FIRST_TICK;
}

void TimeCount::CancelSchedule() { scheduled_ = false; }

void TimeCount::OnFrame() {
  if (!scheduled_ || inBackground_) return;
  // Under a full-screen advert the player cannot play: the clock stands, and once the advert
  // has gone it goes on as after any pause, its first tick 2 s later. (A revive's reward comes
  // while its advert is still on screen, and resumes the clock then.)
  if (eng::service::Ads().FullScreenShowing()) {
    untilTick_ = FIRST_TICK;
    return;
  }
  // At most one tick per frame: coming back from a long stall (the application in the
  // background) costs one second, not the whole stall.
  untilTick_ -= std::min(static_cast<double>(eng::time::UnscaledDeltaTime()), static_cast<double>(TICK));
  // A small tolerance keeps whole-second schedules on the frame they are due despite the
  // rounding of 1/60 s frames.
  if (untilTick_ <= 1e-4) {
    untilTick_ += TICK;
    StepTime();
  }
  // The clock changes only at its ticks: a still screen sleeps until the next one.
  if (scheduled_) eng::app::WakeIn(untilTick_);
}

void TimeCount::StepTime() {
  if (countTimeLeft > 0) {
    countTimeLeft -= 1;
    ++steps;
    Draw();
    if (countTimeLeft > 10) {
      effects::SoundManager::PlaySound("ReliveCountdown", 0.3f);
    } else if (countTimeLeft == 10) {
      effects::SoundManager::PlaySound("Countdown", 0.3f);
      countPlaySound = 0;
    } else if (++countPlaySound >= 4) {
      effects::SoundManager::PlaySound("Countdown", 0.3f);
      countPlaySound = 0;
    }
    if (countTimeLeft <= kWarnFrom) {
      if (auto* t = txtTime.get()) {
        eng::tw::Kill(t);
        t->SetLocalScale(1.0f);
        eng::tw::Scale(t, 1.25f, 0.12f).SetLoops(2, eng::tw::LoopType::Yoyo).SetRealtime();
      }
    }
    // The rules' game steps its clock; the markers on the board show it.
    if (Manager* m = Manager::instance; m && m->rulesGame) {
      m->ClockInRules(steps, false);
      board_items::ShowClockStep(*m->rulesGame);
    } else {
      board_items::CheckAddTime();
    }
    return;
  }
  // The tick that finds the clock at zero: time is up.
  CancelSchedule();
  if (Manager::instance) Manager::instance->ClockInRules(steps + 1, true);
  if (Manager::instance) {
    Manager::instance->isEndDecided = true;
    Manager::instance->SetTxtEnd(true, false);
  }
  Data::isPauseGame = true;
  eng::tw::DelayedCall(&object(), 1.0f, [] {
    if (Manager::instance) Manager::instance->GameOverFunction();
  });
}

void TimeCount::Extend(float seconds) {
  countTimeLeft = std::min(countTimeLeft + seconds, maxTime);
  Draw();
}

void TimeCount::AddTime(int seconds) {
  eng::SceneObject* parent = frame.get();
  if (!parent || !addTime) {
    // No label to fly (no clock on screen): count the seconds at once.
    if (!Data::isGameOver) {
      countTimeLeft = std::min(countTimeLeft + static_cast<float>(seconds), maxTime);
      Draw();
    }
    return;
  }
  eng::SceneObject* label = eng::Instantiate(addTime, parent);
  label->SetLocalPosition({1.35f, 0.05f, -0.2f});
  label->SetActive(true);
  if (auto* t = label->text()) t->text = std::to_string(seconds);  // the "+" is the label's own art
  eng::ObjRef labelRef(label);
  eng::tw::LocalMoveY(label, 0.52f, 0.5f)
      .SetEase(eng::tw::Ease::OutBounce)
      .SetRealtime()
      .OnComplete([this, alive = lifetime.Watch(), labelRef, seconds] {
        if (alive && !Data::isGameOver) {
          countTimeLeft = std::min(countTimeLeft + static_cast<float>(seconds), maxTime);
          Draw();
        }
        if (auto* l = labelRef.get()) eng::Destroy(l);
      });
}

void TimeCount::Draw() {
  if (auto* t = txtTime.get(); t && t->text()) {
    t->text()->text = FormatSeconds(countTimeLeft);
    t->text()->color = countTimeLeft <= kWarnFrom ? kHurryText : eng::Color::White();
  }
  auto* bar = sprRender.get();
  if (!bar || !bar->sprite()) return;
  const float width = std::clamp(countTimeLeft / maxTime, 0.0f, 1.0f) * BAR_WIDTH;
  bar->sprite()->size = {width, BAR_HEIGHT};
  bar->sprite()->visible = width > 0;
  // The bar is drawn centred on its object: keep its left end where the full bar starts.
  eng::Vec3 p = bar->LocalPosition();
  bar->SetLocalPosition({-0.5f * BAR_WIDTH + 0.5f * width, p.y, p.z});
  bar->sprite()->tint = countTimeLeft <= kWarnFrom ? kHurry : kCalm;
}

}  // namespace block
