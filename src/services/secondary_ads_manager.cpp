/*
 * Loads and shows a banner, an interstitial and a rewarded video through the second advert SDK.
 * The first frame requests one of each; the banner shows itself once loaded, while the other two
 * wait for their Show call and request a successor when they close. Callbacks that touch this
 * object are bound to its lifetime, so they stop with it.
 */
#include "services/secondary_ads_manager.h"

#include <string>

#include "platform/app.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/singleton.h"

namespace services {

SecondaryAdsManager* SecondaryAdsManager::instance = nullptr;

namespace {
constexpr const char* kCounterKey = "interadcounter";
constexpr int kShowEvery = 3;
constexpr int kBannerHeight = 50;

// The events that are only logged, alike for the three formats; `what` opens each line.
template <class Ad>
void LogPlainEvents(Ad& ad, const std::string& what) {
  // These callbacks outlive this call, so each keeps its own copy of the text. They use nothing of
  // the manager and so are not bound to its lifetime.
  ad.OnError = [what](const std::string& error) { eng::log::Info(what + " failed to load with error: " + error); };
  ad.OnImpression = [what] { eng::log::Info(what + " logged impression."); };
  ad.OnClick = [what] { eng::log::Info(what + " clicked."); };
}
}  // namespace

void SecondaryAdsManager::OnCreate() {
  RegisterLatestInstance(this, instance);
  object().KeepAcrossScenes();
  eng::second_ads::Initialize();
}

void SecondaryAdsManager::OnDestroyed() {
  lifetime.End();  // before the disposals: what they answer then finds us gone
  if (adView) adView->Dispose();
  if (interstitialAd) interstitialAd->Dispose();
  if (rewardedVideoAd) rewardedVideoAd->Dispose();
  UnregisterInstance(this, instance);
}

void SecondaryAdsManager::OnFirstFrame() {
  LoadBanner();
  LoadInterstitial();
  LoadRewardedVideo();
  // Picks up the count where the stored value left it, so occasions add up across runs.
  interadcounter = eng::prefs::Engine().GetInt(kCounterKey, 0);
  eng::app::SetScreenSleep(false);
}

void SecondaryAdsManager::LoadBanner() {
  // The old banner goes before its replacement is created, so a repeated call does not leave two
  // on screen.
  if (adView) adView->Dispose();
  auto view = eng::second_ads::AdView::Create(placements_.banner, kBannerHeight);
  adView = view;
  view->Register(&object());
  // The callback is stored in the view itself: a shared pointer captured there would keep the view
  // alive through its own callback. The lock also fails harmlessly if the view has gone before its
  // load is answered.
  std::weak_ptr<eng::second_ads::AdView> weak = view;
  view->OnLoad = lifetime.Bind([weak] {
    eng::log::Info("Banner loaded.");
    if (auto v = weak.lock()) v->Show(eng::second_ads::AdPosition::Bottom);
  });
  LogPlainEvents(*view, "Banner");
  view->LoadAd();
}

void SecondaryAdsManager::LoadInterstitial() {
  auto ad = eng::second_ads::InterstitialAd::Create(placements_.interstitial);
  interstitialAd = ad;
  ad->Register(&object());
  std::weak_ptr<eng::second_ads::InterstitialAd> weak = ad;
  ad->OnLoad = lifetime.Bind([this] {
    eng::log::Info("Interstitial ad loaded.");
    isLoaded = true;
  });
  LogPlainEvents(*ad, "Interstitial ad");
  ad->OnDidClose = lifetime.Bind([this, weak] {
    // Dispose the one that was shown; a newer one may already sit in interstitialAd.
    if (auto shown = weak.lock()) shown->Dispose();
    eng::log::Info("Interstitial ad did close.");
    LoadInterstitial();
  });
  ad->LoadAd();
}

void SecondaryAdsManager::LoadRewardedVideo() {
  auto ad = eng::second_ads::RewardedVideoAd::Create(placements_.rewarded);
  rewardedVideoAd = ad;
  ad->Register(&object());
  std::weak_ptr<eng::second_ads::RewardedVideoAd> weak = ad;
  ad->OnLoad = lifetime.Bind([this] {
    eng::log::Info("RewardedVideo ad loaded.");
    isLoaded = true;
  });
  LogPlainEvents(*ad, "RewardedVideo ad");
  ad->OnServerRewardConfirmed = [] { eng::log::Info("Rewarded video ad validated by server"); };
  ad->OnServerRewardFailed = [] { eng::log::Info("Rewarded video ad not validated, or no response from server"); };
  ad->OnDidClose = lifetime.Bind([this, weak] {
    if (auto shown = weak.lock()) shown->Dispose();
    eng::log::Info("Rewarded video ad did close.");
    LoadRewardedVideo();
  });
  ad->LoadAd();
}

// Hiding discards the banner rather than covering it, so bringing it back takes a new LoadBanner()
// and a new load. A second call finds no view and returns.
void SecondaryAdsManager::HideBanner() {
  if (!adView) return;
  adView->Dispose();
  adView.reset();
}

void SecondaryAdsManager::ShowInterstitial() {
  interadcounter++;
  eng::prefs::Engine().SetInt(kCounterKey, interadcounter);
  eng::prefs::Engine().Save();
  // From 0, the first two calls store 1 and 2 and stop here; the third stores 3 and goes on. A run
  // that starts from a stored 3 counts to 4 and goes on at its first call, so the test has to be a
  // range and not an equality.
  if (interadcounter < kShowEvery) return;
  interadcounter = 0;  // in memory only: the stored count stays as written above
  if (!isLoaded) {
    eng::log::Info("Interstitial Ad not loaded!");
    LoadInterstitial();
    return;
  }
  if (interstitialAd) interstitialAd->Show();
  isLoaded = false;
}

void SecondaryAdsManager::ShowRewardedVideo() {
  if (!isLoaded) {
    eng::log::Info("Ad not loaded. Click load to request an ad.");
    LoadRewardedVideo();
    return;
  }
  if (rewardedVideoAd) rewardedVideoAd->Show();
  isLoaded = false;
}

}  // namespace services
