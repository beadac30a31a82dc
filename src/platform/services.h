#pragma once
// What the games ask of the services: adverts, analytics, the store-review prompt, sharing and
// the store and privacy pages. The one way any screen, panel or popup reaches them: the
// program's start-up (app::Boot) provides each interface once, for the whole run, and the code
// that uses one asks for it with Ads(), Analytics(), Review() or Sharing(). A service that was
// never provided is a programming error, caught by an assertion in debug builds; whether the
// thing behind it is there now (an ad manager only exists after the start-up scene) is the
// provider's business, not the caller's. Tests provide fakes (tests/support/fake_services.h).
// Main thread only.
#include <cassert>
#include <cstdint>
#include <functional>
#include <string>

namespace eng::service {

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // One interstitial occasion: whether an advert shows is the ad manager's frequency rule.
  virtual void InterstitialOccasion() = 0;
  // A rewarded advert for `rewardType` ("saveme", "x2", "hint", "task"); it ends in one grant or
  // one miss of that type (SetRewardGrant / SetRewardMissed).
  virtual void ShowRewarded(const std::string& rewardType) = 0;
  // A rewarded advert is held and can show now.
  virtual bool RewardedReady() const = 0;
  // An interstitial or rewarded advert was asked to show and has neither closed nor failed.
  virtual bool FullScreenShowing() const = 0;
  // The part of the game that owns a reward type registers what it grants, and what happens
  // when its advert ends without the reward. Unregistered: nothing.
  virtual void SetRewardGrant(const std::string& rewardType, std::function<void()> grant) = 0;
  virtual void SetRewardMissed(const std::string& rewardType, std::function<void()> missed) = 0;
  // The ads wrapper's rewarded video. With none ready it shows nothing, never calls
  // `completion` and answers false; true means the completion (true: reward earned) will come.
  virtual bool WrapperRewardedVideo(std::function<void(bool completed)> completion) = 0;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // One event named `name` with one integer parameter of the same name.
  virtual void RegisterEventBet(const std::string& name, int64_t value) = 0;
  // An event without parameters.
  virtual void RegisterEvent(const std::string& name) = 0;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual void RequestReview() = 0;  // the store decides whether a prompt shows
};

class ShareService {
 public:
  virtual ~ShareService() = default;
  virtual void ShareNative(bool withScreenshot) = 0;
  virtual void OpenRateGame() = 0;  // the game's store page
  virtual void PolicyGame() = 0;    // the privacy page
};

// What was provided; each pointer outlives every use (the provider keeps its objects for the
// run, a test's fakes for the test).
struct Provided {
  AdService* ads = nullptr;
  AnalyticsService* analytics = nullptr;
  ReviewService* review = nullptr;
  ShareService* sharing = nullptr;
};

inline Provided& ProvidedNow() {
  static Provided provided;
  return provided;
}

// Provides all four at once (a null pointer takes one back: tests ending).
inline void Provide(const Provided& services) { ProvidedNow() = services; }

inline AdService& Ads() {
  assert(ProvidedNow().ads && "the adverts service was never provided");
  return *ProvidedNow().ads;
}
inline AnalyticsService& Analytics() {
  assert(ProvidedNow().analytics && "the analytics service was never provided");
  return *ProvidedNow().analytics;
}
inline ReviewService& Review() {
  assert(ProvidedNow().review && "the review service was never provided");
  return *ProvidedNow().review;
}
inline ShareService& Sharing() {
  assert(ProvidedNow().sharing && "the share service was never provided");
  return *ProvidedNow().sharing;
}

}  // namespace eng::service
