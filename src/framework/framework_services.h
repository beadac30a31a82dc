#pragma once
// What the framework asks of the services above it: the advertising banner (hidden under
// popups), interstitial occasions and analytics counts (the popup manager's one-argument Show
// for "new_game" and "settings"). The program fills the slots when it starts; until then, and
// in tests that do not, every call does nothing. Main thread only.
#include <functional>
#include <string>

namespace quorvel {

struct FrameworkServices {
  std::function<void()> hideBanner;           // AdManager.HideBanner
  std::function<void()> showBanner;           // AdManager.ShowBanner
  std::function<void()> interstitialOccasion; // AdManager.InterstitialAdsShowAd
  std::function<void(const std::string& name, int count)> registerEvent;  // RegisterEventBet

  void Reset() { *this = FrameworkServices(); }
};

FrameworkServices& Services();

// Calls that are safe with empty slots.
inline void HideBanner() { if (Services().hideBanner) Services().hideBanner(); }
inline void ShowBanner() { if (Services().showBanner) Services().showBanner(); }

}  // namespace quorvel
