// The program's wiring of the services into the block game: the real scenes, the services
// installed as main() installs them, and the demo ad network answering quickly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/boot.h"
#include "app/desktop_clipboard.h"
#include "backend/headless/headless_backend.h"
#include "backend/headless/headless_game.h"
#include "block/cells.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block_ui/save_me.h"
#include "block_ui/ui_hooks.h"
#include "effects/music_manager.h"
#include "effects/sound_manager.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "platform/services.h"
#include "sdk/demo_network.h"
#include "sdk/demo_reset.h"
#include "services/ad_manager.h"
#include "support/tip_key.h"

namespace {

constexpr float kLoad = 0.2f;
constexpr float kCountdown = 1.0f;

class ServiceHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::SetQuiet(true);
    sdk::demo::ResetAll();
    game = std::make_unique<eng::headless::HeadlessGame>();
    sdk::demo::SetConfig({kLoad, 1.0f, kCountdown});
    app::Boot();
    eng::prefs::Typed().SetInt(block::Data::KEY_HELP, block::Data::HELP_DONE);  // no tutorial layout
    eng::prefs::Typed().Flush();
  }
  void TearDown() override {
    game.reset();
    block_ui::UiHooksInstance().Reset();
    for (const char* type : {"saveme", "x2"}) eng::service::Ads().SetRewardGrant(type, {});
    eng::service::Ads().SetRewardMissed("saveme", {});
  }

  // Start-up, the menu, then the classic game with its board built and adverts loaded.
  void StartClassic() { StartMode("button88"); }
  void StartMode(const std::string& modeButton) {
    game->LoadScene("Startup");
    game->Advance(0.5);
    ASSERT_EQ(eng::scenes::ActiveName(), "Menu");
    game->Advance(2.0);  // the menu's entrance
    ASSERT_TRUE(game->Click(modeButton));
    for (int i = 0; i < 600 && !(block::Cells::instance && block::Cells::instance->Built() &&
                                 block::Manager::instance && block::Manager::instance->Loaded());
         ++i)
      game->Frame();
    ASSERT_EQ(eng::scenes::ActiveName(), "Game");
    ASSERT_TRUE(block::Cells::instance && block::Cells::instance->Built());
    game->Advance(1.0);
    ASSERT_TRUE(services::AdManager::Instance && services::AdManager::Instance->RewardedReady());
  }

  int Occupied() {
    int n = 0;
    for (int i = 0; i < block::Data::MATRIX_N; ++i)
      for (int j = 0; j < block::Data::MATRIX_N; ++j) n += block::Cells::instance->IsActiveCell(i, j) ? 1 : 0;
    return n;
  }
  void FillBoard() {
    for (int i = 0; i < block::Data::MATRIX_N; ++i)
      for (int j = 0; j < block::Data::MATRIX_N; ++j) block::Cells::instance->SetActiveCell(true, 0, 1, i, j);
  }
  bool HasEvent(const std::vector<eng::analytics::RecordedEvent>& events, const std::string& name) {
    for (const auto& e : events)
      if (e.name == name) return true;
    return false;
  }

  std::unique_ptr<eng::headless::HeadlessGame> game;
};

TEST_F(ServiceHooksTest, ReviveOfferGoesThroughTheAdManagerAndRevivesOnlyOnAWatchedAdvert) {
  StartClassic();
  EXPECT_TRUE(HasEvent(eng::analytics::TakeRecent(), "Classic8x8"));
  EXPECT_TRUE(eng::ads::BannerOnScreen());  // the game's first frame showed the banner
  FillBoard();
  const int full = Occupied();
  ASSERT_EQ(full, block::Data::MATRIX_N * block::Data::MATRIX_N);

  block_ui::SaveMe::instance->Show();
  game->Advance(0.5);
  ASSERT_TRUE(game->Click("ButtonOK"));
  ASSERT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Rewarded);
  game->Advance(kCountdown + 0.2);  // watched to the end
  EXPECT_TRUE(HasEvent(eng::analytics::TakeRecent(), "savemereward"));
  ASSERT_TRUE(eng::ads::CloseOverlay());
  game->Advance(2.0);  // the 5 x 5 square clears with its wave
  EXPECT_EQ(Occupied(), full - 25);
}

