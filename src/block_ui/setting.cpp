/*
 * Runs the settings panel: opening and closing it, leaving or restarting the game, and flipping
 * the stored switches. Each switch button changes its value in block::Data, redraws through
 * ShowSwitches and writes the value to the preferences at once. The same component serves game and
 * menu, so the clock and the resume hook are used only when inGame is set, and board and manager
 * are checked for null before use.
 */
#include "block_ui/setting.h"

#include <utility>

#include "block/block.h"
#include "block/cells.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block/panel_keys.h"
#include "block_ui/panel_pulse.h"
#include "block_ui/scene_fade.h"
#include "block_ui/ui_hooks.h"
#include "effects/music_manager.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/singleton.h"
#include "platform/tween.h"

namespace block_ui {

void Setting::OnCreate() {
  if (!RegisterInstance(this, instance)) return;
  if (inGame)
    connections += block::Hooks().settingResume.Connect([] {
      // Looks the instance up when the hook fires, so no pointer to a destroyed panel is held.
      if (instance) instance->ResumeButton();
    });
}

void Setting::OnDestroyed() {
  // An instance that was refused in OnCreate must not unregister the live one.
  if (instance != this) return;
  UnregisterInstance(this, instance);
}

void Setting::OnFirstFrame() { ShowSwitches(); }

void Setting::ShowSwitches() {
  struct Switch {
    eng::ObjRef *on, *off, *toggle;
    bool isOff;
  };
  // isOff refers to the switch as drawn, not to the stored flag: reduced motion being on makes
  // MOTION show as off, while the colour-blind flag being on makes SHAPES show as on.
  const Switch switches[] = {
      {&sprSoundOn, &sprSoundOff, &sprSoundToggle, block::Data::isSound <= 0},
      {&sprMusicOn, &sprMusicOff, &sprMusicToggle, block::Data::isMusic <= 0},
      {&sprShapesOn, &sprShapesOff, &sprShapesToggle, !block::Data::isColorBlind},
      {&sprMotionOn, &sprMotionOff, &sprMotionToggle, block::Data::isReduceMotion},
  };
  for (const Switch& s : switches) {
    // Empty references are skipped, so a panel may leave out any of these pictures.
    if (auto* o = s.off->get()) o->SetActive(s.isOff);
    if (auto* o = s.on->get()) o->SetActive(!s.isOff);
    if (auto* o = s.toggle->get(); o && o->sprite()) o->sprite()->image = s.isOff ? "toggle_off" : "toggle_on";
  }
}

bool Setting::IsOpen() const { return block_ui::IsShown(frame); }

void Setting::SetActive(bool isActive) {
  if (isActive) {
    if (auto* b = blackImage.get()) b->SetActive(true);
    // Values may have changed since the panel last showed, so the pictures are refreshed before it
    // appears.
    ShowSwitches();
    block_ui::PulseOpen(frame.get());
  } else {
    // The callback runs after the pulse, so it holds its own reference to the backdrop and does
    // not need this component to be alive still.
    eng::ObjRef shadow = blackImage;
    block_ui::PulseClose(frame.get(), [shadow] {
      if (auto* b = shadow.get()) b->SetActive(false);
    });
  }
  // The clock follows the call itself and not the pulse: on closing it is released while the panel
  // is still shrinking away.
  if (inGame && block::Data::Rules().clock) block::Hooks().clockPause(isActive);
}

void Setting::ResumeButton() {
  block::Data::isPauseGame = false;
  block::Data::isPlayEffect = false;
  // The popup id is given up before the closing pulse starts, not when it ends.
  block::ClosePanel(block::Data::POPUP_PAUSE);
  SetActive(false);
}

void Setting::ReSetButton() {
  block::Data::isPlayEffect = false;
  // A restart that first clears the board's lines is a transition of its own (its flag stays
  // set until the new board comes in): a pause panel opened during it would be left open
  // with no popup id, over a clock that the restart starts.
  if (block::Manager::instance) block::Manager::instance->ResetButton();
  block::Data::isPauseGame = false;
  block::ClosePanel(block::Data::POPUP_PAUSE);
  SetActive(false);
}

void Setting::HomeButton() {
  // Leaving the scene: nothing of the game may run on after this, so nothing is completed.
  eng::tw::KillAll(false);
  // A finished game is not saved.
  if (!block::Data::isGameOver && block::Manager::instance) block::Manager::instance->SaveGameData();
  SetActive(false);
  block_ui::FadeToScene("Menu");
}

void Setting::SoundButton() {
  block::Data::isSound = block::Data::isSound == 0 ? 1 : 0;
  ShowSwitches();
  eng::prefs::Typed().SetInt(block::Data::KEY_SOUND, block::Data::isSound);
  eng::prefs::Typed().Flush();
}

void Setting::MusicButton() {
  if (block::Data::isMusic != 0) {
    block::Data::isMusic = 0;
    // Asking whether music plays first avoids pausing a silent track here and starting a running
    // one again below.
    if (effects::BackgroundMusicPlaying()) effects::PauseBackgroundMusic();
  } else {
    block::Data::isMusic = 1;
    if (!effects::BackgroundMusicPlaying()) effects::PlayBackgroundMusic(1.0f);
  }
  ShowSwitches();
  eng::prefs::Typed().SetInt(block::Data::KEY_MUSIC, block::Data::isMusic);
  eng::prefs::Typed().Flush();
}

namespace {
void StoreSwitch(const std::string& key, bool on) {
  eng::prefs::Typed().SetInt(key, on ? 1 : 0);
  eng::prefs::Typed().Flush();
}
}  // namespace

void Setting::ShapesButton() {
  // Flipped before anything is redrawn, so that the switches and the refreshed pictures follow the
  // new value.
  block::Data::isColorBlind = !block::Data::isColorBlind;
  ShowSwitches();
  StoreSwitch(block::Data::KEY_COLOR_BLIND, block::Data::isColorBlind);
  // The board and the tray take the other pictures at once; bursts do from their next one.
  if (block::Cells::instance) block::Cells::instance->RefreshJewelArt();
  if (block::Manager::instance)
    for (block::Block* b : block::Manager::instance->TrayBlocks()) b->SetSprites();
}

void Setting::MotionButton() {
  // No redraw of the board is needed: FlashLight reads this flag when a sweep is due, so a sweep
  // already under way runs to its end.
  block::Data::isReduceMotion = !block::Data::isReduceMotion;
  ShowSwitches();
  StoreSwitch(block::Data::KEY_REDUCE_MOTION, block::Data::isReduceMotion);
}

void Setting::RankButton() { UiHooksInstance().leaderboardRequest(2); }
void Setting::RateButton() { eng::service::Sharing().OpenRateGame(); }
void Setting::Policy() { eng::service::Sharing().PolicyGame(); }
void Setting::ExitButton() { eng::app::Quit(); }

}  // namespace block_ui
