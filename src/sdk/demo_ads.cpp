// The main ad network's interface served by the demo network.
#include <memory>

#include "platform/ads.h"
#include "platform/log.h"
#include "sdk/demo_network.h"
#include "sdk/demo_overlay.h"

namespace eng::ads {

namespace {

// Turned on by Initialize, by a full-screen load and by creating a banner, and never turned off
// here, so IsInitialized can be true without Initialize having been called.
bool& Started() {
  static bool started = false;
  return started;
}

// Calls an event slot of an ad that may be dropped by the handler itself: the ad is kept
// alive for the call and the slot is copied first.
template <class Ad, class Member, class... Args>
void Raise(const std::weak_ptr<Ad>& weak, Member slot, Args&&... args) {
  if (auto ad = weak.lock()) {
    auto fn = (*ad).*slot;
    if (fn) fn(std::forward<Args>(args)...);
  }
}

AdError InvalidId(const std::string& id) {
  return {sdk::demo::kErrorInvalidRequest,
          "Invalid request: ad unit id '" + id + "' is not of the form publisher/slot."};
}
AdError NoFill() { return {sdk::demo::kErrorNoFill, "No fill: the demo network had no advert for this request."}; }

std::string ResponseText(const std::string& format, const std::string& id, int creative) {
  return "{ \"network\": \"Tessera Demo Network\", \"format\": \"" + format + "\", \"adUnitId\": \"" + id +
         "\", \"creative\": " + std::to_string(creative) + " }";
}

// --- banner

class DemoBannerView : public BannerView, public std::enable_shared_from_this<DemoBannerView> {
 public:
  explicit DemoBannerView(std::string id) : id_(std::move(id)) {}

  void LoadAd() override {
    if (destroyed_) return;
    // Each load takes a new number, and its delayed result acts only while that number is the
    // latest. After two quick calls the first result carries 1 and finds requests_ at 2, so it
    // returns without raising an event.
    const int request = ++requests_;
    std::weak_ptr<DemoBannerView> weak = shared_from_this();
    const bool valid = sdk::demo::ValidAdUnitId(id_);
    // Decided at the call rather than after the delay, so fills follow the order of requests. The
    // short circuit keeps an invalid id from using up fill credit.
    const bool fills = valid && sdk::demo::NextLoadFills();
    sdk::demo::After(sdk::demo::Current().loadSeconds, [weak, request, valid, fills, id = id_] {
      auto self = weak.lock();
      if (!self || self->destroyed_ || request != self->requests_) return;  // replaced or gone
      if (!fills) {
        Raise(std::weak_ptr<BannerView>(self), &BannerView::OnBannerAdLoadFailed, valid ? NoFill() : InvalidId(id));
        return;
      }
      self->strip_->SetCreative(sdk::demo::NextCreative());
      self->strip_->SetVisible(self->shown_);
      Raise(std::weak_ptr<BannerView>(self), &BannerView::OnBannerAdLoaded);
      // shown_ is read again after the loaded handler, so a handler that hides the banner also
      // prevents the impression. A banner hidden during loading still gets its creative and the
      // loaded event.
      if (self->shown_) Raise(std::weak_ptr<BannerView>(self), &BannerView::OnAdImpressionRecorded);
    });
  }
  void Show() override {
    if (destroyed_) return;
    shown_ = true;
    strip_->SetVisible(true);
  }
  void Hide() override {
    if (destroyed_) return;
    shown_ = false;
    strip_->SetVisible(false);
  }
  void Destroy() override {
    // From here on LoadAd, Show, Hide and a pending load result return early instead of using the
    // null strip_.
    destroyed_ = true;
    strip_.reset();
  }
  // Kept out of the constructor because shared_from_this works only once a shared_ptr owns the
  // view. BannerView::Create calls it before handing the view out, since Show, Hide and a filled
  // load dereference strip_. The click handler holds the view weakly, so view and strip do not
  // keep each other alive.
  void WireClicks() {
    std::weak_ptr<BannerView> weak = shared_from_this();
    strip_ = std::make_unique<sdk::demo::BannerStrip>([weak] { Raise(weak, &BannerView::OnAdClicked); });
  }

 private:
  std::string id_;
  std::unique_ptr<sdk::demo::BannerStrip> strip_;
  int requests_ = 0;
  bool shown_ = true;  // a loaded banner shows unless hidden
  bool destroyed_ = false;
};

// --- full-screen formats

template <class Base>
class DemoFullScreen : public Base, public std::enable_shared_from_this<DemoFullScreen<Base>> {
 public:
  // response_ is built from id_ because id has been moved from; this relies on id_ being declared,
  // and so initialised, before response_.
  DemoFullScreen(std::string id, int creative, std::string format)
      : id_(std::move(id)), creative_(creative), response_(ResponseText(format, id_, creative)) {}

  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  // A destroyed ad raises no more events. One that is on screen stays there until the viewer
  // closes it, and a reward watched to the end is still granted.
  void Destroy() override { destroyed_ = true; }
  std::string ResponseInfo() const override { return response_; }

