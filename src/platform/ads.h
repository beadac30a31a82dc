#pragma once
// The main advertising network: banner, interstitial and rewarded formats.
//
// Everything here is called on the main thread, and every completion, event and reward callback
// also runs on the main thread, from the frame loop (never inside the caller's own call). An ad
// object handed out by the network stays valid while the caller holds it; a callback may drop or
// destroy the very ad that raised it.
//
// Initialize is optional: loads work without it (they start the network on demand).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng::ads {

// World height of the standard banner at the bottom of the portrait view (320 × 50 points on a
// 360-point-wide screen). Screens keep this band at the bottom free for it.
constexpr float kBannerHeight = 1.0f;

struct AdError {
  int code = 0;
  std::string message;
};

// A paid event: value in micros of the currency.
struct AdValue {
  int64_t value = 0;
  std::string currencyCode;
};

struct Reward {
  double amount = 0;
  std::string type;
};

enum class AdPosition { Bottom, Top };

struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
};

void Initialize(std::function<void()> onInitialized = {});
bool IsInitialized();

class BannerView {
 public:
  // A banner view for the ad unit, hidden and empty until LoadAd; a loaded banner shows
  // unless Hide was called.
  static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);
  virtual ~BannerView() = default;
  virtual void LoadAd() = 0;  // a default request; the current creative stays until it arrives
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;  // removes the view for good; later calls do nothing

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const AdError&)> OnBannerAdLoadFailed;
  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
};

// Events shared by the two full-screen formats.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  // True while the ad is loaded, not yet shown and not destroyed.
  virtual bool CanShowAd() const = 0;
  virtual void Destroy() = 0;
  // The network's description of the answer that filled this ad.
  virtual std::string ResponseInfo() const = 0;

  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
};

class InterstitialAd : public FullScreenAd {
 public:
  // Exactly one of ad and error is set when the network answers.
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, const AdError* error)>;
  static void Load(const std::string& adUnitId, LoadCallback onLoaded);
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const AdError* error)>;
  static void Load(const std::string& adUnitId, LoadCallback onLoaded);
  // onUserEarnedReward runs only when the viewer watched the advert to the end.
  virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

// --- Inspection (automation and tests): the advert on screen.
enum class Overlay { None, Interstitial, Rewarded };
Overlay ShowingOverlay();
// Rewarded: watched to the end (reward, then closed). Interstitial: closed. False when none.
bool FinishOverlay();
// Closes the full-screen advert now; a rewarded advert closed early grants nothing.
bool CloseOverlay();
// A banner with a creative is drawn at the bottom of the screen.
bool BannerOnScreen();

}  // namespace eng::ads
