// The game scene's screens with the whole block game on the headless backend: the back key by
// open panel, the pause panel, the tip, the revive offer, game over with its review counter
// and double score, and the new-best panel.
#include "block_ui/game_screens.h"

#include <string>
#include <vector>

#include "block/block.h"
#include "block/block_automation.h"
#include "block/cells.h"
#include "block/clock/time_count.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block_ui/game_over.h"
#include "block_ui/high_score.h"
#include "block_ui/save_me.h"
#include "block_ui/screens_fixture.h"
#include "effects/music_manager.h"
#include "effects/shake.h"
#include "platform/camera.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "platform/skeleton.h"
#include "rules/draws.h"
#include "support/tip_key.h"

namespace screens_test {
namespace {

class GameScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UseWholeGame();
  }

  // A fresh install past the tutorial, playing `mode`; the mode tips count as seen unless
  // `tipsSeen` is false.
  void Begin(rules::Mode mode, bool tipsSeen = true, const std::string& dataDir = "") {
    StartGame(dataDir);
    SetTutorialDone();
    if (tipsSeen) {
      eng::prefs::Typed().SetBool(test::TipKey(rules::Mode::Timed), true);
      eng::prefs::Typed().SetBool(test::TipKey(rules::Mode::Bomb), true);
      eng::prefs::Typed().SetBool(test::TipKey(rules::Mode::Hard), true);
    }
    PlayMode(mode);
  }

  // Every cell taken: no tray piece fits anywhere.
  static void FillBoard() {
    for (int i = 0; i < block::Data::MATRIX_N; ++i)
      for (int j = 0; j < block::Data::MATRIX_N; ++j) block::Cells::instance->SetActiveCell(true, 0, 1, i, j);
  }

  static int EmptyCells() {
    int n = 0;
    for (int i = 0; i < block::Data::MATRIX_N; ++i)
      for (int j = 0; j < block::Data::MATRIX_N; ++j) n += block::Cells::instance->IsActiveCell(i, j) ? 0 : 1;
    return n;
  }

  // Ends the game with `points` more on the score, as a blocked tray without a rewarded
  // advert does, and waits until the game-over panel has opened (2.5 s + 0.5 s).
  void EndGame(int points) {
    block::Manager::instance->SetScore(points);
    block::Manager::instance->SetTxtEnd(true, true);
    block::Manager::instance->GameOverFunction();
    game->Advance(3.05);
  }

  bool Panel(const std::string& name) {
    const eng::Json d = game->Dump();
    const eng::Json* panels = d.Get("panels");
    const eng::Json* p = panels ? panels->Get(name) : nullptr;
    return p && p->AsBool();
  }

  eng::Json DumpField(const std::string& field, const std::string& key) {
    const eng::Json d = game->Dump();
    const eng::Json* f = d.Get(field);
    const eng::Json* v = f ? f->Get(key) : nullptr;
    return v ? *v : eng::Json();
  }
};

