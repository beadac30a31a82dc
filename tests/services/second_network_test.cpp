// The second ad network's manager and the ads facade on the demo network.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/ads_wrapper.h"
#include "sdk/consent_dialog.h"
#include "services/ad_controller.h"
#include "services/secondary_ads_manager.h"
#include "services/service_settings.h"

namespace {

using test::AdsTest;
using test::AndroidConfig;

// Adds the second network's manager to a game already started by AdsTest, next to the first ad
// manager, and reads its stored counter.
class SecondNetworkTest : public AdsTest {
 protected:
  // The component lives in the current game. After another Start the old reference must not be
  // used, and the manager has to be added again.
  services::SecondaryAdsManager& AddSecondary() {
    return *eng::CreateObject("SecondaryAdsManager")
                ->AddComponent<services::SecondaryAdsManager>(services::SecondNetwork());
  }
  // The default of -1 tells a counter never stored from a stored 0.
  int StoredCounter() { return eng::prefs::Engine().GetInt("interadcounter", -1); }
};

TEST_F(SecondNetworkTest, EveryThirdInterstitialRequestShowsAndTheStoredCountCarriesOn) {
  const std::string dir = PersistentDataDir();
  Start(AndroidConfig(""), dir);
  services::SecondaryAdsManager* second = &AddSecondary();
  Settle();
  ASSERT_TRUE(second->isLoaded);
  EXPECT_TRUE(eng::ads::BannerOnScreen());  // shown as soon as it arrived

  second->ShowInterstitial();
  second->ShowInterstitial();
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::None);
  EXPECT_EQ(StoredCounter(), 2);
  second->ShowInterstitial();
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Interstitial);
  EXPECT_EQ(second->interadcounter, 0);
  // The two values part here: this run counts on from 0, while the next one reads 3 from the
  // preferences.
  EXPECT_EQ(StoredCounter(), 3);  // reset in memory only

  // Closing disposes the shown advert; the next one loads and is not touched by that.
  ASSERT_TRUE(eng::ads::CloseOverlay());
  Settle();
  ASSERT_TRUE(second->interstitialAd && second->interstitialAd->IsLoaded());
  EXPECT_TRUE(second->isLoaded);

  // Start destroys the previous game, so second is stale until the next line assigns it again.
  Start(AndroidConfig(""), dir);
  second = &AddSecondary();
  Settle();
  EXPECT_EQ(second->interadcounter, 3);
  second->ShowInterstitial();  // a stored 3 makes the first request of the run show
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Interstitial);
}

TEST_F(SecondNetworkTest, RequestsThatFindNothingLoadedLogAndLoadAndTheBannerComesBack) {
  // A fill rate of 0 makes every demo load come back empty.
  Start(AndroidConfig(""), "", {test::kLoadSeconds, 0.0f, test::kRewardedSeconds});
  eng::log::Capture log;
  services::SecondaryAdsManager& second = AddSecondary();
  Settle();
  EXPECT_FALSE(second.isLoaded);
  EXPECT_TRUE(log.Contains("Banner failed to load with error: No fill"));
  EXPECT_TRUE(log.Contains("RewardedVideo ad failed to load with error: No fill"));

  second.ShowRewardedVideo();
  EXPECT_TRUE(log.Contains("Ad not loaded. Click load to request an ad."));
  // Three requests, because the first two may only count and the third is the one that looks for a
  // loaded advert.
  for (int i = 0; i < 3; ++i) second.ShowInterstitial();
  EXPECT_TRUE(log.Contains("Interstitial Ad not loaded!"));
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::None);

  sdk::demo::SetConfig({test::kLoadSeconds, 1.0f, test::kRewardedSeconds});
  second.HideBanner();
  // No separate show call is needed: a banner loaded after hiding appears as soon as it arrives.
  second.LoadBanner();
  Settle();
  EXPECT_TRUE(log.Contains("Banner loaded."));
  EXPECT_TRUE(eng::ads::BannerOnScreen());
  second.HideBanner();
  EXPECT_FALSE(eng::ads::BannerOnScreen());
}

