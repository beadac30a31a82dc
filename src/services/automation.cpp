// What the adverts and analytics add to automation: the `ads` and `analytics` fields of
// `dump`, and the script command `ad finish` / `ad close`.
#include "platform/automation.h"

#include "platform/ads.h"
#include "platform/analytics.h"
#include "services/ad_manager.h"
#include "services/automation.h"

namespace services {

namespace {

// Returns null when no advert covers the screen, which AdsField turns into a JSON null.
const char* OverlayName(eng::ads::Overlay overlay) {
  switch (overlay) {
    case eng::ads::Overlay::Interstitial: return "interstitial";
    case eng::ads::Overlay::Rewarded: return "rewarded";
    case eng::ads::Overlay::None: break;
  }
  return nullptr;
}

// Works without an AdManager: the manager's flags then read false and the count 0, while the
// banner and overlay are asked of the ads platform directly.
eng::Json AdsField() {
  const AdManager* m = AdManager::Instance;
  eng::Json ads = eng::Json::MakeObject();
  ads.Set("canShowAd", m && m->CanShowAd);
  ads.Set("interstitialAdcount", m ? m->interstitialAdcount : 0);
  ads.Set("interstitialLoaded", m && m->_interstitialAd && m->_interstitialAd->CanShowAd());
  ads.Set("rewardedLoaded", m && m->RewardedReady());
  ads.Set("bannerVisible", eng::ads::BannerOnScreen());
  const char* overlay = OverlayName(eng::ads::ShowingOverlay());
  ads.Set("overlay", overlay ? eng::Json(overlay) : eng::Json());
  return ads;
}

// Turns each recent event into an object with its name and parameters. A "hintsreward" event with
// a parameter of the same name and value 1 gives the name "hintsreward" and params holding
// "hintsreward": 1.
eng::Json AnalyticsField() {
  eng::Json events = eng::Json::MakeArray();
  for (const auto& e : eng::analytics::TakeRecent()) {
    eng::Json params = eng::Json::MakeObject();
    for (const auto& p : e.parameters) params.Set(p.name, eng::Json(p.value));
    eng::Json event = eng::Json::MakeObject();
    event.Set("name", e.name);
    event.Set("params", std::move(params));
    events.Push(std::move(event));
  }
  return events;
}

// An empty result means success; otherwise the text says what went wrong. Only the first argument
// is read, and a missing or unknown one gives the usage line.
std::string AdCommand(const std::vector<std::string>& args) {
  const std::string verb = args.empty() ? "" : args[0];
  if (verb == "finish") return eng::ads::FinishOverlay() ? "" : "no advert on screen";
  if (verb == "close") return eng::ads::CloseOverlay() ? "" : "no advert on screen";
  return "usage: ad finish | ad close";
}

}  // namespace

// The names given here are the ones scripts and readers of the dump rely on.
void InstallAutomation() {
  eng::automation::RegisterDumpField("ads", AdsField);
  eng::automation::RegisterDumpField("analytics", AnalyticsField);
  eng::automation::RegisterCommand("ad", AdCommand);
}

}  // namespace services
