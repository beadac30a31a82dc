/*
 * Fetches the remote configuration when the registered manager is created and takes from it
 * whether adverts are on and which units to load. Banner, interstitial and rewarded adverts each
 * have one slot, and closing a full-screen advert loads its successor. Interstitial requests are
 * held back by a count kept in the preferences, while rewarded requests lead to grants or misses
 * looked up by reward type. Most advert callbacks are bound to the manager's lifetime, which ends
 * before the slots are emptied.
 */
#include "services/ad_manager.h"

#include <charconv>
#include <map>
#include <memory>

#include "platform/float_text.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/singleton.h"
#include "services/analytics_management.h"
#include "services/loading.h"
#include "services/rest_api.h"

namespace services {

AdManager* AdManager::Instance = nullptr;

namespace {

// Changing this key would start the count from 0 on existing installs.
constexpr const char* kInterstitialCountKey = "interstitialAdcount";

// Each reward type and the analytics event recorded once its grant has run.
struct RewardKind {
  const char* type;
  const char* event;
};
constexpr RewardKind kRewardKinds[] = {
    {"saveme", "savemereward"},
    {"x2", "x2reward"},
    {"hint", "hintsreward"},
    {"task", "taskreward"},
};

// Kept outside the manager, so registrations do not depend on one instance. Setting a type again
// replaces its earlier grant.
std::map<std::string, std::function<void()>>& Grants() {
  static std::map<std::string, std::function<void()>> grants;
  return grants;
}

std::map<std::string, std::function<void()>>& Misses() {
  static std::map<std::string, std::function<void()>> misses;
  return misses;
}

// A reward amount as the log prints it: shortest form, "1" for 1.0.
std::string FormatAmount(double amount) { return eng::float_text::Shortest(amount); }

// Drops the ad held, if any; the slot is empty before the ad hears Destroy().
template <class Ad>
void DestroyHeld(std::shared_ptr<Ad>& held) {
  if (!held) return;
  // The local pointer keeps the ad alive through Destroy(), while code reached from that call
  // already finds the slot empty.
  auto ad = std::move(held);
  held.reset();
  ad->Destroy();
}

// Holds a newly loaded ad; one still held from an earlier load is destroyed.
template <class Ad>
void Hold(std::shared_ptr<Ad>& held, std::shared_ptr<Ad> ad) {
  // Two loads can overlap, because starting one clears only the ad already held; the later answer
  // then replaces the earlier. The comparison keeps an ad from being destroyed and then held.
  if (held && held != ad) held->Destroy();
  held = std::move(ad);
}

// The reports of an ad the game does not act on: heard and ignored.
template <class Ad>
void IgnoreReports(Ad& ad) {
  // The closed and failed handlers are left alone, so those set before this call stay in place.
  ad.OnAdPaid = [](const eng::ads::AdValue&) {};
  ad.OnAdImpressionRecorded = [] {};
  ad.OnAdClicked = [] {};
  ad.OnAdFullScreenContentOpened = [] {};
}

}  // namespace

void AdManager::SetRewardGrant(const std::string& rewardType, std::function<void()> grant) {
  Grants()[rewardType] = std::move(grant);
}

void AdManager::SetRewardMissed(const std::string& rewardType, std::function<void()> missed) {
  Misses()[rewardType] = std::move(missed);
}

void AdManager::MissReward(const std::string& rewardType) {
  auto it = Misses().find(rewardType);
  if (it == Misses().end() || !it->second) return;
  auto missed = it->second;  // it may replace the table entry
  missed();
}

void AdManager::GrantReward(const std::string& rewardType, const eng::ads::Reward& reward) {
  // A listed type records its event even when no grant is registered. A type outside the table
  // runs no grant and only reaches the log line below.
  for (const RewardKind& kind : kRewardKinds) {
    if (rewardType != kind.type) continue;
    auto it = Grants().find(rewardType);
    if (it != Grants().end() && it->second) {
      auto grant = it->second;  // a grant may replace the table entry
      grant();
    }
    AnalyticsManagement::RegisterEventBet(kind.event, 1);
    break;
  }
  eng::log::Info("Rewarded ad granted a reward: " + FormatAmount(reward.amount) + " " + reward.type);
}

// --- lifecycle

void AdManager::OnCreate() {
  isInstance_ = RegisterInstance(this, Instance);
  // A duplicate stops here, before it can send a second request or touch the stored count.
  if (!isInstance_) return;
  object().KeepAcrossScenes();

  Pelloride::RestAPI::GET(
      adAPIUrl, lifetime.Bind([this](const eng::Json& response) { HandleOnSuccesAPI(response); }),
      lifetime.Bind([this](int64_t code, const std::string& error) { HandleOnFailAPI(code, error); }));

  auto& store = eng::prefs::Engine();
  if (store.HasKey(kInterstitialCountKey)) {
    interstitialAdcount = store.GetInt(kInterstitialCountKey, 0);
  } else {
    interstitialAdcount = 0;
    StoreInterstitialCount();
  }
}

void AdManager::OnDestroyed() {
  lifetime.End();  // before the adverts are destroyed: what they answer then finds us gone
  if (!isInstance_) return;
  BannerAdsDestroyAd();
  InterstitialAdsDestroyAd();
  RewardedAdsDestroyAd();
  UnregisterInstance(this, Instance);
}

void AdManager::HandleOnSuccesAPI(const eng::Json& response) {
  // Any shape other than an object with an "android" member takes the failure path; the zero and
  // empty text are ignored there.
  const eng::Json* android = response.IsObject() ? response.Get("android") : nullptr;
  if (!android) {
    HandleOnFailAPI(0, "");
    return;
  }
  // Stored before the loads below, which take their unit ids from it.
  _adConfiguration = AdConfiguration::FromAndroid(*android);
  // Only the exact text "on", after surrounding quotes are removed, enables adverts. A missing
  // flag reads as "off", and a JSON true reads as "true", which does not match.
  CanShowAd = services::ConfigString(*android, "ads_show_flag", "off") == "on";
  if (CanShowAd) {
    InterstitialAdsLoadAd();
    RewardedAdsLoadAd();
  }
  // Called on success and failure alike, without waiting for the loads to answer.
  services::LeaveStartupScene(false);
}

void AdManager::HandleOnFailAPI(int64_t /*responseCode*/, const std::string& /*errorMessage*/) {
  CanShowAd = false;
  services::LeaveStartupScene(false);
}

void AdManager::StoreInterstitialCount() {
  auto& store = eng::prefs::Engine();
  store.SetInt(kInterstitialCountKey, interstitialAdcount);
  store.Save();  // the count must survive a crash as well as a restart
}

// --- banner

void AdManager::ShowBanner() {
  if (!CanShowAd) return;
  if (!_bannerView) CreateBannerView();
  // Needed for an existing view too: a replacement built after a failed load has not requested an
  // ad yet.
  _bannerView->LoadAd();
  _bannerView->Show();
}

void AdManager::HideBanner() {
  if (_bannerView) _bannerView->Hide();
}

void AdManager::CreateBannerView() {
  BannerAdsDestroyAd();
  const std::string id = _adConfiguration ? _adConfiguration->BannerID() : "";
  _bannerView = eng::ads::BannerView::Create(id, eng::ads::AdSize::Banner(), eng::ads::AdPosition::Bottom);
  SubscribeBanner();
}

void AdManager::SubscribeBanner() {
  auto& view = *_bannerView;
  // A successful load ends the run of failures. For example, a first failure builds a view and
  // raises the count to 1, a second does nothing, a load sets it to 0, and the next failure builds
  // a view again.
  view.OnBannerAdLoaded = lifetime.Bind([this] { _amBannerLoadCount = 0; });
  view.OnBannerAdLoadFailed = lifetime.Bind([this](const eng::ads::AdError&) {
    // One fresh view per run of failures; it gets an ad on the next ShowBanner().
    if (_amBannerLoadCount <= 0) {
      CreateBannerView();
      _amBannerLoadCount++;
    }
  });
  IgnoreReports(view);
  view.OnAdFullScreenContentClosed = [] {};
}

void AdManager::BannerAdsDestroyAd() { DestroyHeld(_bannerView); }

// --- interstitial

void AdManager::InterstitialAdsShowAd() {
  if (!CanShowAd) return;
  const int frequency = _adConfiguration ? _adConfiguration->AdFrequencey() : 0;
  // With a frequency of 2 and a count of 0, two requests only raise the count to 1 and 2, and the
  // third goes on to the show. A frequency of 0 holds nothing back.
  if (interstitialAdcount < frequency) {
    interstitialAdcount++;
    StoreInterstitialCount();
    return;
  }
  // The count is left as it is here, so the next request tries to show again instead of counting
  // from the start.
  if (!_interstitialAd || !_interstitialAd->CanShowAd()) {
    InterstitialAdsLoadAd();
    return;
  }
  _amInterstitialLoadCount = 0;
  // Raised before Show(), so that a failure reported from inside that call would not have its
  // reset overwritten.
  fullScreenShowing_ = true;
  _interstitialAd->Show();
}

void AdManager::InterstitialAdsLoadAd() {
  InterstitialAdsDestroyAd();
  const std::string id = _adConfiguration ? _adConfiguration->InterstitialID() : "";
  eng::ads::InterstitialAd::Load(
      id, lifetime.Bind([this](std::shared_ptr<eng::ads::InterstitialAd> ad, const eng::ads::AdError* error) {
        if (error || !ad) return;  // the next occasion loads again
        Hold(_interstitialAd, std::move(ad));
        SubscribeInterstitial();
      }));
}

void AdManager::SubscribeInterstitial() {
  auto& ad = *_interstitialAd;
  ad.OnAdFullScreenContentClosed = lifetime.Bind([this] {
    fullScreenShowing_ = false;
    // Counting restarts only when an advert closes. A failed show keeps the count, so the next
    // request may try again at once.
    interstitialAdcount = 0;
    StoreInterstitialCount();
    InterstitialAdsLoadAd();
  });
  ad.OnAdFullScreenContentFailed = lifetime.Bind([this](const eng::ads::AdError&) {
    fullScreenShowing_ = false;
    if (_amInterstitialLoadCount <= 0) {
      InterstitialAdsLoadAd();
      _amInterstitialLoadCount++;
    }
  });
  IgnoreReports(ad);
}

void AdManager::InterstitialAdsDestroyAd() { DestroyHeld(_interstitialAd); }

// --- rewarded

void AdManager::RewardedAdsShowAd(const std::string& rewardType) {
  if (!CanShowAd) {
    // A refused request still runs the miss handler, so the caller's flow can continue without an
    // advert.
    MissReward(rewardType);
    return;
  }
  if (_rewardedAd && _rewardedAd->CanShowAd()) {
    eng::log::Info("Showing rewarded ad.");
    // This show's outcome: one grant, or one miss when it closes early or cannot open. The
    // type travels with this call's callbacks: two calls never share a "current" type.
    auto earned = std::make_shared<bool>(false);
    auto& ad = *_rewardedAd;
    // Cleared before the grant or miss runs: what it starts (a new puzzle's clock) runs free.
    auto ended = [this, alive = lifetime.Watch()] {
      // These wrappers are not bound to the lifetime, so a miss can still be delivered after the
      // manager is gone. Only this write needs the manager, hence the watch.
      if (alive) fullScreenShowing_ = false;
    };
    // The handler already on the ad is moved inside and called last, because the one from
    // SubscribeRewarded empties the slot and requests the next ad.
    ad.OnAdFullScreenContentClosed = [closed = std::move(ad.OnAdFullScreenContentClosed), earned, rewardType, ended] {
      ended();
      if (!*earned) MissReward(rewardType);
      if (closed) closed();
    };
    ad.OnAdFullScreenContentFailed = [failed = std::move(ad.OnAdFullScreenContentFailed), earned, rewardType,
                                      ended](const eng::ads::AdError& error) {
      ended();
      if (failed) failed(error);
      if (!*earned) MissReward(rewardType);
    };
    fullScreenShowing_ = true;
    // The mark is set before the grant runs, so a close reported during the grant is not taken for
    // a miss.
    ad.Show([rewardType, earned](const eng::ads::Reward& reward) {
      *earned = true;
      GrantReward(rewardType, reward);
    });
    return;
  }
  eng::log::Error("Rewarded ad is not ready yet.");
  RewardedAdsLoadAd();
  // The load just requested does not serve this call: an ad that arrives is held for a later
  // request.
  MissReward(rewardType);
}

void AdManager::RewardedAdsLoadAd() {
  if (_rewardedAd) {
    eng::log::Info("Destroying rewarded ad.");
    RewardedAdsDestroyAd();
  }
  eng::log::Info("Loading rewarded ad.");
  // With adverts off, a held ad has still been dropped above, but no new one is requested.
  if (!CanShowAd) return;
  const std::string id = _adConfiguration ? _adConfiguration->RewardedID() : "";
  eng::ads::RewardedAd::Load(
      id, lifetime.Bind([this](std::shared_ptr<eng::ads::RewardedAd> ad, const eng::ads::AdError* error) {
        // Nothing retries by itself after a failure; the next rewarded request that finds no ready
        // ad loads again.
        if (error) {
          eng::log::Error("Rewarded ad failed to load an ad with error : " + error->message);
          return;
        }
        if (!ad) {
          eng::log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
          return;
        }
        eng::log::Info("Rewarded ad loaded with response : " + ad->ResponseInfo());
        Hold(_rewardedAd, std::move(ad));
        // The handlers go on before the ad can be shown, since RewardedAdsShowAd wraps those it
        // finds.
        SubscribeRewarded();
      }));
}

void AdManager::SubscribeRewarded() {
  auto& ad = *_rewardedAd;
  ad.OnAdFullScreenContentClosed = lifetime.Bind([this] {
    eng::log::Info("Rewarded ad full screen content closed.");
    RewardedAdsLoadAd();
  });
  // Uses nothing of the manager, so it needs no binding. Unlike a close, a failure starts no
  // reload here.
  ad.OnAdFullScreenContentFailed = [](const eng::ads::AdError& error) {
    eng::log::Error("Rewarded ad failed to open full screen content with error : " + error.message);
  };
  ad.OnAdPaid = [](const eng::ads::AdValue& value) {
    eng::log::Info("Rewarded ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
  };
  ad.OnAdImpressionRecorded = [] { eng::log::Info("Rewarded ad recorded an impression."); };
  ad.OnAdClicked = [] { eng::log::Info("Rewarded ad was clicked."); };
  ad.OnAdFullScreenContentOpened = [] { eng::log::Info("Rewarded ad full screen content opened."); };
}

void AdManager::RewardedAdsDestroyAd() { DestroyHeld(_rewardedAd); }

bool AdManager::RewardedReady() const { return _rewardedAd && _rewardedAd->CanShowAd(); }

}  // namespace services