// One game walks through every panel the back key closes, in the order a player meets them.
TEST_F(GameScreensTest, BackKeyActsOnTheOpenPanel) {
  Begin(rules::Mode::Timed, /*tipsSeen=*/false);
  services->wrapperVideo = [](std::function<void(bool)>) { return false; };
  services->rewardedReady = [] { return true; };

  // The first timed game opens its tip; it is stored as seen at once and the clock waits.
  EXPECT_TRUE(Panel("tip"));
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_TIP);
  EXPECT_TRUE(DumpField("prefs", test::TipKey(rules::Mode::Timed)).AsBool());
  ASSERT_FALSE(log.clockPauses.empty());
  EXPECT_TRUE(log.clockPauses.back());
  game->Key("back");
  game->Advance(0.5);
  EXPECT_FALSE(Panel("tip"));
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);
  EXPECT_FALSE(log.clockPauses.back());

  // Nothing open: the back key is the settings button.
  game->Key("back");
  EXPECT_TRUE(Panel("settings"));
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_PAUSE);
  EXPECT_TRUE(block::Data::isPauseGame);
  EXPECT_EQ(services->calls.interstitials, 1);
  game->Key("back");
  game->Advance(0.5);
  EXPECT_FALSE(Panel("settings"));
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);
  EXPECT_FALSE(block::Data::isPauseGame);

  // A blocked tray with an advert ready offers the revive; the back key declines it.
  block::Manager::instance->SetScore(30);  // a new best on a fresh install
  FillBoard();
  block::Manager::instance->CheckAbilitiContinue();
  game->Advance(0.5);
  EXPECT_TRUE(Panel("saveMe"));
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_SAVE_ME);
  EXPECT_EQ(MusicStarts("music_revive"), 1);
  game->Key("back");
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);
  EXPECT_FALSE(RevivePlaying());
  game->Advance(3.05);
  EXPECT_FALSE(Panel("saveMe"));
  EXPECT_TRUE(Panel("gameOver"));
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_GAME_OVER);
  EXPECT_EQ(services->calls.interstitials, 2);

  // The new best follows 2.5 s after the game-over panel, with its sound.
  game->Advance(2.35);
  EXPECT_FALSE(Panel("highScore"));
  game->Advance(0.2);
  EXPECT_TRUE(Panel("highScore"));
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_HIGH_SCORE);
  EXPECT_EQ(SoundCount("newbest"), 1);
  const auto* ring = block_ui::HighScore::instance->decoration->GetComponent<eng::SkeletonPlayer>();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->CurrentAnimation(), "animation");
  EXPECT_FALSE(ring->Looping());
  // Its parts grow in 2 s, then the best counts up to 30 in 1 s.
  game->Advance(1.9);
  EXPECT_EQ(block_ui::HighScore::instance->Best(), 0);
  game->Advance(1.2);
  EXPECT_EQ(block_ui::HighScore::instance->Best(), 30);
  game->Key("back");
  game->Advance(0.5);
  EXPECT_FALSE(Panel("highScore"));
  EXPECT_TRUE(Panel("gameOver"));
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_GAME_OVER);
  EXPECT_EQ(services->calls.interstitials, 3);  // closing the new best is an occasion

  // On the game-over panel the back key replays.
  game->Key("back");
  game->Advance(0.5);
  EXPECT_FALSE(Panel("gameOver"));
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);
  EXPECT_FALSE(block::Data::isGameOver);
  EXPECT_TRUE(DumpField("gameOver", "x2Visible").AsBool());
  ASSERT_FALSE(log.clockStarts.empty());
  EXPECT_FLOAT_EQ(log.clockStarts.back(), 120.0f);
}

// The HUD counts to each new score in 2 s; a score that comes during a count goes on from the
// value shown, and the best follows the score once it is beaten.
TEST_F(GameScreensTest, TheHudCountsOnFromTheValueShown) {
  StartGame();
  eng::prefs::Typed().SetInt("BEST0808", 25);
  SetTutorialDone();
  PlayMode(rules::Mode::Classic);
  game->Advance(2.1);
  EXPECT_EQ(DumpField("hud", "best").AsInt(), 25);
  block::Manager::instance->SetScore(20);
  game->Advance(1.0);
  const int64_t shown = DumpField("hud", "score").AsInt();
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 20);
  block::Manager::instance->SetScore(20);
  game->Frame();
  const int64_t next = DumpField("hud", "score").AsInt();
  EXPECT_GE(next, shown);
  EXPECT_LT(next, shown + 3);
  game->Advance(2.0);
  EXPECT_EQ(DumpField("hud", "score").AsInt(), 40);
  EXPECT_EQ(DumpField("hud", "best").AsInt(), 40);
}

// The counters show every 32-bit value exactly, the largest included: a stored best and one
// raised by the server (through the running game) both count up to 2147483647.
TEST_F(GameScreensTest, TheHudShowsTheLargestBestExactly) {
  for (bool fromServer : {false, true}) {
    SCOPED_TRACE(fromServer ? "from the server" : "stored");
    StartGame();
    eng::prefs::Typed().SetInt("BEST0808", fromServer ? 12 : 2147483647);
    SetTutorialDone();
    PlayMode(rules::Mode::Classic);
    if (fromServer) block::Manager::instance->SynchronizedBestScore(2147483647);
    game->Advance(1.0);
    EXPECT_GT(DumpField("hud", "best").AsInt(), 0) << "counting up, never negative";
    game->Advance(1.5);
    EXPECT_EQ(DumpField("hud", "best").AsInt(), 2147483647);
  }
}

// Only the first press opens the panel; every press is an interstitial occasion.
TEST_F(GameScreensTest, TwoQuickSettingsPressesOpenThePanelOnce) {
  Begin(rules::Mode::Timed);
  log.clockPauses.clear();
  ASSERT_TRUE(game->Click(block_ui::kSettingButtonName));
  block::Hooks().settingClick();  // the second press, while the panel is still opening
  game->Advance(0.5);
  EXPECT_TRUE(Panel("settings"));
  EXPECT_EQ(services->calls.interstitials, 2);
  EXPECT_EQ(log.clockPauses, std::vector<bool>{true});  // opened once: one clock pause
  EXPECT_EQ(SoundCount("btn"), 1);
}