TEST_F(SecondNetworkTest, ConsentDialogOnlyWhileUnansweredAndTheWrapperRewardsOnlyAWatchedVideo) {
  const std::string dir = PersistentDataDir();
  Start(AndroidConfig(""), dir);
  eng::log::Capture log;
  eng::CreateObject("AdController")->AddComponent<services::AdController>();
  game->Frame();
  EXPECT_TRUE(log.Contains("GDPR status : False"));
  ASSERT_TRUE(sdk::demo::ConsentDialogOpen());
  ASSERT_TRUE(game->Click("ConsentDeclineButton"));
  game->Frame();
  EXPECT_FALSE(sdk::demo::ConsentDialogOpen());
  // Declining is an answer too. Consent counts as set although it is not personalised, and that
  // keeps the dialog away in the second run.
  EXPECT_TRUE(eng::ads_wrapper::ConsentWasSet());
  EXPECT_FALSE(eng::ads_wrapper::ConsentPersonalised());

  // The wrapper's rewarded video: nothing ready yet means no video and no callback.
  std::vector<bool> outcomes;
  // This request only gets a load going, which is what makes the video available after Settle.
  eng::ads_wrapper::ShowRewardedVideo([&](bool earned) { outcomes.push_back(earned); });
  Settle();
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::None);
  ASSERT_TRUE(eng::ads_wrapper::IsRewardedVideoAvailable());
  eng::ads_wrapper::ShowRewardedVideo([&](bool earned) { outcomes.push_back(earned); });
  // Closed before the countdown ends, so this request reports false.
  ASSERT_TRUE(eng::ads::CloseOverlay());
  game->Frame();
  Settle();
  eng::ads_wrapper::ShowRewardedVideo([&](bool earned) { outcomes.push_back(earned); });
  ASSERT_TRUE(eng::ads::FinishOverlay());
  game->Advance(0.1);
  // Three requests leave two outcomes: none for the one with nothing ready, false for the closed
  // video, true for the finished one.
  EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));

  Start(AndroidConfig(""), dir);
  // The same capture spans both runs, so the first run's lines are dropped before the controller
  // logs the status again.
  log.Clear();
  eng::CreateObject("AdController")->AddComponent<services::AdController>();
  game->Frame();
  EXPECT_TRUE(log.Contains("GDPR status : True"));
  EXPECT_FALSE(sdk::demo::ConsentDialogOpen());
}

// The wrapper's video cannot show while another advert is on screen: nothing is shown and
// nothing called back, and the wrapper still has a video for the next request.
TEST_F(SecondNetworkTest, WrapperVideoThatCouldNotShowIsStillThereForTheNextRequest) {
  Start(AndroidConfig(""));
  // Called directly, since this test adds no AdController and so has no consent step.
  eng::ads_wrapper::Initialize();
  Settle();
  ASSERT_TRUE(eng::ads_wrapper::IsRewardedVideoAvailable());
  // The first manager's advert takes the screen, so the wrapper has a loaded video but nowhere to
  // show it.
  Ads().RewardedAdsShowAd("saveme");
  ASSERT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Rewarded);

  int calls = 0;
  eng::ads_wrapper::ShowRewardedVideo([&](bool) { ++calls; });
  ASSERT_TRUE(eng::ads::CloseOverlay());
  // Leaves time after the close for a postponed video to appear. None does: the refused request is
  // forgotten, not queued.
  Settle();
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::None);
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(eng::ads_wrapper::IsRewardedVideoAvailable());
  eng::ads_wrapper::ShowRewardedVideo([&](bool) { ++calls; });
  // The refusal left the wrapper usable, and with the screen free the new request shows at once.
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Rewarded);
}

}  // namespace
