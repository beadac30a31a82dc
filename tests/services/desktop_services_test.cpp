// Analytics, sharing, the store and privacy pages, review, permissions and messaging on the
// desktop, and the automation the adverts and analytics add.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads_fixture.h"
#include "backend/headless/headless_backend.h"
#include "engine/automation_queue.h"
#include "platform/analytics.h"
#include "platform/automation.h"
#include "platform/review.h"
#include "platform/share.h"
#include "sdk/desktop_analytics.h"
#include "sdk/desktop_messaging.h"
#include "services/analytics_management.h"
#include "services/automation.h"
#include "services/in_app_review.h"
#include "services/share_native_manager.h"

namespace {

namespace fs = std::filesystem;
using test::AdsTest;
using test::AndroidConfig;

// Runs each test in the headless game of AdsTest and puts back the one piece of shared state that
// a test here replaces for itself, the clipboard handler.
class DesktopServicesTest : public AdsTest {
 protected:
  void TearDown() override {
    // The handler is registered outside the game object, and the share test's handler writes to a
    // vector on that test's stack. It is removed before the next test can share anything.
    eng::share::SetClipboardHandler({});
    AdsTest::TearDown();
  }
  // Compares only the eight-byte PNG signature. Searching backwards from position 0 can match only
  // at the very start, so shorter or different content gives false, and the picture itself is
  // never decoded.
  bool IsPng(const std::string& path) { return test::ReadFile(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0; }
};

TEST_F(DesktopServicesTest, EventsAreAppendedAsJsonLinesAndAWriteFailureIsSwallowed) {
  Start(AndroidConfig(""));
  // Empties the in-memory list only. The file still holds what the start-up wrote, which is why
  // the lines are counted from the end below.
  eng::analytics::TakeRecent();
  const std::string file = eng::analytics::EventFilePath();
  EXPECT_EQ(fs::path(file).parent_path(), fs::path(game->DataDir()));
  services::AnalyticsManagement::RegisterEventBet("Gametypeeasy", 1);
  services::AnalyticsManagement::RegisterEvent("GameComplete");

  std::vector<eng::Json> lines;
  std::string text = test::ReadFile(file);
  // A line counts only once its newline is written. For "{}\n{}\n" the breaks are at 2 and 5, at
  // moves 0, 3, 6, and the search from 6 ends the loop with two lines.
  for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
    auto line = eng::Json::Parse(text.substr(at, nl - at));
    ASSERT_TRUE(line && line->IsObject()) << text.substr(at, nl - at);
    lines.push_back(*line);
  }
  ASSERT_GE(lines.size(), 3u);  // the login event of the start-up, then ours
  // Ours are the last two however many events the start-up wrote: with three lines this is index
  // 1.
  const eng::Json& bet = lines[lines.size() - 2];
  EXPECT_EQ(bet.Get("name")->AsString(), "Gametypeeasy");
  // RegisterEventBet uses the event name a second time, as the key of its single parameter.
  EXPECT_EQ(bet.Get("params")->Get("Gametypeeasy")->AsInt(), 1);
  // The time differs on every run, so only its length is compared: 24 characters, with
  // milliseconds and the closing Z.
  EXPECT_EQ(bet.Get("time")->AsString().size(), std::string("2026-01-01T00:00:00.000Z").size());
  EXPECT_EQ(lines.back().Get("name")->AsString(), "GameComplete");
  // An event without a value still carries params, as an empty object, so a reader can rely on the
  // key.
  EXPECT_EQ(lines.back().Get("params")->Dump(), "{}");

  // The sink cannot write (its file is a folder now): the game goes on, the event is kept.
  fs::remove(file);
  // A folder under the same name makes opening the file for writing fail, without depending on
  // file permissions.
  fs::create_directory(file);
  eng::analytics::TakeRecent();
  services::AnalyticsManagement::RegisterEventBet("Bomb", 1);
  const auto recent = eng::analytics::TakeRecent();
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0].name, "Bomb");
  EXPECT_TRUE(fs::is_directory(file));
}

// The start-up scene that starts analytics is left after two seconds at most; the second
// look at the dependencies still comes five seconds on and is the only report.
TEST_F(DesktopServicesTest, MissingAnalyticsDependenciesStillCollectAndAreReportedAfterTheStartUpSceneIsGone) {
  // Start is not used here, because it creates the game and runs the start-up scene in one go,
  // while the dependency status has to be in place between those two steps.
  eng::log::SetQuiet(true);
  game = std::make_unique<eng::headless::HeadlessGame>(test::GameOptions("{}"));
  sdk::desktop::SetDependencyStatus(eng::analytics::DependencyStatus::UnavailableMissing);
  // Switched off first, so that finding collection enabled later proves the start-up turned it on.
  eng::analytics::SetAnalyticsCollectionEnabled(false);
  eng::log::Capture log;
  game->LoadScene("Startup");
  ASSERT_TRUE(test::PumpUntil(*game, [] { return eng::scenes::ActiveName() == "Menu"; }));
  EXPECT_TRUE(eng::analytics::CollectionEnabled());  // whatever the status
  // Counted from the moment the menu is up: still silent after 4 seconds, reported by 4 + 3 = 7.
  game->Advance(4.0);
  EXPECT_FALSE(log.Contains("UnavailableMissing"));
  game->Advance(3.0);
  EXPECT_TRUE(log.Contains("UnavailableMissing"));
}

