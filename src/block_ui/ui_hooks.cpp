/*
 * Holds the one UiHooks object, built on the first call and shared by later ones.
 */
#include "block_ui/ui_hooks.h"

namespace block_ui {

UiHooks& UiHooksInstance() {
  static UiHooks hooks;
  return hooks;
}

}  // namespace block_ui
