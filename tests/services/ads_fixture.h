#pragma once
// A headless game whose start-up scene reads a configuration file written by the test into its
// own data folder, with quick demo ads. The ad manager then lives on into the stand-in menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "sdk/demo_network.h"
#include "services/ad_manager.h"
#include "support.h"
#include "support/temp_dir.h"

namespace test {

inline constexpr float kLoadSeconds = 0.2f;
inline constexpr float kRewardedSeconds = 1.0f;

inline std::string AndroidConfig(const std::string& extra, const std::string& flag = "on") {
  return "{\"android\": {\"am_app_id\": \"pub-7~1\", \"am_banner\": \"pub-7/1\", \"am_interstitial\": \"pub-7/2\", "
         "\"am_rewarded\": \"pub-7/3\", \"ads_show_flag\": \"" +
         flag + "\"" + (extra.empty() ? std::string() : ", " + extra) + "}}";
}

class AdsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    game.reset();
    ownDirs_.clear();
  }

  // A data folder that outlives one game (restarts).
  std::string PersistentDataDir() {
    const auto& dir = ownDirs_.emplace_back(std::make_unique<test::TempDir>("tessera-ads"));
    EXPECT_TRUE(dir->Ok());
    return dir->str();
  }

  // Starts the game with `config` as the configuration answer and runs until the menu is up.
  void Start(const std::string& config, const std::string& dataDir = "",
             sdk::demo::Config demo = {kLoadSeconds, 1.0f, kRewardedSeconds}) {
    game.reset();
    eng::log::SetQuiet(true);
    game = std::make_unique<eng::headless::HeadlessGame>(GameOptions("{}", dataDir));
    sdk::demo::SetConfig(demo);
    const std::string path = (std::filesystem::path(game->DataDir()) / "ad_config.json").string();
    WriteFile(path, config);
    eng::Json settings = eng::Json::MakeObject();
    settings.Set("ad_config_url", path);
    eng::app::SetSettings(settings);
    game->LoadScene("Startup");
    ASSERT_TRUE(PumpUntil(*game, [] { return eng::scenes::ActiveName() == "Menu"; }));
  }

  services::AdManager& Ads() { return *services::AdManager::Instance; }
  void Settle() { game->Advance(kLoadSeconds + 0.1); }     // outstanding loads answer
  void Watch() { game->Advance(kRewardedSeconds + 0.2); }  // a rewarded countdown runs out
  int StoredCount() { return eng::prefs::Engine().GetInt("interstitialAdcount", -1); }

  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : eng::analytics::TakeRecent()) names.push_back(e.name);
    return names;
  }

  std::unique_ptr<eng::headless::HeadlessGame> game;

 private:
  std::vector<std::unique_ptr<test::TempDir>> ownDirs_;
};

}  // namespace test