TEST_F(DesktopServicesTest, DumpShowsTheAdvertsAndTheEventsSinceTheLastDumpAndScriptFinishesTheAdvert) {
  Start(AndroidConfig(""));
  services::InstallAutomation();
  Settle();
  game->Dump();  // start counting events from here
  services::AnalyticsManagement::RegisterEventBet("Easy", 1);

  eng::Json dump = game->Dump();
  const eng::Json& ads = *dump.Get("ads");
  EXPECT_TRUE(ads.Get("canShowAd")->AsBool());
  EXPECT_EQ(ads.Get("interstitialAdcount")->AsInt(), 0);
  EXPECT_TRUE(ads.Get("interstitialLoaded")->AsBool());
  EXPECT_TRUE(ads.Get("rewardedLoaded")->AsBool());
  EXPECT_FALSE(ads.Get("bannerVisible")->AsBool());
  // With no advert on screen the key is still there and holds null.
  EXPECT_TRUE(ads.Get("overlay")->IsNull());
  EXPECT_EQ(dump.Get("analytics")->Dump(), R"([{"name":"Easy","params":{"Easy":1}}])");
  // A dump takes the events it prints, so a second one straight after has an empty list.
  EXPECT_EQ(game->Dump().Get("analytics")->Dump(), "[]");

  const eng::automation::CommandFn* ad = eng::automation::FindCommand("ad");
  ASSERT_NE(ad, nullptr);
  // A command answers with an empty string when it worked and with a message when it did not. Here
  // there is nothing to finish yet.
  EXPECT_EQ((*ad)({"finish"}), "no advert on screen");
  EXPECT_EQ((*ad)({}), "usage: ad finish | ad close");

  int revives = 0;
  services::AdManager::SetRewardGrant("saveme", [&] { ++revives; });
  Ads().RewardedAdsShowAd("saveme");
  Ads().ShowBanner();
  // Advances 0.3 seconds: enough for the banner's 0.2 second load, but short of the 1 second
  // countdown, so the rewarded advert is still on screen for the dump.
  Settle();
  // The ads reference above points into the value replaced here, so from now on the section is
  // looked up afresh.
  dump = game->Dump();
  EXPECT_EQ(dump.Get("ads")->Get("overlay")->AsString(), "rewarded");
  EXPECT_FALSE(dump.Get("ads")->Get("rewardedLoaded")->AsBool());
  EXPECT_TRUE(dump.Get("ads")->Get("bannerVisible")->AsBool());
  EXPECT_EQ((*ad)({"finish"}), "");
  game->Frame();
  EXPECT_EQ(revives, 1);
  // This dump was taken before the advert finished, so the reward event may only appear in the
  // next one.
  EXPECT_EQ(dump.Get("analytics")->Dump().find("savemereward"), std::string::npos);
  EXPECT_NE(game->Dump().Get("analytics")->Dump().find("savemereward"), std::string::npos);

  Settle();
  Ads().RewardedAdsShowAd("saveme");
  EXPECT_EQ((*ad)({"close"}), "");
  // Runs past the full countdown, so a grant still pending from the closed advert would show up in
  // the count.
  game->Advance(test::kRewardedSeconds + 0.2);
  EXPECT_EQ(revives, 1);
  // The grant captures a local by reference and is stored outside this test, so it is cleared
  // before that local goes away.
  services::AdManager::SetRewardGrant("saveme", {});
}

TEST_F(DesktopServicesTest, ShareCapturesTheScreenOnceAndHandsTheInvitationToTheClipboard) {
  Start(AndroidConfig(""));
  std::vector<std::string> clipboard;
  eng::share::SetClipboardHandler([&](const std::string& text) { clipboard.push_back(text); });
  eng::log::Capture log;
  services::ShareNativeManager& share = *services::ShareNativeManager::Instance;
  const std::string path = (fs::path(eng::app::CachePath()) / "CaptureScreen.png").string();

  share.ShareNative(false);
  share.ShareNative(true);  // a second tap while the first is being prepared
  game->Advance(0.2);
  // Two calls, one share: the second was dropped while the first was in progress, not queued.
  ASSERT_EQ(eng::share::Shared().size(), 1u);
  const eng::share::NativeShare& sent = eng::share::Shared()[0];
  const std::string invitation =
      "Join with me and play Tessera at here https://play.google.com/store/apps/details?id=org.tessera.puzzle";
  EXPECT_EQ(sent.text, invitation);
  EXPECT_EQ(sent.subject, "Tessera");
  EXPECT_EQ(sent.files, std::vector<std::string>{path});
  EXPECT_TRUE(sent.target.empty());
  EXPECT_TRUE(IsPng(path));
  EXPECT_EQ(clipboard, std::vector<std::string>{invitation});
  EXPECT_TRUE(log.Contains("IECaptureScreen filePath:" + path));
  EXPECT_TRUE(log.Contains("[Share] Tessera: " + invitation));
  // The flag has to be down again, or the next share would be dropped like the second tap.
  EXPECT_FALSE(share._isProcessingShareNative);

  // The next share writes a new picture and its own texts; an unknown target opens the chooser.
  test::WriteFile(path, "old");
  share.ShareNative("", "Beat my score", "My game", "com.example.chat", false);
  game->Advance(0.2);
  ASSERT_EQ(eng::share::Shared().size(), 2u);
  // The placeholder text "old" has no PNG signature, so this passes only if the picture was
  // written again.
  EXPECT_TRUE(IsPng(path));
  EXPECT_EQ(eng::share::Shared()[1].text, "Beat my score");
  EXPECT_EQ(eng::share::Shared()[1].subject, "My game");
  EXPECT_TRUE(eng::share::Shared()[1].target.empty());
}