 protected:
  // Opens the overlay, or raises the failure the network reports.
  void Present(sdk::demo::FullScreenKind kind, std::function<void(const Reward&)> onReward) {
    if (destroyed_) return;
    auto self = std::static_pointer_cast<DemoFullScreen>(this->shared_from_this());
    // Used for all events except the reward. It holds the ad weakly, checks destroyed_ at the
    // moment of the event and copies the slot, so a handler may replace its own slot while
    // running.
    auto raise = [weak = std::weak_ptr<DemoFullScreen>(self)](auto slot, auto... args) {
      auto ad = weak.lock();
      if (!ad || ad->destroyed_) return;
      auto fn = (*ad).*slot;
      if (fn) fn(args...);
    };
    if (shown_) {
      sdk::demo::After(0, [raise] {
        raise(&FullScreenAd::OnAdFullScreenContentFailed,
              AdError{sdk::demo::kErrorAlreadyShown, "The ad has already been shown."});
      });
      return;
    }
    sdk::demo::FullScreenEvents events;
    events.opened = [raise] { raise(&FullScreenAd::OnAdFullScreenContentOpened); };
    events.impression = [raise] {
      raise(&FullScreenAd::OnAdImpressionRecorded);
      raise(&FullScreenAd::OnAdPaid, AdValue{12500, "EUR"});
    };
    events.clicked = [raise] { raise(&FullScreenAd::OnAdClicked); };
    // Goes straight to the callback, past the destroyed_ check in raise. An interstitial passes an
    // empty function, so its earned slot stays unset.
    if (onReward) events.earned = [onReward] { onReward(Reward{1.0, "Reward"}); };
    // The overlay keeps the ad alive while it is on screen, whoever dropped it meanwhile.
    events.closed = [self, raise] {
      self->showing_ = false;
      raise(&FullScreenAd::OnAdFullScreenContentClosed);
    };
    if (!sdk::demo::OpenFullScreen(kind, std::move(events))) {
      sdk::demo::After(0, [raise] {
        raise(&FullScreenAd::OnAdFullScreenContentFailed,
              AdError{sdk::demo::kErrorAnotherAdShowing, "Another full-screen ad is already showing."});
      });
      return;
    }
    // Set only once the overlay has accepted the ad, so one refused because another was showing
    // can be presented again later.
    shown_ = true;
    showing_ = true;
  }

 private:
  std::string id_;
  int creative_;
  std::string response_;
  bool shown_ = false;
  bool showing_ = false;
  bool destroyed_ = false;
};

class DemoInterstitial : public DemoFullScreen<InterstitialAd> {
 public:
  using DemoFullScreen::DemoFullScreen;
  void Show() override { Present(sdk::demo::FullScreenKind::Interstitial, {}); }
};

class DemoRewarded : public DemoFullScreen<RewardedAd> {
 public:
  using DemoFullScreen::DemoFullScreen;
  void Show(std::function<void(const Reward&)> onUserEarnedReward) override {
    // A reward callback is what makes the ad rewarded; without one nothing can be granted.
    Present(
        sdk::demo::FullScreenKind::Rewarded, onUserEarnedReward ? std::move(onUserEarnedReward) : [](const Reward&) {});
  }
};

// Ad is the interface the caller receives and Impl the demo class built for it. A given callback
// runs once, after the load delay, with either an ad and a null error or a null ad and an error.
template <class Ad, class Impl, class Callback>
void LoadFullScreen(const std::string& id, const char* format, Callback onLoaded) {
  Started() = true;
  const bool valid = sdk::demo::ValidAdUnitId(id);
  const bool fills = valid && sdk::demo::NextLoadFills();
  sdk::demo::After(sdk::demo::Current().loadSeconds, [id, format, valid, fills, onLoaded = std::move(onLoaded)] {
    // Without a callback no ad is built and no creative is taken, though the fill was already
    // drawn above.
    if (!onLoaded) return;
    if (!fills) {
      // A local of this lambda, so the pointer passed on is valid only during the callback.
      const AdError error = valid ? NoFill() : InvalidId(id);
      onLoaded(nullptr, &error);
      return;
    }
    std::shared_ptr<Ad> ad = std::make_shared<Impl>(id, sdk::demo::NextCreative(), format);
    onLoaded(std::move(ad), nullptr);
  });
}

}  // namespace

void Initialize(std::function<void()> onInitialized) {
  Started() = true;
  if (onInitialized) sdk::demo::After(0, std::move(onInitialized));
}

bool IsInitialized() { return Started(); }

// Size and position are ignored. The view asks for no advert until LoadAd is called.
std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize /*size*/, AdPosition /*position*/) {
  Started() = true;
  auto view = std::make_shared<DemoBannerView>(adUnitId);
  view->WireClicks();
  return view;
}

void InterstitialAd::Load(const std::string& adUnitId, LoadCallback onLoaded) {
  LoadFullScreen<InterstitialAd, DemoInterstitial>(adUnitId, "interstitial", std::move(onLoaded));
}

void RewardedAd::Load(const std::string& adUnitId, LoadCallback onLoaded) {
  LoadFullScreen<RewardedAd, DemoRewarded>(adUnitId, "rewarded", std::move(onLoaded));
}

Overlay ShowingOverlay() { return sdk::demo::ShowingFullScreen(); }
bool FinishOverlay() { return sdk::demo::FinishFullScreen(); }
bool CloseOverlay() { return sdk::demo::CloseFullScreen(); }
bool BannerOnScreen() { return sdk::demo::BannersOnScreen() > 0; }

}  // namespace eng::ads