// The settings button and the back key wait for the entrance: loading the game unpauses it,
// so a panel opened before would sit over a board that plays on and a clock that runs.
TEST_F(GameScreensTest, NoPausePanelDuringTheEntrance) {
  StartGame();
  SetTutorialDone();
  eng::prefs::Typed().SetBool(test::TipKey(rules::Mode::Timed), true);
  block::Data::InitStatic();
  block::Data::idTypeGame = rules::Mode::Timed;
  block::Data::Init();
  game->LoadScene("Game");
  game->Advance(0.8);
  ASSERT_FALSE(block::Manager::instance->Loaded());
  game->Key("back");
  game->Advance(0.5);
  EXPECT_FALSE(Panel("settings"));
  EXPECT_EQ(services->calls.interstitials, 1);  // the press still counts as an occasion
  for (int f = 0; f < 600 && !block::Manager::instance->Loaded(); ++f) game->Frame();
  game->Advance(0.5);
  EXPECT_FALSE(Panel("settings"));

  // Once the game is on, the back key pauses it, clock included.
  game->Key("back");
  game->Advance(3.0);
  EXPECT_TRUE(Panel("settings"));
  EXPECT_TRUE(block::Data::isPauseGame);
  EXPECT_FLOAT_EQ(block::TimeCount::instance->countTimeLeft, 120.0f);
}

// The first timed game's tip lies over the tray: a drag that starts on it moves no piece, so no
// move is made while the clock stands still. Once it is closed the same drag places the piece.
TEST_F(GameScreensTest, TheTipTakesTheTouchesMeantForTheTray) {
  Begin(rules::Mode::Timed, /*tipsSeen=*/false);
  game->Advance(0.5);
  ASSERT_TRUE(Panel("tip"));
  auto drop = [this] {
    std::string error;
    const block::block_automation::PlacePath path = block::block_automation::PlanPlace(0, 3, 3, &error);
    ASSERT_EQ(error, "");
    game->TouchDown(path.down);
    game->Advance(block::block_automation::kPickUpWait);
    for (const eng::Vec2 px : path.moves) game->TouchMove(px);
    game->TouchUp();
    game->Advance(0.5);
  };
  drop();
  EXPECT_EQ(block::Manager::instance->score, 0);
  EXPECT_EQ(EmptyCells(), block::Data::MATRIX_N * block::Data::MATRIX_N);

  ASSERT_TRUE(game->Click("CloseButton"));
  game->Advance(0.6);
  ASSERT_FALSE(Panel("tip"));
  drop();
  EXPECT_GT(block::Manager::instance->score, 0);
  EXPECT_LT(EmptyCells(), block::Data::MATRIX_N * block::Data::MATRIX_N);
}

// The restart closes the panel and starts the clock again at 120 s; closing the panel resumes
// it, and still only one tick a second follows, the first 2 s after the restart.
TEST_F(GameScreensTest, RestartInTheTimedModeRestartsTheClockAt120) {
  Begin(rules::Mode::Timed);
  ASSERT_NE(block::TimeCount::instance, nullptr);
  block::Manager::instance->SetScore(12);
  game->Advance(4.5);
  EXPECT_LT(block::TimeCount::instance->countTimeLeft, 120.0f);
  log.clockStarts.clear();
  ASSERT_TRUE(game->Click("ButtonSetting"));
  game->Advance(0.5);
  ASSERT_TRUE(game->Click("ReSetButton"));
  EXPECT_EQ(log.clockStarts, std::vector<float>{120.0f});
  EXPECT_FALSE(log.clockPauses.back());
  const float expected[] = {120, 120, 119, 118, 117, 116};  // 0.5 s, 1.5 s, 2.5 s ... after the press
  game->Advance(0.5);
  for (float left : expected) {
    EXPECT_FLOAT_EQ(block::TimeCount::instance->countTimeLeft, left);
    game->Advance(1.0);
  }
  EXPECT_FALSE(Panel("settings"));
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);
  EXPECT_FALSE(block::Data::isPauseGame);
  EXPECT_EQ(DumpField("hud", "score").AsInt(-1), 0);
  EXPECT_EQ(block::Manager::instance->score, 0);
}