TEST_F(DesktopServicesTest, StoreAndPrivacyPagesOpenOnlyConfiguredWebAddresses) {
  struct Case {
    const char* settings;
    // Addresses in the order of the calls below, store page first, then privacy page.
    std::vector<std::string> opened;
  };
  // A store base that is absent or not a string falls back to the default page, while a string
  // that is no usable web address opens nothing at all. The privacy page has no default, so absent
  // or empty also opens nothing.
  const Case cases[] = {
      {"{}", {"https://play.google.com/store/apps/details?id=org.tessera.puzzle"}},
      {R"j({"store_page_base": "https://store.example/app", "privacy_url": "https://tessera.example/privacy"})j",
       {"https://store.example/app?id=org.tessera.puzzle", "https://tessera.example/privacy"}},
      {R"j({"store_page_base": "javascript:alert(1)", "privacy_url": "file:///etc/passwd"})j", {}},
      {R"j({"store_page_base": "https://", "privacy_url": "https://a.example/x\" --flag"})j", {}},
      {R"j({"store_page_base": 7, "privacy_url": ""})j",
       {"https://play.google.com/store/apps/details?id=org.tessera.puzzle"}},
  };
  for (const Case& c : cases) {
    // Opened addresses are recorded by the game's backend, so each case gets a new game and an
    // empty record.
    Start(AndroidConfig(""));
    auto settings = eng::Json::Parse(c.settings);
    ASSERT_TRUE(settings);
    // Replaces the settings Start made, including the ad configuration path, which the start-up
    // has already read by now.
    eng::app::SetSettings(*settings);
    services::ShareNativeManager::Instance->OpenRateGame();
    services::ShareNativeManager::Instance->PolicyGame();
    EXPECT_EQ(game->Backend().OpenedUrls(), c.opened) << c.settings;
  }
}

TEST_F(DesktopServicesTest, ReviewRequestsRunTheirOwnRoutinesAfterASecond) {
  Start(AndroidConfig(""));
  // The prompt count is not tied to this game, so the test compares against its value at the
  // start.
  const int before = eng::review::PromptsLaunched();
  services::InAppReview::instance->RequestReview();
  services::InAppReview::instance->RequestReview();
  game->Advance(0.9);
  EXPECT_EQ(eng::review::PromptsLaunched(), before);
  // 0.9 + 0.3 = 1.2 seconds, past the one second wait. Both requests prompt, so the second neither
  // replaces nor cancels the first.
  game->Advance(0.3);
  EXPECT_EQ(eng::review::PromptsLaunched(), before + 2);
  EXPECT_FALSE(services::InAppReview::instance->playReviewInfo.has_value());
}

TEST_F(DesktopServicesTest, NotificationPermissionIsAskedUntilGrantedAndMessagesAreLogged) {
  // Both runs use this folder, which is how the second one finds the permission already granted.
  const std::string dir = PersistentDataDir();
  {
    // Set up before Start to catch the start-up's own lines, and closed with this block so that
    // the second run is judged on a capture of its own.
    eng::log::Capture log;
    Start(AndroidConfig(""), dir);
    game->Advance(0.2);
    EXPECT_TRUE(log.Contains("android.permission.POST_NOTIFICATIONS PermissionCallbacks_PermissionGranted"));
    EXPECT_FALSE(log.Contains("permission granted!!"));
    EXPECT_TRUE(log.Contains("Analytics and messaging services started."));
    EXPECT_TRUE(log.Contains("[Social] App event"));
    sdk::desktop::DeliverMessage({"tessera-news", "m1", {}});
    EXPECT_TRUE(log.Contains("Received a new message from: tessera-news"));
    bool login = false;
    for (const auto& e : eng::analytics::TakeRecent()) login = login || e.name == eng::analytics::kEventLogin;
    EXPECT_TRUE(login);
  }
  eng::log::Capture log;
  Start(AndroidConfig(""), dir);
  game->Advance(0.2);
  // The stored grant is noticed without asking, so the callback line of the first run must not
  // appear again.
  EXPECT_TRUE(log.Contains("permission granted!!"));
  EXPECT_FALSE(log.Contains("PermissionCallbacks_PermissionGranted"));
}

}  // namespace
