#pragma once
// The services as a test provides them: every call is recorded, nothing is shown. Made in a
// fixture's SetUp (it provides itself at once) and destroyed in its TearDown, which puts back
// what was provided before. Answers: no rewarded advert is ready, no full-screen advert shows
// and the ads wrapper has no video, unless the test says otherwise.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace test {

class FakeServices final : public eng::service::AdService,
                           public eng::service::AnalyticsService,
                           public eng::service::ReviewService,
                           public eng::service::ShareService {
 public:
  struct Calls {
    int interstitials = 0;
    int bannerShows = 0;
    int bannerHides = 0;
    int reviews = 0;
    int shares = 0;
    int ratePages = 0;
    int policyPages = 0;
    std::vector<std::string> events;    // analytics events, in order
    std::vector<std::string> rewarded;  // reward types of the rewarded adverts asked for
  };

  FakeServices() : previous_(eng::service::ProvidedNow()) { eng::service::Provide({this, this, this, this}); }
  ~FakeServices() override { eng::service::Provide(previous_); }
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;

  Calls calls;
  std::function<bool()> rewardedReady = [] { return false; };
  bool fullScreenShowing = false;
  // Runs after a rewarded advert is recorded (a test grants or misses the reward there).
  std::function<void(const std::string& rewardType)> onRewarded;
  // The ads wrapper's video: unset means none is ready.
  std::function<bool(std::function<void(bool)>)> wrapperVideo;
  std::map<std::string, std::function<void()>> grants, misses;  // as the game registered them

  void ShowBanner() override { ++calls.bannerShows; }
  void HideBanner() override { ++calls.bannerHides; }
  void InterstitialOccasion() override { ++calls.interstitials; }
  void ShowRewarded(const std::string& rewardType) override {
    calls.rewarded.push_back(rewardType);
    if (onRewarded) onRewarded(rewardType);
  }
  bool RewardedReady() const override { return rewardedReady(); }
  bool FullScreenShowing() const override { return fullScreenShowing; }
  void SetRewardGrant(const std::string& rewardType, std::function<void()> grant) override {
    grants[rewardType] = std::move(grant);
  }
  void SetRewardMissed(const std::string& rewardType, std::function<void()> missed) override {
    misses[rewardType] = std::move(missed);
  }
  bool WrapperRewardedVideo(std::function<void(bool completed)> completion) override {
    return wrapperVideo && wrapperVideo(std::move(completion));
  }

  void RegisterEventBet(const std::string& name, int64_t) override { calls.events.push_back(name); }
  void RegisterEvent(const std::string& name) override { calls.events.push_back(name); }
  void RequestReview() override { ++calls.reviews; }
  void ShareNative(bool) override { ++calls.shares; }
  void OpenRateGame() override { ++calls.ratePages; }
  void PolicyGame() override { ++calls.policyPages; }

 private:
  eng::service::Provided previous_;
};

}  // namespace test
