#include "block_ui/save_me.h"

#include <utility>

#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block/panel_keys.h"
#include "block_ui/panel_pulse.h"
#include "effects/music_manager.h"
#include "platform/services.h"
#include "platform/singleton.h"

namespace block_ui {

void SaveMe::OnCreate() {
  if (!RegisterInstance(this, instance)) return;
  connections += block::Hooks().showSaveMe.Connect([] {
    if (instance) instance->Show();
  });
  connections += block::Hooks().saveMeNoThank.Connect([] {
    if (instance) instance->ButtonNoThank();
  });
}

void SaveMe::OnDestroyed() {
  if (instance != this) return;
  UnregisterInstance(this, instance);
}

bool SaveMe::IsOpen() const { return block_ui::IsShown(Frame); }

void SaveMe::Show() {
  if (block::Data::Rules().clock) block::Hooks().clockPause(true);
  effects::PauseBackgroundMusic();
  effects::PlayReviveMusic(1.0f);
  if (auto* s = imageShadow.get()) s->SetActive(true);
  block_ui::PulseOpen(Frame.get());
  block::OpenPanel(block::Data::POPUP_SAVE_ME, [] { block::Hooks().saveMeNoThank(); });
}

void SaveMe::Hide() {
  if (block::Data::Rules().clock) block::Hooks().clockPause(false);
  effects::PauseReviveMusic();
  effects::PlayBackgroundMusic(1.0f);
  eng::ObjRef shadow = imageShadow;
  block_ui::PulseClose(Frame.get(), [shadow] {
    if (auto* s = shadow.get()) s->SetActive(false);
    if (instance && instance->captionWhenClosed_) {
      instance->captionWhenClosed_ = false;
      if (block::Manager::instance) block::Manager::instance->SetTxtEnd(true, true);
    }
  });
  block::ClosePanel(block::Data::POPUP_SAVE_ME);
}

void SaveMe::ButtonOK() {
  Hide();
  // The timed clock waits for the advert's outcome: time running out under the advert would
  // end the game while the reward it pays for is still to come.
  if (block::Data::Rules().clock) block::Hooks().clockPause(true);
  // Both networks are asked on every press; each one that grants its reward revives once.
  // The ad manager's answer may come at once (nothing to show), so it is counted first.
  outstanding_ = 1;
  revivedThisRound_ = false;
  if (eng::service::Ads().WrapperRewardedVideo([](bool completed) {
        if (instance) instance->CompleteMethod(completed);
      }))
    ++outstanding_;
  eng::service::Ads().ShowRewarded("saveme");
}

void SaveMe::ButtonNoThank() {
  Hide();
  EndWithoutRevive();
}

void SaveMe::EndWithoutRevive() {
  if (!block::Manager::instance) return;
  if (IsOpen()) {
    captionWhenClosed_ = true;
  } else {
    block::Manager::instance->SetTxtEnd(true, true);
  }
  block::Manager::instance->GameOverFunction();
}

void SaveMe::CompleteMethod(bool completed) {
  // Adverts here never pause the game's animations, so there is nothing to resume.
  const bool lastAnswer = outstanding_ <= 1;
  if (outstanding_ > 0) --outstanding_;
  if (!block::Manager::instance) return;
  if (completed) {
    revivedThisRound_ = !lastAnswer;
    block::Manager::instance->SaveMeEat();
    // The back key still reaches the game under the advert; a pause panel opened meanwhile
    // keeps the clock until it closes.
    if (block::Data::Rules().clock && !block::Data::isPauseGame) block::Hooks().clockPause(false);
    return;
  }
  // Closed before its reward, or nothing to show: once no other advert of this press can still
  // pay, and none has, it leads on as declining the offer does.
  if (!lastAnswer) return;
  if (std::exchange(revivedThisRound_, false)) return;
  if (block::Data::Rules().clock) block::Hooks().clockPause(false);
  EndWithoutRevive();
}

}  // namespace block_ui