// A revive advert closed before its reward leads on as declining does: the no-moves caption,
// then the game-over panel, never a dead board. The caption waits for the offer to be gone.
TEST_F(ServiceHooksTest, AReviveAdvertClosedEarlyEndsTheGameInEveryMode) {
  const struct {
    const char* button;
    bool escape;  // closed with the back key instead of its close control
  } cases[] = {
      {"button88", false}, {"button88", true}, {"button1010", false}, {"buttonRotate", false}, {"buttonBomb", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.escape ? " escape" : " close control"));
    game.reset();
    sdk::demo::ResetAll();
    game = std::make_unique<eng::headless::HeadlessGame>();
    sdk::demo::SetConfig({kLoad, 1.0f, kCountdown + 2.0f});
    app::Boot();
    eng::prefs::Typed().SetInt(block::Data::KEY_HELP, block::Data::HELP_DONE);
    eng::prefs::Typed().SetBool(test::TipKey(rules::Mode::Timed), true);
    eng::prefs::Typed().SetBool(test::TipKey(rules::Mode::Bomb), true);
    eng::prefs::Typed().Flush();
    StartMode(c.button);
    block::Manager::instance->SetScore(12);
    FillBoard();
    block::Manager::instance->CheckAbilitiContinue();
    game->Advance(0.5);
    ASSERT_TRUE(block_ui::SaveMe::instance->IsOpen());
    ASSERT_TRUE(game->Click("ButtonOK"));
    ASSERT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Rewarded);
    game->Advance(0.1);
    if (c.escape) {
      game->Key("back");
    } else {
      ASSERT_TRUE(game->Click("AdCloseButton"));
    }
    ASSERT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::None);
    const float clockAtClose = block::Hooks().clockSecondsLeft();
    bool overlapped = false;
    for (int f = 0; f < 4 * 60; ++f) {
      game->Frame();
      const eng::SceneObject* caption = eng::Find("SpriteEnd");
      overlapped |= caption && caption->ActiveInHierarchy() && block_ui::SaveMe::instance->IsOpen();
    }
    EXPECT_FALSE(overlapped) << "the no-moves caption was drawn over the offer";
    eng::Json panels = game->Dump()["panels"];
    EXPECT_TRUE(panels["gameOver"].AsBool());
    EXPECT_FALSE(panels["saveMe"].AsBool());
    EXPECT_TRUE(block::Data::isGameOver);
    EXPECT_FLOAT_EQ(block::Hooks().clockSecondsLeft(), clockAtClose) << "the clock stays stopped after the game";
  }
}

// A full-screen advert takes the audio: the music pauses under it, effects are not heard, and
// both come back when it closes. The revive music that the offer starts waits for the advert
// too, and music the game paused meanwhile stays paused.
TEST_F(ServiceHooksTest, FullScreenAdvertsSilenceTheGameUntilTheyClose) {
  StartClassic();
  auto& backend = game->Backend();
  auto playing = [&] {
    int n = 0;
    for (const auto& [id, ch] : backend.Channels()) n += ch.paused ? 0 : 1;
    return n;
  };
  auto moves = [&] {
    int n = 0;
    for (const auto& snd : backend.Sounds()) n += snd.path.find("/move.") != std::string::npos;
    return n;
  };
  ASSERT_GE(playing(), 1) << "the background music plays";

  services::AdManager::Instance->interstitialAdcount = 99;  // this occasion shows one
  eng::service::Ads().InterstitialOccasion();
  ASSERT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Interstitial);
  game->Frame();
  EXPECT_EQ(playing(), 0);
  const int before = moves();
  effects::SoundManager::PlaySound("move", 0.8f);
  EXPECT_EQ(moves(), before) << "an effect under the advert is not played";
  ASSERT_TRUE(eng::ads::CloseOverlay());
  game->Frame();
  EXPECT_GE(playing(), 1);
  effects::SoundManager::PlaySound("move", 0.8f);
  EXPECT_EQ(moves(), before + 1);

  // The revive offer under a rewarded advert: its music starts only once the advert is gone.
  FillBoard();
  block::Manager::instance->SetScore(3);
  block::Manager::instance->CheckAbilitiContinue();
  game->Advance(0.5);
  ASSERT_TRUE(game->Click("ButtonOK"));
  ASSERT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Rewarded);
  game->Advance(0.5);
  EXPECT_EQ(playing(), 0);
  effects::PauseBackgroundMusic();  // the game pauses its music under the advert
  ASSERT_TRUE(eng::ads::FinishOverlay());
  game->Frame();
  EXPECT_EQ(playing(), 0) << "music the game paused stays paused";
  effects::PlayBackgroundMusic(1.0f);
  EXPECT_GE(playing(), 1);
}

TEST_F(ServiceHooksTest, DoubleScoreAndInterstitialOccasionsReachTheAdManager) {
  StartClassic();
  block::Manager::instance->score = 150;
  block::Manager::instance->bestScore = 200;
  eng::service::Ads().ShowRewarded("x2");
  ASSERT_TRUE(eng::ads::FinishOverlay());
  game->Frame();
  EXPECT_EQ(block::Manager::instance->score, 300);
  EXPECT_EQ(block::Manager::instance->bestScore, 300);

  // The bundled configuration skips two occasions between interstitials.
  const int before = services::AdManager::Instance->interstitialAdcount;
  eng::service::Ads().InterstitialOccasion();
  EXPECT_EQ(services::AdManager::Instance->interstitialAdcount, before + 1);
  EXPECT_EQ(eng::prefs::Engine().GetInt("interstitialAdcount", -1), before + 1);
}

}  // namespace

#if __has_include(<SDL.h>)
#include <SDL.h>

#include "platform/share.h"

namespace {

TEST(DesktopClipboard, ShareTextReachesTheWindowClipboardWhenThereIsAWindowSystem) {
  eng::log::SetQuiet(true);
  services::InstallDesktopClipboard();
  eng::share::NativeShare headless;
  headless.SetSubject("Tessera").SetText("no window yet").Share();  // no video: only logged

  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  eng::share::NativeShare share;
  share.SetSubject("Tessera").SetText("Join with me and play Tessera").Share();
  char* text = SDL_GetClipboardText();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "Join with me and play Tessera");
  SDL_free(text);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  eng::share::SetClipboardHandler({});
}

}  // namespace
#endif
