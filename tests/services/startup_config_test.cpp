// The start-up scene against a loopback configuration server: what each answer turns into,
// and that the game moves on to the menu exactly once whatever the server does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/http.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "services/ad_manager.h"
#include "support.h"

namespace {

using test::LoopbackServer;

// Each row pairs an HTTP answer with what the ad manager must hold once the menu is up. The table
// test serves the answer from a LoopbackServer, points the settings at its address, loads the
// Startup scene and pumps frames until Menu is active. The later tests hold the answer back, leave
// the address out or name a local path instead. GameOptions() resets the demo SDKs and the menu
// build count, so it has to run before a scene is loaded. In rows without a configuration,
// frequency and bannerId are not compared.
struct ConfigCase {
  const char* name;
  int status;
  std::string body;
  bool canShowAd;
  bool hasConfiguration;
  int frequency;
  const char* bannerId;
};

// Takes bare JSON members without the outer braces, so a caller joins them with its own commas:
// "\"a\": 1" becomes {"android": {"a": 1}, "ios": {}}.
std::string Android(const std::string& members) { return "{\"android\": {" + members + "}, \"ios\": {}}"; }

// Ends without a comma, so a row that adds members has to start its own text with ", ".
const std::string kIds =
    "\"am_app_id\": \"pub-1~9\", \"am_banner\": \"pub-1/11\", \"am_interstitial\": \"pub-1/12\", "
    "\"am_rewarded\": \"pub-1/13\"";

class StartupConfigTable : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(StartupConfigTable, AnswerReadsAsConfiguredAndMovesOnOnce) {
  const ConfigCase& c = GetParam();
  // The third member of Answer keeps its default, so this answer is not held. The server is
  // declared before the game and therefore outlives it.
  LoopbackServer server({c.status, c.body});
  eng::log::SetQuiet(true);
  eng::headless::HeadlessGame game(test::GameOptions(test::SettingsWithConfigUrl(server.Url())));
  game.LoadScene("Startup");
  ASSERT_TRUE(test::PumpUntil(game, [] { return eng::scenes::ActiveName() == "Menu"; }));
  // The answer, not the 2 s timer, moved the game on.
  EXPECT_LT(eng::time::RealTime(), 1.5);
  // MenuBuilds() counts scene builds, so a second load would show as 2 below even though the
  // active scene would still be called Menu.
  game.Advance(3.0);  // past the timer: it must not load the menu again

  ASSERT_NE(services::AdManager::Instance, nullptr);
  const services::AdManager& m = *services::AdManager::Instance;
  EXPECT_EQ(m.CanShowAd, c.canShowAd);
  // Checked apart from CanShowAd because the two can differ: the CapitalOn row has a
  // configuration, yet ads stay off.
  EXPECT_EQ(m._adConfiguration.has_value(), c.hasConfiguration);
  if (m._adConfiguration) {
    EXPECT_EQ(m._adConfiguration->AdFrequencey(), c.frequency);
    EXPECT_EQ(m._adConfiguration->BannerID(), c.bannerId);
  }
  EXPECT_EQ(test::MenuBuilds(), 1);
  EXPECT_EQ(eng::scenes::ActiveName(), "Menu");
}

// The flag must be exactly "on": "On" or no flag leaves ads off while the rest is still read. A
// frequency counts as a number or as text, 2 and "2" both giving 2, and an empty or missing one
// gives 0. In IdEmptyGivesDefault the banner's value is two quote characters, which must read as
// an empty id. HttpError carries a good body, so it shows that the status alone rejects an answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, StartupConfigTable,
    ::testing::Values(
        ConfigCase{"On", 200, Android(kIds + ", \"ad_frequency\": 2, \"ads_show_flag\": \"on\""), true, true, 2,
                   "pub-1/11"},
        ConfigCase{"CapitalOn", 200, Android(kIds + ", \"ad_frequency\": 2, \"ads_show_flag\": \"On\""), false, true, 2,
                   "pub-1/11"},
        ConfigCase{"FlagMissing", 200, Android(kIds + ", \"ad_frequency\": 2"), false, true, 2, "pub-1/11"},
        ConfigCase{"FrequencyAsString", 200, Android(kIds + ", \"ad_frequency\": \"2\", \"ads_show_flag\": \"on\""),
                   true, true, 2, "pub-1/11"},
        ConfigCase{"FrequencyEmpty", 200, Android(kIds + ", \"ad_frequency\": \"\", \"ads_show_flag\": \"on\""), true,
                   true, 0, "pub-1/11"},
        ConfigCase{"FrequencyMissing", 200, Android(kIds + ", \"ads_show_flag\": \"on\""), true, true, 0, "pub-1/11"},
        ConfigCase{"IdEmptyGivesDefault", 200, Android("\"am_banner\": \"\\\"\\\"\", \"ads_show_flag\": \"on\""), true,
                   true, 0, ""},
        ConfigCase{"NoAndroidMember", 200, "{\"ios\": {\"ads_show_flag\": \"on\"}}", false, false, 0, ""},
        ConfigCase{"HttpError", 500, Android(kIds + ", \"ads_show_flag\": \"on\""), false, false, 0, ""},
        ConfigCase{"NotFound", 404, "", false, false, 0, ""},
        ConfigCase{"BodyNotJson", 200, "<html>ads_show_flag on</html>", false, false, 0, ""}),
    [](const ::testing::TestParamInfo<ConfigCase>& param) { return std::string(param.param.name); });

