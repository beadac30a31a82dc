#pragma once
// The screens' one seam upward: the leaderboard, which sits above them, fills it. The services
// (adverts, analytics, review, sharing) are reached through platform/services.h and the music
// directly (effects::MusicManager). Main thread only.
#include "platform/hook_slot.h"

namespace block_ui {

struct UiHooks {
  eng::HookSlot<void(int kind)> leaderboardRequest{[](int) {}};  // DataServer.Request(kind)

  void Reset() { *this = UiHooks(); }
};

UiHooks& UiHooksInstance();

}  // namespace block_ui
