// The ad manager on the demo network: the interstitial frequency and its stored count, rewarded
// grants bound to their own call, and the banner reload guard.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "sdk/demo_network.h"

namespace {

using test::AdsTest;
using test::AndroidConfig;

class AdManagerTest : public AdsTest {
 protected:
  void TearDown() override {
    for (const char* type : {"saveme", "x2"}) services::AdManager::SetRewardGrant(type, {});
    AdsTest::TearDown();
  }
};

TEST_F(AdManagerTest, FrequencyTwoCountsTwiceShowsOnTheThirdAndCloseResetsTheCount) {
  Start(AndroidConfig("\"ad_frequency\": 2"));
  Settle();
  ASSERT_TRUE(Ads()._interstitialAd && Ads()._interstitialAd->CanShowAd());

  Ads().InterstitialAdsShowAd();
  EXPECT_EQ(StoredCount(), 1);
  Ads().InterstitialAdsShowAd();
  EXPECT_EQ(StoredCount(), 2);
  game->Frame();
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::None);

  Ads().InterstitialAdsShowAd();
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Interstitial);
  EXPECT_EQ(StoredCount(), 2);  // showing does not count

  ASSERT_TRUE(eng::ads::CloseOverlay());
  game->Frame();
  EXPECT_EQ(Ads().interstitialAdcount, 0);
  EXPECT_EQ(StoredCount(), 0);
  Settle();  // the next interstitial is loaded at once
  EXPECT_TRUE(Ads()._interstitialAd && Ads()._interstitialAd->CanShowAd());
}

TEST_F(AdManagerTest, CountSurvivesARestart) {
  const std::string dir = PersistentDataDir();
  Start(AndroidConfig("\"ad_frequency\": 3"), dir);
  for (int i = 0; i < 3; ++i) Ads().InterstitialAdsShowAd();
  EXPECT_EQ(StoredCount(), 3);

  Start(AndroidConfig("\"ad_frequency\": 3"), dir);
  EXPECT_EQ(Ads().interstitialAdcount, 3);
  Settle();
  Ads().InterstitialAdsShowAd();  // the first occasion after the restart shows
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Interstitial);
}

TEST_F(AdManagerTest, OccasionWithoutALoadedInterstitialStartsALoadAndKeepsTheCount) {
  Start(AndroidConfig("\"ad_frequency\": 1"), "", {test::kLoadSeconds, 0.0f, test::kRewardedSeconds});
  Settle();  // nothing fills: the start-up loads come back empty
  ASSERT_FALSE(Ads()._interstitialAd);

  Ads().InterstitialAdsShowAd();
  EXPECT_EQ(StoredCount(), 1);
  sdk::demo::SetConfig({test::kLoadSeconds, 1.0f, test::kRewardedSeconds});
  Ads().InterstitialAdsShowAd();  // at the frequency, nothing loaded: a load starts
  game->Frame();
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::None);
  EXPECT_EQ(StoredCount(), 1);
  Settle();
  ASSERT_TRUE(Ads()._interstitialAd && Ads()._interstitialAd->CanShowAd());

  Ads().InterstitialAdsShowAd();  // the next occasion finds it
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Interstitial);
}

TEST_F(AdManagerTest, AdsOffDoNothingButHideTheBanner) {
  Start(AndroidConfig("\"ad_frequency\": 0", "On"));
  ASSERT_FALSE(Ads().CanShowAd);
  Settle();
  Ads().InterstitialAdsShowAd();
  Ads().RewardedAdsShowAd("saveme");
  Ads().ShowBanner();
  Settle();
  EXPECT_EQ(StoredCount(), 0);
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::None);
  EXPECT_FALSE(Ads()._bannerView);
  EXPECT_FALSE(Ads()._rewardedAd);
  Ads().HideBanner();  // harmless with no banner
}