// Answers of any shape read as the defaults (or the rule's values) and never stop the game.
struct BadCase {
  const char* name;
  std::string body;
  bool canShowAd;
  // Compared only if a configuration exists. The test accepts either outcome, so for a rejected
  // answer this 0 may go unchecked.
  int frequency;
};

// Well-formed brackets, so only the depth is unusual: Nested(3) is "[[[]]]".
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class StartupBadAnswer : public ::testing::TestWithParam<BadCase> {};

TEST_P(StartupBadAnswer, ReadsAsDefaultsAndMovesOn) {
  const BadCase& c = GetParam();
  LoopbackServer server({200, c.body});
  eng::log::SetQuiet(true);
  eng::headless::HeadlessGame game(test::GameOptions(test::SettingsWithConfigUrl(server.Url())));
  game.LoadScene("Startup");
  // Waiting for the menu alone is not enough here: the 2 s timer could open it while a large body
  // is still arriving, and CanShowAd would be read too early.
  ASSERT_TRUE(
      test::PumpUntil(game, [] { return eng::scenes::ActiveName() == "Menu" && eng::http::PendingCount() == 0; }));
  game.Advance(3.0);
  ASSERT_NE(services::AdManager::Instance, nullptr);
  EXPECT_EQ(services::AdManager::Instance->CanShowAd, c.canShowAd);
  if (services::AdManager::Instance->_adConfiguration) {
    EXPECT_EQ(services::AdManager::Instance->_adConfiguration->AdFrequencey(), c.frequency);
  }
  EXPECT_EQ(test::MenuBuilds(), 1);
}

