// The second ad network's interface served by the demo network.
#include <memory>

#include "platform/second_network.h"
#include "sdk/demo_network.h"
#include "sdk/demo_overlay.h"

namespace eng::second_ads {

namespace {

bool& Started() {
  static bool started = false;
  return started;
}

std::string NoFillText() { return "No fill"; }
std::string InvalidText(const std::string& id) { return "Invalid placement id: " + id; }

// Registration: events reach the ad's owner only while the registered object lives.
struct Registration {
  bool registered = false;
  ObjRef owner;
  bool Live() const { return !registered || static_cast<bool>(owner); }
};

// Holds the ad through the call and copies the handler first, so a handler may drop the last
// outside reference or replace itself. Nothing is raised when the ad or its registered owner is
// gone, or when the slot is empty.
template <class Ad, class Member, class... Args>
void Raise(const std::weak_ptr<Ad>& weak, Member slot, Args&&... args) {
  auto ad = weak.lock();
  if (!ad || !ad->registration.Live()) return;
  auto fn = (*ad).*slot;
  if (fn) fn(std::forward<Args>(args)...);
}

class DemoAdView : public AdView, public std::enable_shared_from_this<DemoAdView> {
 public:
  explicit DemoAdView(std::string id) : id_(std::move(id)) {}
  Registration registration;

  void Register(SceneObject* owner) override {
    registration.registered = true;
    registration.owner = owner;
  }
  // Answers after the configured delay, and only the newest request counts: if a second LoadAd
  // follows before the first answers, requests_ is 2 and the callback holding 1 returns silently.
  // The captured pointer is weak, so a pending load does not keep the ad alive.
  void LoadAd() override {
    if (disposed_) return;
    const int request = ++requests_;
    const bool valid = sdk::demo::ValidPlacementId(id_);
    // An invalid id short-circuits, so it does not call NextLoadFills and leaves the fill pattern
    // to valid loads.
    const bool fills = valid && sdk::demo::NextLoadFills();
    std::weak_ptr<DemoAdView> weak = shared_from_this();
    sdk::demo::After(sdk::demo::Current().loadSeconds, [weak, request, valid, fills, id = id_] {
      auto self = weak.lock();
      if (!self || self->disposed_ || request != self->requests_) return;
      if (!fills) {
        Raise(weak, &DemoAdView::OnError, valid ? NoFillText() : InvalidText(id));
        return;
      }
      self->strip_->SetCreative(sdk::demo::NextCreative());
      // Applies a Show that came before the load finished.
      self->strip_->SetVisible(self->shown_);
      Raise(weak, &DemoAdView::OnLoad);
    });
  }
  void Show(AdPosition) override {
    if (disposed_) return;
    shown_ = true;
    strip_->SetVisible(true);
    if (strip_->OnScreen()) Raise(std::weak_ptr<DemoAdView>(shared_from_this()), &DemoAdView::OnImpression);
  }
  void Dispose() override {
    disposed_ = true;
    // Destroying the strip also removes its scene object. Later calls must test disposed_ first,
    // since strip_ is now null.
    strip_.reset();
  }
  // Must run once a shared_ptr holds the ad, since shared_from_this fails inside the constructor,
  // and before LoadAd or Show, which rely on strip_. The click callback is weak because the ad
  // owns the strip, and a strong pointer would form a cycle.
  void Wire() {
    std::weak_ptr<DemoAdView> weak = shared_from_this();
    strip_ = std::make_unique<sdk::demo::BannerStrip>([weak] { Raise(weak, &DemoAdView::OnClick); });
  }

 private:
  std::string id_;
  std::unique_ptr<sdk::demo::BannerStrip> strip_;
  int requests_ = 0;
  bool shown_ = false;
  bool disposed_ = false;
};

// Interstitial and rewarded video share everything but the reward events.
template <class Base, bool kRewarded>
class DemoFullScreen : public Base, public std::enable_shared_from_this<DemoFullScreen<Base, kRewarded>> {
 public:
  explicit DemoFullScreen(std::string id) : id_(std::move(id)) {}
  Registration registration;

  void Register(SceneObject* owner) override {
    registration.registered = true;
    registration.owner = owner;
  }
  void LoadAd() override {
    // A load is refused while the advert is on screen; otherwise it discards an ad already loaded,
    // so IsLoaded is false until the new answer.
    if (disposed_ || showing_) return;
    loaded_ = false;
    const int request = ++requests_;
    const bool valid = sdk::demo::ValidPlacementId(id_);
    const bool fills = valid && sdk::demo::NextLoadFills();
    std::weak_ptr<DemoFullScreen> weak = this->shared_from_this();
    sdk::demo::After(sdk::demo::Current().loadSeconds, [weak, request, valid, fills, id = id_] {
      auto self = weak.lock();
      if (!self || self->disposed_ || request != self->requests_) return;
      if (!fills) {
        Raise(weak, &DemoFullScreen::OnError, valid ? NoFillText() : InvalidText(id));
        return;
      }
      self->loaded_ = true;
      Raise(weak, &DemoFullScreen::OnLoad);
    });
  }
  bool IsLoaded() const override { return loaded_ && !disposed_; }
  bool Show() override {
    if (!IsLoaded()) return false;
    std::weak_ptr<DemoFullScreen> weak = this->shared_from_this();
    // Shared by the earned and closed callbacks, so closing can tell whether the reward came.
    auto earned = std::make_shared<bool>(false);
    sdk::demo::FullScreenEvents events;
    events.impression = [weak] { Raise(weak, &DemoFullScreen::OnImpression); };
    events.clicked = [weak] { Raise(weak, &DemoFullScreen::OnClick); };
    // Compiled for rewarded ads only, so the interstitial base need not declare the reward events.
    if constexpr (kRewarded) {
      events.earned = [weak, earned] {
        *earned = true;
        Raise(weak, &DemoFullScreen::OnServerRewardConfirmed);
      };
    }
    // The overlay keeps the ad alive while it is on screen.
    events.closed = [keep = this->shared_from_this(), weak, earned] {
      keep->showing_ = false;
      if constexpr (kRewarded) {
        if (!*earned) Raise(weak, &DemoFullScreen::OnServerRewardFailed);
      }
      Raise(weak, &DemoFullScreen::OnDidClose);
    };
    const auto kind = kRewarded ? sdk::demo::FullScreenKind::Rewarded : sdk::demo::FullScreenKind::Interstitial;
    // When another advert is up, this one stays loaded and Show can be tried again.
    if (!sdk::demo::OpenFullScreen(kind, std::move(events))) return false;
    loaded_ = false;
    showing_ = true;
    return true;
  }
  // Blocks further loads and shows, but does not take down an advert already on screen.
  void Dispose() override {
    disposed_ = true;
    loaded_ = false;
  }

 private:
  std::string id_;
  int requests_ = 0;
  bool loaded_ = false;
  bool showing_ = false;
  bool disposed_ = false;
};

}  // namespace

void Initialize() { Started() = true; }
bool IsInitialized() { return Started(); }

std::shared_ptr<AdView> AdView::Create(const std::string& placementId, int /*heightPoints*/) {
  auto view = std::make_shared<DemoAdView>(placementId);
  view->Wire();
  return view;
}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(const std::string& placementId) {
  return std::make_shared<DemoFullScreen<InterstitialAd, false>>(placementId);
}

std::shared_ptr<RewardedVideoAd> RewardedVideoAd::Create(const std::string& placementId) {
  return std::make_shared<DemoFullScreen<RewardedVideoAd, true>>(placementId);
}

}  // namespace eng::second_ads
