// The services as the games reach them: asked for before the start-up provides them is a
// programming error; once provided, a game with no start-up scene (no ad manager) shows nothing
// and is never offered a rewarded advert; a test's fakes put back what was provided before.
#include "services/provider.h"

#include <gtest/gtest.h>

#include <memory>

#include "backend/headless/headless_game.h"
#include "platform/ads.h"
#include "platform/log.h"
#include "platform/services.h"
#include "support/fake_services.h"

namespace {

class ProviderTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = eng::service::ProvidedNow(); }
  void TearDown() override { eng::service::Provide(saved_); }

 private:
  eng::service::Provided saved_;
};

#ifndef NDEBUG
TEST_F(ProviderTest, AServiceNeverProvidedIsCaughtInDebugBuilds) {
  eng::service::Provide({});
  EXPECT_DEATH(eng::service::Ads(), "never provided");
  EXPECT_DEATH(eng::service::Analytics(), "never provided");
  EXPECT_DEATH(eng::service::Review(), "never provided");
  EXPECT_DEATH(eng::service::Sharing(), "never provided");
}
#endif

TEST_F(ProviderTest, WithoutTheStartUpSceneNothingShowsAndNoRewardIsOffered) {
  eng::log::SetQuiet(true);
  auto game = std::make_unique<eng::headless::HeadlessGame>();
  services::ProvideServices();
  eng::service::AdService& ads = eng::service::Ads();
  EXPECT_FALSE(ads.RewardedReady());
  EXPECT_FALSE(ads.FullScreenShowing());
  ads.ShowBanner();
  ads.InterstitialOccasion();
  ads.ShowRewarded("x2");
  eng::service::Review().RequestReview();
  eng::service::Sharing().OpenRateGame();
  game->Advance(0.5);
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::None);
  EXPECT_FALSE(eng::ads::BannerOnScreen());
}

TEST_F(ProviderTest, FakesRecordAndPutBackWhatWasProvided) {
  services::ProvideServices();
  eng::service::AdService* real = &eng::service::Ads();
  {
    test::FakeServices fakes;
    fakes.rewardedReady = [] { return true; };
    EXPECT_TRUE(eng::service::Ads().RewardedReady());
    eng::service::Ads().ShowRewarded("saveme");
    eng::service::Analytics().RegisterEventBet("Timed", 1);
    EXPECT_EQ(fakes.calls.rewarded, std::vector<std::string>{"saveme"});
    EXPECT_EQ(fakes.calls.events, std::vector<std::string>{"Timed"});
  }
  EXPECT_EQ(&eng::service::Ads(), real);
}

}  // namespace
