// The ads wrapper over the demo network: it mediates the main network with units of its own
// and keeps the player's consent answer in the engine's preferences.
#include <memory>

#include "platform/ads.h"
#include "platform/ads_wrapper.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "sdk/consent_dialog.h"
#include "sdk/demo_reset.h"

namespace eng::ads_wrapper {

namespace {

constexpr const char* kBannerUnit = "demo-pub-0000000000000042/1000000101";
constexpr const char* kInterstitialUnit = "demo-pub-0000000000000042/1000000102";
constexpr const char* kRewardedUnit = "demo-pub-0000000000000042/1000000103";
constexpr const char* kConsentKey = "AdsWrapperConsent";  // -1 unanswered, 0 no, 1 yes

struct State {
  bool started = false;
  std::shared_ptr<ads::BannerView> banner;
  std::shared_ptr<ads::InterstitialAd> interstitial;
  std::shared_ptr<ads::RewardedAd> rewarded;
  int generation = 0;  // loads of an earlier reset are dropped
};

State& S() {
  // Never destroyed: its banner would reach into the engine after the engine is gone.
  static State& s = *new State;
  return s;
}

void LoadInterstitial() {
  const int gen = S().generation;
  ads::InterstitialAd::Load(kInterstitialUnit, [gen](std::shared_ptr<ads::InterstitialAd> ad, const ads::AdError*) {
    if (gen != S().generation || !ad) return;
    S().interstitial = ad;
    ad->OnAdFullScreenContentClosed = [gen] {
      if (gen == S().generation) LoadInterstitial();
    };
  });
}

void LoadRewarded() {
  const int gen = S().generation;
  ads::RewardedAd::Load(kRewardedUnit, [gen](std::shared_ptr<ads::RewardedAd> ad, const ads::AdError*) {
    if (gen != S().generation || !ad) return;
    S().rewarded = ad;
  });
}

}  // namespace

void Initialize() {
  if (S().started) return;
  S().started = true;
  ads::Initialize();
  LoadInterstitial();
  LoadRewarded();
}

bool IsInitialized() { return S().started; }

void ShowBanner(BannerPosition position, BannerType /*type*/) {
  if (!S().started) return;
  if (!S().banner) {
    S().banner = ads::BannerView::Create(
        kBannerUnit, ads::AdSize::Banner(),
        position == BannerPosition::Top ? ads::AdPosition::Top : ads::AdPosition::Bottom);
    S().banner->LoadAd();
  }
  S().banner->Show();
}

void HideBanner() {
  if (S().banner) S().banner->Hide();
}

void ShowInterstitial() {
  if (!S().started || !S().interstitial || !S().interstitial->CanShowAd()) return;
  S().interstitial->Show();
}

bool IsRewardedVideoAvailable() { return S().started && S().rewarded && S().rewarded->CanShowAd(); }

void ShowRewardedVideo(std::function<void(bool rewarded)> onComplete) {
  if (!IsRewardedVideoAvailable()) return;  // no callback: the caller must not wait for one
  // The video stays held until it closes: one that could not show (another advert on screen)
  // calls nothing back and is still ready for the next request.
  auto ad = S().rewarded;
  auto earned = std::make_shared<bool>(false);
  const int gen = S().generation;
  ad->OnAdFullScreenContentClosed = [earned, onComplete, gen] {
    if (gen != S().generation) return;
    S().rewarded.reset();
    LoadRewarded();
    if (onComplete) onComplete(*earned);
  };
  ad->Show([earned](const ads::Reward&) { *earned = true; });
}

bool ConsentWasSet() { return prefs::Engine().GetInt(kConsentKey, -1) >= 0; }
bool ConsentPersonalised() { return prefs::Engine().GetInt(kConsentKey, -1) == 1; }

void ShowConsentDialog(std::function<void()> onClosed) {
  sdk::demo::OpenConsentDialog([onClosed](bool personalised) {
    prefs::Engine().SetInt(kConsentKey, personalised ? 1 : 0);
    prefs::Engine().Save();
    if (onClosed) onClosed();
  });
}

}  // namespace eng::ads_wrapper

namespace sdk::demo {
void ResetWrapper() {
  auto& s = eng::ads_wrapper::S();
  if (s.banner) s.banner->Destroy();
  const int gen = s.generation + 1;
  s = eng::ads_wrapper::State{};
  s.generation = gen;
}
}  // namespace sdk::demo