TEST_F(AdManagerTest, ReviveIsGrantedOnlyWhenTheAdvertIsWatchedToTheEnd) {
  Start(AndroidConfig(""));
  int revives = 0;
  bool eventBeforeGrant = false;
  services::AdManager::SetRewardGrant("saveme", [&] {
    ++revives;
    eventBeforeGrant = test::ReadFile(eng::analytics::EventFilePath()).find("savemereward") != std::string::npos;
  });
  Settle();
  EventNames();
  eng::log::Capture log;

  Ads().RewardedAdsShowAd("saveme");
  ASSERT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Rewarded);
  game->Advance(test::kRewardedSeconds / 2);
  ASSERT_TRUE(eng::ads::CloseOverlay());  // closed before the countdown ran out
  Watch();
  EXPECT_EQ(revives, 0);
  EXPECT_TRUE(EventNames().empty());
  EXPECT_FALSE(log.Contains("granted a reward"));
  EXPECT_TRUE(log.Contains("Rewarded ad full screen content closed."));

  Settle();  // the closed advert was replaced
  ASSERT_TRUE(Ads().RewardedReady());
  Ads().RewardedAdsShowAd("saveme");
  Watch();  // the countdown runs out by itself
  EXPECT_EQ(revives, 1);
  EXPECT_FALSE(eventBeforeGrant);  // grant first, then the event
  EXPECT_EQ(EventNames(), std::vector<std::string>{"savemereward"});
  EXPECT_TRUE(log.Contains("Rewarded ad granted a reward: 1 Reward"));
  ASSERT_TRUE(eng::ads::CloseOverlay());
  game->Frame();
  EXPECT_EQ(revives, 1);
}

TEST_F(AdManagerTest, EachRewardedCallGrantsItsOwnType) {
  Start(AndroidConfig(""));
  std::vector<std::string> grants;
  services::AdManager::SetRewardGrant("saveme", [&] { grants.push_back("saveme"); });
  services::AdManager::SetRewardGrant("x2", [&] { grants.push_back("x2"); });
  Settle();
  EventNames();
  eng::log::Capture log;

  Ads().RewardedAdsShowAd("saveme");
  ASSERT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Rewarded);
  // Asked again while the first advert plays: not ready, a load starts, nothing is granted.
  Ads().RewardedAdsShowAd("x2");
  EXPECT_TRUE(log.Contains("Rewarded ad is not ready yet."));
  Settle();
  ASSERT_TRUE(eng::ads::FinishOverlay());
  game->Frame();
  EXPECT_EQ(grants, std::vector<std::string>{"saveme"});

  Settle();
  ASSERT_TRUE(Ads().RewardedReady());
  Ads().RewardedAdsShowAd("x2");
  ASSERT_TRUE(eng::ads::FinishOverlay());
  game->Frame();
  Ads().RewardedAdsShowAd("hint");  // not in the block game: shown, rewarded, only logged
  Settle();
  Ads().RewardedAdsShowAd("other");
  ASSERT_TRUE(eng::ads::FinishOverlay());
  game->Frame();
  EXPECT_EQ(grants, (std::vector<std::string>{"saveme", "x2"}));
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"savemereward", "x2reward"}));
}

TEST_F(AdManagerTest, FailedBannerLoadRecreatesTheViewOnceUntilALoadSucceeds) {
  Start(AndroidConfig(""));
  sdk::demo::SetConfig({test::kLoadSeconds, 0.0f, test::kRewardedSeconds});
  Ads().ShowBanner();
  const auto first = Ads()._bannerView;
  Settle();
  const auto second = Ads()._bannerView;
  EXPECT_NE(second, first);  // a fresh view, not yet loaded
  EXPECT_EQ(Ads()._amBannerLoadCount, 1);

  Ads().ShowBanner();
  Settle();
  EXPECT_EQ(Ads()._bannerView, second);  // a second failure keeps it
  EXPECT_FALSE(eng::ads::BannerOnScreen());

  sdk::demo::SetConfig({test::kLoadSeconds, 1.0f, test::kRewardedSeconds});
  Ads().ShowBanner();
  Settle();
  EXPECT_EQ(Ads()._amBannerLoadCount, 0);
  EXPECT_TRUE(eng::ads::BannerOnScreen());
  Ads().HideBanner();
  EXPECT_FALSE(eng::ads::BannerOnScreen());

  sdk::demo::SetConfig({test::kLoadSeconds, 0.0f, test::kRewardedSeconds});
  Ads().ShowBanner();
  Settle();
  EXPECT_NE(Ads()._bannerView, second);  // the guard was reset by the success
}

}  // namespace
