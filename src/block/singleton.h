#pragma once
// The block game's singletons: a component registers itself in its class's static `instance`
// when it is created; a second copy destroys its own object. Unregisters when it goes away,
// and puts back the hook slots it had filled in.
#include "platform/singleton.h"

// The named slots of a hook table back to what a default-made table holds, e.g.
// RestoreDefaultSlots(Hooks(), &BlockHooks::clockStart, &BlockHooks::clockPause).
template <class Table, class... Slot>
void RestoreDefaultSlots(Table& table, Slot Table::*... slots) {
  const Table defaults;
  ((table.*slots = defaults.*slots), ...);
}
