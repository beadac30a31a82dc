// The demo ad network as the ad code sees it: fill pattern, bad ad unit ids, one full-screen
// advert at a time, can-show after showing, the rewarded countdown.
#include "sdk/demo_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/headless/headless_game.h"
#include "platform/ads.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "sdk/demo_overlay.h"
#include "sdk/demo_reset.h"

namespace {

// Checks the demo ad network by loading and showing rewarded ads in a headless game. Each test
// that uses the game sets a short load time, a fill share and a countdown, loads through
// LoadRewarded, which runs frames until the answer is in, and most then show the ad and advance to
// moments before or after the countdown's end. The demo configuration is shared by the whole
// process, so the fixture resets it before the game is created and again after it is destroyed.
// The fill test needs no game and clears the configuration itself.
class DemoNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::SetQuiet(true);
    sdk::demo::ResetAll();
    game = std::make_unique<eng::headless::HeadlessGame>();
  }
  void TearDown() override {
    game.reset();
    sdk::demo::ResetAll();
  }

  // Loads a rewarded ad and runs until the network answers.
  std::shared_ptr<eng::ads::RewardedAd> LoadRewarded(const std::string& id, eng::ads::AdError* error = nullptr) {
    std::shared_ptr<eng::ads::RewardedAd> got;
    bool answered = false;
    // The callback writes to this function's locals, so the answer has to arrive before the
    // return; error stays untouched unless the answer carries one.
    eng::ads::RewardedAd::Load(id, [&](std::shared_ptr<eng::ads::RewardedAd> ad, const eng::ads::AdError* e) {
      answered = true;
      got = std::move(ad);
      if (e && error) *error = *e;
    });
    EXPECT_FALSE(answered);  // never inside the call
    // Runs slightly past the load time: with loadSeconds at 0.1 this is 0.15 seconds.
    game->Advance(sdk::demo::Current().loadSeconds + 0.05);
    EXPECT_TRUE(answered);
    return got;
  }

  std::unique_ptr<eng::headless::HeadlessGame> game;
};

TEST(DemoNetworkFill, PatternHasTheConfiguredShareAndIdsAreChecked) {
  struct Case {
    float fill;
    std::vector<bool> loads;
  };
  // Each NextLoadFills call takes the next place in the pattern, so order matters: at 0.25 the
  // first of four loads fills and the other three do not.
  for (const Case& c : {Case{1.0f, {true, true, true, true}}, Case{0.0f, {false, false, false, false}},
                        Case{0.5f, {true, false, true, false}}, Case{0.25f, {true, false, false, false}}}) {
    sdk::demo::SetConfig({1.0f, c.fill, 5.0f});
    std::vector<bool> got;
    for (size_t i = 0; i < c.loads.size(); ++i) got.push_back(sdk::demo::NextLoadFills());
    EXPECT_EQ(got, c.loads) << "fill " << c.fill;
  }
  sdk::demo::ClearConfig();
  EXPECT_TRUE(sdk::demo::ValidAdUnitId("demo-pub-1/123"));
  for (const char* bad : {"", "/1", "pub-1/", "pub-1/12a", "pub-1"}) EXPECT_FALSE(sdk::demo::ValidAdUnitId(bad)) << bad;
  EXPECT_TRUE(sdk::demo::ValidPlacementId("1000000000000001_2000000000000001"));
  for (const char* bad : {"", "1_2", "1000000000000001-2000000000000001", "100000000000000x_2000000000000001"})
    EXPECT_FALSE(sdk::demo::ValidPlacementId(bad)) << bad;
}

