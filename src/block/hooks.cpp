/*
 * Supplies the hook defaults that act on Manager directly when no panel does, and the shared hook
 * table.
 */
#include "block/hooks.h"

#include "block/data.h"
#include "block/manager.h"
#include "block/panel_keys.h"

namespace block {

void BlockHooks::ReplayWithoutPanel() {
  if (!Manager::instance) return;
  Manager::instance->RePlayButton();
  // Cleared after RePlayButton, as LoadScene does once its state is ready.
  Data::isPauseGame = false;
  Data::isPlayEffect = false;
  ClosePanels();
}

void BlockHooks::DeclineWithoutPanel() {
  if (!Manager::instance) return;
  Manager::instance->SetTxtEnd(true, true);
  Manager::instance->GameOverFunction();
}

BlockHooks& Hooks() {
  static BlockHooks hooks;
  return hooks;
}

}  // namespace block
