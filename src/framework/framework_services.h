#pragma once
// What the framework asks of the services above it: the advertising banner (hidden under
// popups), interstitial occasions and analytics counts (the popup manager's one-argument Show
// for "new_game" and "settings"). The program's wiring fills the slots when it starts; until
// then, and in tests that do not, every call does nothing. Main thread only.
#include <string>

#include "platform/hook_slot.h"

namespace quorvel {

struct FrameworkServices {
  eng::HookSlot<void()> hideBanner{[] {}};            // AdManager.HideBanner
  eng::HookSlot<void()> showBanner{[] {}};            // AdManager.ShowBanner
  eng::HookSlot<void()> interstitialOccasion{[] {}};  // AdManager.InterstitialAdsShowAd
  eng::HookSlot<void(const std::string& name, int count)> registerEvent{
      [](const std::string&, int) {}};  // RegisterEventBet

  void Reset() { *this = FrameworkServices(); }
};

FrameworkServices& Services();

inline void HideBanner() { Services().hideBanner(); }
inline void ShowBanner() { Services().showBanner(); }

}  // namespace quorvel