// A restart with lines on the board clears them first (1 s): a pause press meanwhile counts
// only as an occasion, and afterwards the pause panel opens, holds the clock and closes by
// the back key as usual.
TEST_F(GameScreensTest, APausePressDuringARestartsClearingIsIgnored) {
  Begin(rules::Mode::Timed);
  for (int j = 0; j < block::Data::MATRIX_N; ++j) block::Cells::instance->SetActiveCell(true, 0, 1, 0, j);
  block::Manager::instance->SetScore(12);
  game->Advance(2.5);
  game->Key("back");
  game->Advance(0.5);
  ASSERT_TRUE(game->Click("ReSetButton"));
  game->Advance(0.5);
  const int occasions = services->calls.interstitials;
  game->Key("back");
  EXPECT_EQ(services->calls.interstitials, occasions + 1);
  game->Advance(3.9);
  EXPECT_FALSE(Panel("settings"));
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);
  EXPECT_FALSE(block::Data::isPauseGame);
  EXPECT_FLOAT_EQ(block::TimeCount::instance->countTimeLeft, 118.0f);  // restarted at 120, ticking

  game->Key("back");
  game->Advance(0.5);
  EXPECT_TRUE(Panel("settings"));
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_PAUSE);
  game->Advance(3.0);
  EXPECT_FLOAT_EQ(block::TimeCount::instance->countTimeLeft, 118.0f);  // held while paused
  game->Key("back");
  game->Advance(0.5);
  EXPECT_FALSE(Panel("settings"));
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);
}

TEST_F(GameScreensTest, HomeSavesARunningGameAndTheNextVisitResumesIt) {
  Begin(rules::Mode::Classic);
  block::Manager::instance->SetScore(37);
  std::vector<int> tray;
  for (const block::Block* b : block::Manager::instance->TrayBlocks()) tray.push_back(b->id);
  ASSERT_TRUE(game->Click("ButtonSetting"));
  game->Advance(0.5);
  ASSERT_TRUE(game->Click("HomeButton"));
  game->Advance(0.6);
  EXPECT_EQ(eng::scenes::ActiveName(), "Menu");
  EXPECT_TRUE(eng::prefs::Typed().HasKey("MapData0808"));

  game->Advance(1.8);
  ASSERT_TRUE(game->Click("button88"));
  game->Advance(2.4);
  ASSERT_EQ(eng::scenes::ActiveName(), "Game");
  for (int f = 0; f < 600 && !block::Manager::instance->Loaded(); ++f) game->Frame();
  EXPECT_EQ(block::Manager::instance->score, 37);
  std::vector<int> resumed;
  for (const block::Block* b : block::Manager::instance->TrayBlocks()) resumed.push_back(b->id);
  EXPECT_EQ(resumed, tray);
  game->Advance(2.1);
  EXPECT_EQ(DumpField("hud", "score").AsInt(-1), 37);
}

TEST_F(GameScreensTest, HomeAfterTheGameEndedSavesNothing) {
  Begin(rules::Mode::Classic);
  EndGame(8);
  ASSERT_TRUE(game->Click("HomeButton"));
  game->Advance(0.6);
  EXPECT_EQ(eng::scenes::ActiveName(), "Menu");
  EXPECT_FALSE(eng::prefs::Typed().HasKey("MapData0808"));
  EXPECT_EQ(eng::prefs::Typed().GetInt("BEST0808", 0), 8);
}

// The panel stays tappable while it pulses closed: a double tap on replay, or replay and then
// home, is one replay, and the new game deals one tray of three.
TEST_F(GameScreensTest, ADoubleTapOnTheGameOverPanelIsOneChoice) {
  Begin(rules::Mode::Classic);
  for (const char* second : {"ReSetButton", "HomeButton"}) {
    EndGame(8);
    ASSERT_TRUE(game->Click("ReSetButton")) << second;
    ASSERT_TRUE(game->Click(second)) << second;  // still on screen, 0.4 s of pulse to go
    game->Advance(2.0);
    EXPECT_EQ(eng::scenes::ActiveName(), "Game") << second;
    EXPECT_EQ(block::Manager::instance->TrayBlocks().size(), 3u) << second;
    EXPECT_FALSE(block::Data::isGameOver) << second;
    EXPECT_FALSE(eng::prefs::Typed().HasKey("MapData0808")) << second;
  }
  // The next opening answers its own choice again.
  EndGame(8);
  ASSERT_TRUE(game->Click("ReSetButton"));
  game->Advance(2.0);
  EXPECT_FALSE(block::Data::isGameOver);
  EXPECT_EQ(block::Manager::instance->TrayBlocks().size(), 3u);
}

