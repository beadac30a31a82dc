#pragma once
// What the demo ad network draws: the banner strip at the bottom of the screen and the
// full-screen advert (interstitial, or rewarded with its countdown). Both are scene objects
// that survive scene changes and are drawn in front of everything; taps on them never reach
// the game behind. One full-screen advert at a time, whichever network asked for it.
#include <functional>
#include <string>

#include "platform/ads.h"
#include "platform/scene.h"

namespace sdk::demo {

// Depths: in front of every game object.
inline constexpr float kBannerZ = -800.0f;
inline constexpr float kOverlayZ = -900.0f;

enum class FullScreenKind { Interstitial, Rewarded };

// Each runs on a later frame than the tap or call that caused it, on the main thread.
struct FullScreenEvents {
  std::function<void()> opened;  // on screen (impression follows)
  std::function<void()> impression;
  std::function<void()> clicked;  // the advert's call to action
  std::function<void()> earned;   // rewarded: watched to the end
  std::function<void()> closed;
};

// Opens the advert; false (nothing shown) when another one is on screen.
bool OpenFullScreen(FullScreenKind kind, FullScreenEvents events);
eng::ads::Overlay ShowingFullScreen();
// Rewarded: the countdown runs out now (earned), then the advert closes. Interstitial: closes.
bool FinishFullScreen();
// Closes now; a rewarded advert whose countdown has not run out earns nothing.
bool CloseFullScreen();
// Seconds left on the rewarded countdown (0 when none).
float CountdownLeft();

// A banner creative drawn at the bottom; hidden until shown with a creative.
class BannerStrip {
 public:
  explicit BannerStrip(std::function<void()> onClick);
  ~BannerStrip();
  BannerStrip(const BannerStrip&) = delete;
  BannerStrip& operator=(const BannerStrip&) = delete;

  void SetCreative(int creative);  // a new creative (>= 0)
  void SetVisible(bool visible);
  bool OnScreen() const;  // shown and holding a creative

 private:
  void Build();
  eng::ObjRef root_;
  std::function<void()> onClick_;
  int creative_ = -1;
  bool visible_ = false;
};

// Banner strips currently on screen (any network).
int BannersOnScreen();
// A fresh creative index for the next filled load.
int NextCreative();
// Takes any advert down without events (fresh start for tests).
void ResetOverlay();

}  // namespace sdk::demo