// The two size rows bracket the body limit: about 1 MiB (1 << 20 characters) is accepted, about 5
// MiB is not. A bad frequency costs only itself: 99999999999 does not fit a 32-bit int and gives
// 0, "2.5" gives 0 rather than 2, and ads stay on. Invalid UTF-8 in the banner rejects more than
// that member, since the flag beside it is "on" and ads must still be off.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StartupBadAnswer,
    ::testing::Values(
        BadCase{"HugeOverTheLimit",
                "{\"android\": {\"ads_show_flag\": \"on\", \"x\": \"" + std::string(5 << 20, 'a') + "\"}}", false, 0},
        BadCase{"LargeUnderTheLimit",
                "{\"pad\": " + std::string("[") + std::string(1 << 20, '1').insert(0, "\"") +
                    "\"], \"android\": {\"ads_show_flag\": \"on\"}}",
                true, 0},
        BadCase{"DeeplyNested", Nested(200000), false, 0},
        BadCase{"NestedInsideAndroid",
                "{\"android\": {\"ads_show_flag\": \"on\", \"ad_frequency\": " + Nested(100) + "}}", true, 0},
        BadCase{"AndroidIsArray", "{\"android\": [1, 2, 3]}", false, 0},
        BadCase{"AndroidIsString", "{\"android\": \"on\"}", false, 0},
        BadCase{"WrongTypes",
                "{\"android\": {\"ads_show_flag\": [\"on\"], \"ad_frequency\": {\"n\": 2}, \"am_banner\": null}}",
                false, 0},
        BadCase{"FlagTrue", "{\"android\": {\"ads_show_flag\": true}}", false, 0},
        BadCase{"FrequencyOverflow", "{\"android\": {\"ads_show_flag\": \"on\", \"ad_frequency\": 99999999999}}", true,
                0},
        BadCase{"FrequencyFraction", "{\"android\": {\"ads_show_flag\": \"on\", \"ad_frequency\": \"2.5\"}}", true, 0},
        BadCase{"InvalidUtf8", "{\"android\": {\"ads_show_flag\": \"on\", \"am_banner\": \"\xff\xfe\xc3\"}}", false, 0},
        BadCase{"TopLevelArray", "[{\"android\": {\"ads_show_flag\": \"on\"}}]", false, 0},
        BadCase{"Null", "null", false, 0}, BadCase{"Empty", "", false, 0}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

TEST(Startup, SilentServerLeavesOnTheTimerAndItsLateFailureChangesNothing) {
  // Silent until the timer has moved the game on, then a failure.
  LoopbackServer server({503, "", true});
  eng::log::SetQuiet(true);
  eng::headless::HeadlessGame game(test::GameOptions(test::SettingsWithConfigUrl(server.Url())));
  game.LoadScene("Startup");
  // 1.9 s is just short of the 2 s timer, and the further 0.3 s below brings the total to 2.2 s,
  // just past it.
  game.Advance(1.9);
  EXPECT_EQ(eng::scenes::ActiveName(), "Startup");
  game.Advance(0.3);
  EXPECT_EQ(eng::scenes::ActiveName(), "Menu");
  // Makes sure the request is waiting at the server, so what Release() lets out is a real late
  // failure.
  ASSERT_TRUE(test::PumpUntil(game, [&] { return server.Received(); }));
  server.Release();
  // No pending request means the 503 has come back; only then do the checks below say anything
  // about its effect.
  ASSERT_TRUE(test::PumpUntil(game, [] { return eng::http::PendingCount() == 0; }));
  game.Advance(0.5);
  EXPECT_FALSE(services::AdManager::Instance->CanShowAd);
  EXPECT_EQ(test::MenuBuilds(), 1);
  EXPECT_EQ(eng::scenes::ActiveName(), "Menu");
}

TEST(Startup, LateAnswerStillConfiguresAdsButNeverReloadsTheMenu) {
  LoopbackServer server({200, Android(kIds + ", \"ads_show_flag\": \"on\""), true});
  eng::log::SetQuiet(true);
  eng::headless::HeadlessGame game(test::GameOptions(test::SettingsWithConfigUrl(server.Url())));
  game.LoadScene("Startup");
  game.Advance(2.2);  // the timer's 2 s pass while the server holds its answer
  ASSERT_EQ(eng::scenes::ActiveName(), "Menu");
  // Ads are still off while the answer is held, so the change awaited below can only come from the
  // released answer.
  EXPECT_FALSE(services::AdManager::Instance->CanShowAd);
  server.Release();
  ASSERT_TRUE(test::PumpUntil(game, [] { return services::AdManager::Instance->CanShowAd; }));
  // Gives a menu reload set off by the late answer time to happen, so that the build count would
  // show it.
  game.Advance(0.5);
  EXPECT_EQ(test::MenuBuilds(), 1);
}

TEST(Startup, BundledConfigurationTurnsAdsOnOffline) {
  eng::log::SetQuiet(true);
  // No ad_config_url in the settings, so no server takes part; the values checked below have to
  // come from what ships with the game.
  eng::headless::HeadlessGame game(test::GameOptions("{}"));
  game.LoadScene("Startup");
  ASSERT_TRUE(test::PumpUntil(game, [] { return eng::scenes::ActiveName() == "Menu"; }));
  // Far below 2 s, which rules out the timer as what opened the menu.
  EXPECT_LT(eng::time::RealTime(), 0.5);
  ASSERT_TRUE(services::AdManager::Instance->CanShowAd);
  EXPECT_EQ(services::AdManager::Instance->_adConfiguration->AdFrequencey(), 2);
  // Survives the scene change, with the other services.
  for (const char* name :
       {"AdManager", "ServicesInit", "SocialLogin", "InAppReview", "ShareNativeManager", "WebRequestObject"})
    EXPECT_NE(eng::Find(name), nullptr) << name;
  // The counterpart to the loop above: this object must not be carried into the menu.
  EXPECT_EQ(eng::Find("Loading"), nullptr);
}

TEST(Startup, FirstRunCreatesTheInterstitialCount) {
  eng::log::SetQuiet(true);
  eng::headless::HeadlessGame game(test::GameOptions("{}"));
  // Shows that the key is absent beforehand, so finding it below proves that the start-up wrote
  // it.
  EXPECT_FALSE(eng::prefs::Engine().HasKey("interstitialAdcount"));
  game.LoadScene("Startup");
  EXPECT_TRUE(eng::prefs::Engine().HasKey("interstitialAdcount"));
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(eng::prefs::Engine().GetInt("interstitialAdcount", -1), 0);
}

}  // namespace

// A configuration address naming something that is not a plain file (a FIFO no one writes
// to, a device, a folder) fails at once, as a server that is down would: the start-up moves
// on with ads off and nothing waits on it.
TEST(Startup, ALocalConfigurationThatIsNotAPlainFileFailsWithoutBlocking) {
  // The process id keeps test runs side by side from sharing a FIFO, and a leftover of the same
  // name is removed first because mkfifo fails on an existing path.
  const std::string fifo = ::testing::TempDir() + "tessera-config-fifo-" + std::to_string(::getpid());
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& url : {fifo, "file://" + fifo, std::string("/dev/zero"), std::string("/tmp")}) {
    SCOPED_TRACE(url);
    eng::log::SetQuiet(true);
    eng::log::Capture log;
    // GameOptions() sets the menu count back to 0 in each round, which is why 1 is expected for
    // every address and not a running total.
    eng::headless::HeadlessGame game(test::GameOptions(test::SettingsWithConfigUrl(url)));
    game.LoadScene("Startup");
    ASSERT_TRUE(test::PumpUntil(game, [] { return eng::scenes::ActiveName() == "Menu"; }));
    EXPECT_LT(eng::time::RealTime(), 0.5) << "left on the failure, not on the timer";
    EXPECT_FALSE(services::AdManager::Instance->CanShowAd);
    EXPECT_EQ(test::MenuBuilds(), 1);
  }
  ::unlink(fifo.c_str());
}