// A fresh counter is created with 0; panels 1 to 3 raise it, the fourth asks for a review and
// starts again from 0.
TEST_F(GameScreensTest, TheFourthGameOverPanelRequestsAReview) {
  Begin(rules::Mode::Classic);
  EXPECT_EQ(DumpField("prefs", block_ui::GameOver::KEY_REVIEW_COUNT).AsInt(-1), 0);
  const int expected[] = {1, 2, 3, 0};
  for (int k = 0; k < 4; ++k) {
    EndGame(5);
    EXPECT_TRUE(Panel("gameOver")) << k;
    EXPECT_EQ(DumpField("prefs", block_ui::GameOver::KEY_REVIEW_COUNT).AsInt(-1), expected[k]) << k;
    EXPECT_EQ(services->calls.reviews, k == 3 ? 1 : 0) << k;
    ASSERT_TRUE(game->Click("ReSetButton")) << k;
    game->Advance(2.0);
  }
  EXPECT_EQ(services->calls.interstitials, 4);
  EXPECT_FALSE(Panel("highScore"));  // the first game's new best was dropped by the replay
}

// 150 doubled with a best of 200: 300 shown, counted up from 150 with ticks, and stored.
TEST_F(GameScreensTest, DoublingTheScoreRaisesAndStoresTheBest) {
  const std::string dir = KeptDataDir();
  StartGame(dir);
  eng::prefs::Typed().SetInt("BEST0808", 200);
  eng::prefs::Typed().Flush();
  SetTutorialDone();
  PlayMode(rules::Mode::Classic);
  services->onRewarded = [](const std::string& type) {
    if (type == "x2" && block::Manager::instance) block::Manager::instance->Postx2Reward();  // the reward is earned
  };
  const int ticksBefore = SoundCount("score");
  EndGame(150);
  game->Advance(2.1);  // both counts have ended
  EXPECT_EQ(DumpField("gameOver", "score").AsInt(), 150);
  EXPECT_EQ(DumpField("gameOver", "best").AsInt(), 200);
  // The count ticks at once and then every 0.287 s while it runs (2 s).
  const std::vector<double> ticks = SoundTimes("score");
  ASSERT_EQ(ticks.size() - static_cast<size_t>(ticksBefore), 7u);
  EXPECT_NEAR(ticks.back() - ticks[static_cast<size_t>(ticksBefore)], 6 * 0.287, 1.0 / 60);

  ASSERT_TRUE(game->Click("x2Button"));
  EXPECT_EQ(services->calls.rewarded, std::vector<std::string>{"x2"});
  EXPECT_FALSE(DumpField("gameOver", "x2Visible").AsBool(true));
  game->Advance(1.0);
  const int64_t midway = DumpField("gameOver", "score").AsInt();
  EXPECT_GT(midway, 150);
  EXPECT_LT(midway, 300);
  game->Advance(1.1);
  EXPECT_EQ(DumpField("gameOver", "score").AsInt(), 300);
  EXPECT_EQ(DumpField("gameOver", "best").AsInt(), 300);
  // So does the HUD behind the panel.
  EXPECT_EQ(DumpField("hud", "score").AsInt(), 300);
  EXPECT_EQ(DumpField("hud", "best").AsInt(), 300);
  EXPECT_FALSE(game->Click("x2Button"));  // once per panel
  EXPECT_FALSE(Panel("highScore"));

  // The new best survives the application being closed on this panel.
  game.reset();
  StartGame(dir);
  EXPECT_EQ(eng::prefs::Typed().GetInt("BEST0808", 0), 300);
}

TEST_F(GameScreensTest, TheReviveOfferAsksBothNetworksAndARewardClearsASquare) {
  Begin(rules::Mode::Classic);
  std::function<void(bool)> wrapperDone;
  services->wrapperVideo = [&](std::function<void(bool)> done) {
    wrapperDone = std::move(done);
    return true;
  };
  services->rewardedReady = [] { return true; };
  effects::PlayBackgroundMusic(1.0f);
  block::Manager::instance->SetScore(20);
  game->Advance(2.1);
  FillBoard();
  block::Manager::instance->CheckAbilitiContinue();
  game->Advance(0.5);
  EXPECT_TRUE(Panel("saveMe"));
  EXPECT_TRUE(block::Data::isGameOver);
  EXPECT_FALSE(effects::BackgroundMusicPlaying());
  EXPECT_EQ(MusicStarts("music_revive"), 1);
  EXPECT_FALSE(eng::prefs::Typed().HasKey("MapData0808"));  // no finished game is kept

  ASSERT_TRUE(game->Click("ButtonOK"));
  EXPECT_EQ(services->calls.rewarded, std::vector<std::string>{"saveme"});
  ASSERT_TRUE(wrapperDone);
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE);
  EXPECT_FALSE(RevivePlaying());
  game->Advance(0.5);
  EXPECT_FALSE(Panel("saveMe"));
  EXPECT_EQ(EmptyCells(), 0);

  wrapperDone(true);  // the video was watched to the end
  game->Advance(2.0);
  EXPECT_EQ(EmptyCells(), 25);
  EXPECT_FALSE(block::Data::isGameOver);
  EXPECT_FALSE(Panel("gameOver"));
  EXPECT_EQ(block::Manager::instance->score, 20);
}