TEST_F(DemoNetworkTest, BadIdOrNoFillAnswersWithAnError) {
  // Every load would fill here, so only the malformed id can cause the error; the second half
  // turns this round, with a well-formed id and a fill of 0.
  sdk::demo::SetConfig({0.1f, 1.0f, 1.0f});
  eng::ads::AdError error;
  EXPECT_EQ(LoadRewarded("not an id", &error), nullptr);
  EXPECT_EQ(error.code, sdk::demo::kErrorInvalidRequest);
  sdk::demo::SetConfig({0.1f, 0.0f, 1.0f});
  EXPECT_EQ(LoadRewarded("pub-1/3", &error), nullptr);
  EXPECT_EQ(error.code, sdk::demo::kErrorNoFill);
}

TEST_F(DemoNetworkTest, RewardedCountdownEarnsOnlyAtItsEndAndOneAdvertShowsAtATime) {
  sdk::demo::SetConfig({0.1f, 1.0f, 2.0f});
  auto first = LoadRewarded("pub-1/3");
  auto second = LoadRewarded("pub-1/3");
  ASSERT_TRUE(first && second);
  std::vector<std::string> events;
  first->OnAdFullScreenContentOpened = [&] { events.push_back("opened"); };
  first->OnAdFullScreenContentClosed = [&] { events.push_back("closed"); };
  second->OnAdFullScreenContentFailed = [&](const eng::ads::AdError& e) {
    events.push_back("second failed " + std::to_string(e.code));
  };

  int rewards = 0;
  first->Show([&](const eng::ads::Reward& r) {
    EXPECT_EQ(r.amount, 1.0);
    ++rewards;
  });
  EXPECT_FALSE(first->CanShowAd());  // a shown ad cannot be shown again
  second->Show([&](const eng::ads::Reward&) { ++rewards; });
  EXPECT_TRUE(second->CanShowAd());  // refused, still unused
  // 1.5 of the 2 seconds have run, so about 0.5 is left; the further 0.7 below brings it to 2.2,
  // past the end.
  game->Advance(1.5);
  EXPECT_EQ(rewards, 0);
  EXPECT_GT(sdk::demo::CountdownLeft(), 0.0f);
  game->Advance(0.7);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Rewarded);  // stays until closed

  first->Destroy();  // dropped while on screen: it stays until closed and raises nothing more
  ASSERT_TRUE(game->Click("AdCloseButton"));
  game->Frame();
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::None);
  EXPECT_EQ(rewards, 1);
  // No "closed" entry follows, because first was destroyed before its close button was clicked.
  EXPECT_EQ(events,
            (std::vector<std::string>{"opened", "second failed " + std::to_string(sdk::demo::kErrorAnotherAdShowing)}));
}

}  // namespace

namespace {
// Counts the back presses the game itself sees.
class BackProbe : public eng::Component {
 public:
  // Must be set before the first frame, since OnFrame increments through it without a check.
  int* seen = nullptr;
  void OnFrame() override {
    if (eng::input::BackPressed()) ++*seen;
  }
};
}  // namespace

TEST_F(DemoNetworkTest, TheBackKeyClosesTheAdvertAndNeverReachesTheGameUnderIt) {
  sdk::demo::SetConfig({0.1f, 1.0f, 2.0f});
  int seen = 0;
  eng::CreateObject("Probe")->AddComponent<BackProbe>()->seen = &seen;
  auto ad = LoadRewarded("pub-1/3");
  ASSERT_TRUE(ad);
  int rewards = 0, closed = 0;
  ad->OnAdFullScreenContentClosed = [&] { ++closed; };
  ad->Show([&](const eng::ads::Reward&) { ++rewards; });
  game->Advance(0.5);
  ASSERT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Rewarded);

  game->Key("back");
  game->Advance(0.1);
  EXPECT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::None);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewards, 0);  // closed before the end of the countdown
  // Frames ran after the key press too, so the press that closed the advert was not handed on
  // late.
  EXPECT_EQ(seen, 0);

  game->Key("back");  // with no advert on screen the game has the key again
  game->Advance(0.1);
  // Shows that the probe does count, so the zero above came from the advert taking the key.
  EXPECT_EQ(seen, 1);
}
