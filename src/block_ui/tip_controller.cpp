/*
 * Fills the tip panel with the current mode's art on its first frame, then opens and closes it
 * whenever the tipSetActive hook fires. Opening records the tip as seen and makes it the current
 * popup. Closing releases the popup and the backdrop only in the callback handed to PulseClose.
 */
#include "block_ui/tip_controller.h"

#include "block/data.h"
#include "block/hooks.h"
#include "block_ui/panel_pulse.h"
#include "block_ui/ui_kit.h"
#include "platform/prefs.h"
#include "platform/singleton.h"

// Built on the first call and kept for the process, so the pointer OnFirstFrame takes to it stays
// valid.
const TipController::TipArt& TipController::TimeTip() {
  static const TipArt art{
      "clock_icon",
      "BEAT THE CLOCK",
      {"You have 120 seconds.", "Every second counts down:", "clear clock jewels to win", "extra time!"}};
  return art;
}

const TipController::TipArt& TipController::BombTip() {
  static const TipArt art{
      "bomb",
      "MIND THE BOMBS",
      {"Six moves without a clear", "arm a bomb on the board.", "Clear its line before", "its counter runs out!"}};
  return art;
}

const TipController::TipArt& TipController::HardTip() {
  static const TipArt art{
      "jewel_6",
      "STONES STAY",
      {"Stones never clear:", "lines with a stone stay.", "Fill the rows and columns", "around them instead!"}};
  return art;
}

void TipController::OnCreate() {
  // A copy that is refused registration connects nothing, so one signal is not handled twice.
  if (!RegisterInstance(this, instance)) return;
  connections += Hooks().tipSetActive.Connect([](bool active) {
    // Looks the controller up at call time instead of capturing it, so a signal with no registered
    // instance does nothing.
    if (instance) instance->SetActive(active);
  });
}

void TipController::OnDestroyed() {
  // A copy that never became the instance must not unregister the one that did.
  if (instance != this) return;
  UnregisterInstance(this, instance);
}

void TipController::OnFirstFrame() {
  const TipArt* art = nullptr;
  if (Data::idTypeGame == Data::MODE_TIMED) art = &TimeTip();
  if (Data::idTypeGame == Data::MODE_BOMB) art = &BombTip();
  if (Data::idTypeGame == Data::MODE_HARD) art = &HardTip();
  // A mode without art leaves the picture and labels as the scene set them.
  if (!art) return;
  if (auto* i = icon.get(); i && i->sprite()) i->sprite()->image = art->icon;
  block_ui::SetLabel(title.get(), art->title);
  // Labels beyond the art's lines are blanked: with four lines, a fifth label would show nothing.
  for (size_t k = 0; k < txt.size(); ++k) block_ui::SetLabel(txt[k].get(), k < art->lines.size() ? art->lines[k] : "");
}

bool TipController::IsOpen() const { return block_ui::IsShown(frame); }

void TipController::SetActive(bool isActive) {
  if (isActive) {
    if (auto* b = blackImage.get()) b->SetActive(true);
    block_ui::PulseOpen(frame.get());
    Data::idPopup = Data::POPUP_TIP;
    // Seen from the moment it opens.
    if (const Data::ModeTip* tip = Data::TipOf(Data::idTypeGame)) {
      *tip->seen = true;
      eng::prefs::Typed().SetBool(*tip->key, true);
      // Flushed while the tip is still open, so the mark does not depend on the tip being closed.
      eng::prefs::Typed().Flush();
    }
  } else {
    // The callback holds its own reference and not the controller, and get() yields null if the
    // backdrop has been destroyed by then.
    eng::ObjRef shadow = blackImage;
    block_ui::PulseClose(frame.get(), [shadow] {
      if (auto* b = shadow.get()) b->SetActive(false);
      Data::idPopup = Data::POPUP_NONE;
    });
  }
  // Follows the request itself, not the closing callback, and only in the mode that has a clock.
  if (Data::idTypeGame == Data::MODE_TIMED) Hooks().clockPause(isActive);
}