// The advert plays inside the game's own frames: in the timed mode the clock waits for its
// outcome, so the last seconds cannot run out under it and end the game the reward revives.
TEST_F(GameScreensTest, TheTimedClockWaitsForTheReviveAdvert) {
  Begin(rules::Mode::Timed);
  std::function<void(bool)> wrapperDone;
  services->wrapperVideo = [&](std::function<void(bool)> done) {
    wrapperDone = std::move(done);
    return true;
  };
  services->rewardedReady = [] { return true; };
  game->Advance(2.5);
  block::Hooks().clockStart(3.0f);  // three seconds to go
  block::Manager::instance->SetScore(20);
  FillBoard();
  block::Manager::instance->CheckAbilitiContinue();
  game->Advance(0.5);
  ASSERT_TRUE(Panel("saveMe"));
  ASSERT_TRUE(game->Click("ButtonOK"));
  ASSERT_TRUE(wrapperDone);

  game->Advance(8.0);  // a long advert
  EXPECT_FLOAT_EQ(block::Hooks().clockSecondsLeft(), 3.0f);
  EXPECT_FALSE(Panel("gameOver"));

  wrapperDone(true);  // watched to the end: revived with the revive's seconds, and the clock goes on
  game->Advance(2.05);
  EXPECT_FALSE(block::Data::isGameOver);
  const float revived = 3.0f + rules::kReviveSeconds;
  EXPECT_FLOAT_EQ(block::Hooks().clockSecondsLeft(), revived - 1);
  game->Advance(revived + 8.0);  // then the time runs out as usual
  EXPECT_TRUE(Panel("gameOver"));
  EXPECT_TRUE(block::Data::isGameOver);

  // The back key is not the advert's: a pause panel opened under it keeps the clock after
  // the revive, until the panel closes.
  game->Key("back");  // the game's 20 was a new best: its panel closes first
  game->Advance(0.5);
  ASSERT_TRUE(game->Click("ReSetButton"));
  game->Advance(4.0);
  block::Hooks().clockStart(3.0f);
  wrapperDone = nullptr;
  block::Manager::instance->SetScore(20);
  FillBoard();
  block::Manager::instance->CheckAbilitiContinue();
  game->Advance(0.5);
  ASSERT_TRUE(game->Click("ButtonOK"));
  ASSERT_TRUE(wrapperDone);
  game->Advance(0.5);
  game->Key("back");
  game->Advance(0.5);
  ASSERT_TRUE(Panel("settings"));
  wrapperDone(true);
  game->Advance(4.0);
  EXPECT_FLOAT_EQ(block::Hooks().clockSecondsLeft(), revived);
  game->Key("back");
  game->Advance(2.55);
  EXPECT_FALSE(Panel("settings"));
  EXPECT_FLOAT_EQ(block::Hooks().clockSecondsLeft(), revived - 1);
}

