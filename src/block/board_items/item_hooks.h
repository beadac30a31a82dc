#pragma once
// Puts the special pieces into the block game's hooks (see block/hooks.h) when their first
// keeper is created, and the hooks' defaults back when the last keeper has gone.
namespace special_hooks {

void Install();
void RestoreIfUnused();

}  // namespace special_hooks
