/*
 * Fills the tip panel from the current mode's tip and opens or closes it. Requests arrive through
 * the tipSetActive hook, which the close action registered with OpenPanel also raises, so both
 * ways of closing end in SetActive(false).
 */
#include "block_ui/tip_controller.h"

#include "block/data.h"
#include "block/hooks.h"
#include "block/panel_keys.h"
#include "block_ui/panel_pulse.h"
#include "block_ui/ui_kit.h"
#include "platform/prefs.h"
#include "platform/singleton.h"

namespace block_ui {

void TipController::OnCreate() {
  if (!RegisterInstance(this, instance)) return;
  connections += block::Hooks().tipSetActive.Connect([](bool active) {
    if (instance) instance->SetActive(active);
  });
}

void TipController::OnDestroyed() {
  if (instance != this) return;
  UnregisterInstance(this, instance);
}

void TipController::OnFirstFrame() {
  const rules::ModeTip& tip = block::Data::Mode().tip;
  // A mode with an empty tip key has no tip, and the labels stay as built.
  if (tip.key.empty()) return;
  if (auto* i = icon.get(); i && i->sprite()) i->sprite()->image = std::string(tip.icon);
  block_ui::SetLabel(title.get(), std::string(tip.title));
  // Labels beyond the tip's lines are blanked: with two lines, txt[2] onwards become empty.
  for (size_t k = 0; k < txt.size(); ++k)
    block_ui::SetLabel(txt[k].get(), k < tip.lines.size() ? std::string(tip.lines[k]) : "");
}

bool TipController::IsOpen() const { return block_ui::IsShown(frame); }

void TipController::SetActive(bool isActive) {
  if (isActive) {
    if (auto* b = blackImage.get()) b->SetActive(true);
    block_ui::PulseOpen(frame.get());
    block::OpenPanel(block::Data::POPUP_TIP, [] { block::Hooks().tipSetActive(false); });
    // Seen from the moment it opens.
    block::Data::MarkTipSeen(block::Data::idTypeGame);
  } else {
    eng::ObjRef shadow = blackImage;
    block_ui::PulseClose(frame.get(), [shadow] {
      if (auto* b = shadow.get()) b->SetActive(false);
      // The popup id is held until the pulse ends, whereas the clock below resumes as soon as
      // closing begins.
      block::ClosePanel(block::Data::POPUP_TIP);
    });
  }
  if (block::Data::Rules().clock) block::Hooks().clockPause(isActive);
}

}  // namespace block_ui