// The revive's reward comes while its advert is still on screen, and the offer can come when
// the clock already shows 0. The clock stands until the advert has gone, and the revive
// leaves time to use the cleared square.
TEST_F(GameScreensTest, ARevivePaidForInTheLastSecondLeavesTimeToPlay) {
  Begin(rules::Mode::Timed);
  services->rewardedReady = [] { return true; };
  game->Advance(2.5);
  block::Hooks().clockStart(1.0f);
  game->Advance(2.05);  // the tick that shows 0: one second until time is up
  ASSERT_FLOAT_EQ(block::Hooks().clockSecondsLeft(), 0.0f);
  block::Manager::instance->SetScore(20);
  FillBoard();
  block::Manager::instance->CheckAbilitiContinue();
  game->Advance(0.5);
  ASSERT_TRUE(Panel("saveMe"));
  ASSERT_TRUE(game->Click("ButtonOK"));
  ASSERT_EQ(services->calls.rewarded, std::vector<std::string>{"saveme"});
  services->fullScreenShowing = true;
  game->Advance(1.0);
  // "Reward earned!": the ad manager grants it with its advert still open, and the player
  // takes a while to close it.
  block_ui::SaveMe::instance->CompleteMethod(true);
  game->Advance(6.0);
  EXPECT_FALSE(Panel("gameOver")) << "time ran out under the advert";
  EXPECT_FLOAT_EQ(block::Hooks().clockSecondsLeft(), static_cast<float>(rules::kReviveSeconds));
  EXPECT_EQ(EmptyCells(), 0) << "the square was cleared out of the player's sight";

  services->fullScreenShowing = false;
  game->Advance(2.05);  // back in the game: the square clears before their eyes, and the clock
                        // ticks 2 s later, as after any pause
  EXPECT_EQ(EmptyCells(), 25);
  EXPECT_FLOAT_EQ(block::Hooks().clockSecondsLeft(), static_cast<float>(rules::kReviveSeconds - 1));
  game->Advance(5.0);
  EXPECT_FALSE(block::Data::isGameOver);
  EXPECT_FALSE(Panel("gameOver"));
}

// Declining (its button or the back key) ends the game; the no-moves caption appears only
// once the offer has gone, so the two texts never mix on screen.
TEST_F(GameScreensTest, DecliningTheReviveEndsTheGame) {
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "no thanks");
    Begin(rules::Mode::Classic);
    services->rewardedReady = [] { return true; };
    block::Manager::instance->SetScore(20);
    FillBoard();
    block::Manager::instance->CheckAbilitiContinue();
    game->Advance(0.5);
    if (backKey) {
      game->Key("back");
    } else {
      ASSERT_TRUE(game->Click("ButtonNoThank"));
    }
    bool captionShown = false, overlapped = false;
    for (int f = 0; f < 3 * 60; ++f) {
      game->Frame();
      const eng::SceneObject* caption = eng::Find("SpriteEnd");
      const bool on = caption && caption->ActiveInHierarchy();
      captionShown |= on;
      overlapped |= on && Panel("saveMe");
    }
    EXPECT_TRUE(captionShown);
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(Panel("saveMe"));
    EXPECT_TRUE(Panel("gameOver"));
    EXPECT_TRUE(services->calls.rewarded.empty());
  }
}

// The tip opens on the first game of the timed and bomb modes only, and never again.
TEST_F(GameScreensTest, EachModeTipOpensOnceAndTheTimedOneHoldsTheClock) {
  const struct {
    rules::Mode mode;
    bool tip;
  } cases[] = {{rules::Mode::Classic, false},
               {rules::Mode::Timed, true},
               {rules::Mode::Bomb, true},
               {rules::Mode::Easy, false},
               {rules::Mode::Hard, true}};
  for (const auto& c : cases) {
    log.clockPauses.clear();
    const std::string name(rules::Row(c.mode).name);
    const std::string dir = KeptDataDir() + "/" + name;
    Begin(c.mode, /*tipsSeen=*/false, dir);
    EXPECT_EQ(Panel("tip"), c.tip) << name;
    if (c.tip) {
      EXPECT_TRUE(DumpField("prefs", test::TipKey(c.mode)).AsBool()) << name << ": stored once it opens";
    }
    if (c.mode == rules::Mode::Hard) {
      const eng::SceneObject* title = eng::Find("TipTitle");
      ASSERT_TRUE(title && title->text());
      EXPECT_EQ(title->text()->text, "STONES STAY");
    }
    if (c.tip) {
      ASSERT_TRUE(game->Click("CloseButton")) << name;
      game->Advance(0.5);
      EXPECT_FALSE(Panel("tip")) << name;
      EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_NONE) << name;
      const std::vector<bool> clock = c.mode == rules::Mode::Timed ? std::vector<bool>{true, false}
                                                                   : std::vector<bool>{};
      EXPECT_EQ(log.clockPauses, clock) << name;
      // The next game of the mode, after a restart of the application, shows no tip.
      game.reset();
      StartGame(dir);
      PlayMode(c.mode);
      EXPECT_FALSE(Panel("tip")) << name;
    }
    game.reset();
  }
}

TEST_F(GameScreensTest, SoundAndMusicSwitchesAreStoredAtOnce) {
  const std::string dir = KeptDataDir();
  Begin(rules::Mode::Classic, true, dir);
  effects::PlayBackgroundMusic(1.0f);
  ASSERT_TRUE(game->Click("ButtonSetting"));
  game->Advance(0.5);
  const std::string sound = block::Data::KEY_SOUND, music = block::Data::KEY_MUSIC;
  ASSERT_TRUE(game->Click("SoundButton"));
  EXPECT_EQ(DumpField("prefs", sound).AsInt(-1), 0);
  EXPECT_TRUE(Shown("SoundButtonOff"));
  game->Advance(0.5);
  ASSERT_TRUE(game->Click("SoundButton"));
  EXPECT_EQ(DumpField("prefs", sound).AsInt(-1), 1);
  EXPECT_FALSE(Shown("SoundButtonOff"));
  game->Advance(0.5);

  ASSERT_TRUE(game->Click("MusicButton"));
  EXPECT_FALSE(effects::BackgroundMusicPlaying());
  EXPECT_EQ(DumpField("prefs", music).AsInt(-1), 0);
  EXPECT_TRUE(Shown("MusicButtonOff"));
  game->Advance(0.5);
  ASSERT_TRUE(game->Click("SoundButton"));  // leave the sound off

  // Flushed: a new session reads the switches back.
  game.reset();
  StartGame(dir);
  EXPECT_EQ(eng::prefs::Typed().GetInt(sound, -1), 0);
  EXPECT_EQ(eng::prefs::Typed().GetInt(music, -1), 0);
  PlayMode(rules::Mode::Classic);
  ASSERT_TRUE(game->Click("ButtonSetting"));
  game->Advance(0.5);
  EXPECT_TRUE(Shown("SoundButtonOff"));
  EXPECT_TRUE(Shown("MusicButtonOff"));
  ASSERT_TRUE(game->Click("MusicButton"));
  EXPECT_EQ(MusicStarts("music_background"), 1);  // switched on while not playing: started
  EXPECT_EQ(DumpField("prefs", music).AsInt(-1), 1);
}

// The accessibility switches of the pause panel: shapes on every jewel at once (board and tray)
// and from the next session on, and no screen shake with reduced motion; both stored.
TEST_F(GameScreensTest, ShapesAndMotionSwitchesChangeThePlayAndAreStored) {
  const std::string dir = KeptDataDir();
  Begin(rules::Mode::Classic, true, dir);
  block::Cells::instance->SetActiveCell(true, 2, 1, 0, 0);  // a pink jewel
  auto trayShaped = [] {
    bool all = !block::Manager::instance->TrayBlocks().empty();
    for (block::Block* b : block::Manager::instance->TrayBlocks())
      for (const eng::Sprite* s : b->sprsBlockFront)
        all = all && s->image.size() > 3 && s->image.substr(s->image.size() - 3) == "_cb";
    return all;
  };
  auto shakes = [this] {
    effects::Shake::ShakeScreen();
    bool moved = false;
    for (int f = 0; f < 20; ++f) {
      game->Frame();
      const eng::Vec3 o = eng::camera::Offset();
      moved |= o.x != 0.0f || o.y != 0.0f;
    }
    game->Advance(1.0);
    return moved;
  };
  EXPECT_FALSE(trayShaped());
  EXPECT_TRUE(shakes());

  ASSERT_TRUE(game->Click("ButtonSetting"));
  game->Advance(0.5);
  ASSERT_TRUE(game->Click("ShapesButton"));
  EXPECT_EQ(DumpField("prefs", block::Data::KEY_COLOR_BLIND).AsInt(-1), 1);
  EXPECT_EQ(block::Cells::instance->CellAt(0, 0)->sprFront->image, "jewel_2_cb");
  EXPECT_TRUE(trayShaped());
  EXPECT_TRUE(Shown("ShapesButtonIcon"));
  EXPECT_FALSE(Shown("ShapesButtonOff"));
  game->Advance(0.5);
  ASSERT_TRUE(game->Click("MotionButton"));
  EXPECT_EQ(DumpField("prefs", block::Data::KEY_REDUCE_MOTION).AsInt(-1), 1);
  EXPECT_TRUE(Shown("MotionButtonOff"));
  game->Advance(0.5);
  ASSERT_TRUE(game->Click("ResumeButton"));
  game->Advance(0.5);
  EXPECT_FALSE(shakes()) << "reduced motion keeps the screen still";

  game.reset();
  StartGame(dir);
  PlayMode(rules::Mode::Classic);
  EXPECT_TRUE(trayShaped()) << "the switch is read back";
  EXPECT_FALSE(shakes());
}

}  // namespace
}  // namespace screens_test
