// The timed mode's clock in the whole game: its tick schedule, warnings, bar, added seconds,
// time up, pausing and the saved game.
#include "block/clock/time_count.h"

#include <cmath>
#include <string>
#include <vector>

#include "block/cells.h"
#include "block/clock/clock_fixture.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block/panel_keys.h"
#include "platform/prefs.h"

namespace clock_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs frames until the clock's text changes (at most `limit` seconds); returns the seconds
// that took.
double UntilNextTick(eng::headless::HeadlessGame& g, const std::string& from, double limit = 5.0) {
  double waited = 0;
  while (waited < limit) {
    g.Frame();
    waited += kFrame;
    if (block::TimeCount::instance &&
        block::TimeCount::FormatSeconds(block::TimeCount::instance->countTimeLeft) != from)
      break;
  }
  return waited;
}

TEST_F(ClockTest, NewTimedGameShowsAFullClockAndTicksTwoSecondsLaterThenEverySecond) {
  StartMode(rules::Mode::Timed);
  ASSERT_NE(block::TimeCount::instance, nullptr);
  EXPECT_TRUE(block::TimeCount::instance->frame->ActiveSelf());
  EXPECT_EQ(Shown(), "120");
  EXPECT_FLOAT_EQ(BarWidth(), block::TimeCount::BAR_WIDTH);

  EXPECT_NEAR(UntilNextTick(*game, "120"), 2.0, 1.5 * kFrame);
  EXPECT_EQ(Shown(), "119");
  EXPECT_NEAR(BarWidth(), 119.0f / 120.0f * block::TimeCount::BAR_WIDTH, 1e-5);
  // Then one tick per second, each with the soft tick above ten seconds.
  Advance(10.0);
  EXPECT_EQ(Shown(), "109");
  EXPECT_EQ(ClockSounds(), std::vector<std::string>(11, "ReliveCountdown"));
}

TEST_F(ClockTest, WarningsSoundAtTenSixAndTwoSecondsLeft) {
  StartMode(rules::Mode::Timed);
  block::TimeCount::instance->SetActive(true, 13);
  Advance(2.0 + 12.0 + 0.5);  // the ticks that show 12 ... 0
  EXPECT_EQ(Shown(), "0");
  // Tick by tick, from the one that shows 12 down to the one that shows 0.
  struct Row {
    int shows;
    const char* sound;  // nullptr: silent
  };
  const Row rows[] = {{12, "ReliveCountdown"},
                      {11, "ReliveCountdown"},
                      {10, "Countdown"},
                      {9, nullptr},
                      {8, nullptr},
                      {7, nullptr},
                      {6, "Countdown"},
                      {5, nullptr},
                      {4, nullptr},
                      {3, nullptr},
                      {2, "Countdown"},
                      {1, nullptr},
                      {0, nullptr}};
  std::vector<std::string> expected;
  for (const Row& r : rows)
    if (r.sound) expected.push_back(r.sound);
  EXPECT_EQ(ClockSounds(), expected);
}

TEST_F(ClockTest, TheTickThatFindsZeroShowsTimeUpAndTheGameEndsOneSecondLater) {
  StartMode(rules::Mode::Timed);
  block::TimeCount::instance->SetActive(true, 1);
  Advance(2.0 + 0.1);  // shows 0
  EXPECT_EQ(Shown(), "0");
  EXPECT_FALSE(block::Data::isPauseGame);
  EXPECT_FALSE(block::Manager::instance->spriteEnd->ActiveSelf());
  Advance(1.0);  // the tick after the one that showed 0
  EXPECT_FALSE(block::TimeCount::instance->Ticking());
  EXPECT_TRUE(block::Data::isPauseGame);
  ASSERT_TRUE(block::Manager::instance->spriteEnd->ActiveSelf());
  EXPECT_EQ(block::Manager::instance->spriteEnd->sprite()->image, "caption_time_up");
  EXPECT_FALSE(block::Data::isGameOver);
  EXPECT_EQ(Played("over"), 0);
  // Leaving during the caption keeps no game to resume with an empty clock.
  eng::prefs::Typed().DeleteKey(block::Data::KEY_GAME_DATA);
  game->Background();
  EXPECT_FALSE(eng::prefs::Typed().HasKey(block::Data::KEY_GAME_DATA));
  game->Foreground();
  Advance(1.0);
  EXPECT_TRUE(block::Data::isGameOver);
  EXPECT_EQ(Played("over"), 1);
  EXPECT_EQ(eng::prefs::Typed().GetString(block::Data::KEY_GAME_DATA, "none"), "none");
  // The board leaves and the game-over panel opens 3 s later.
  Advance(3.2);
  EXPECT_EQ(block::Data::IdPopup(), block::Data::POPUP_GAME_OVER);
  EXPECT_EQ(Shown(), "0");
}

// Counts the ticks over a window by watching the shown seconds.
int TicksDuring(eng::headless::HeadlessGame& g, double seconds) {
  int ticks = 0;
  float last = block::TimeCount::instance->countTimeLeft;
  for (double t = 0; t < seconds - 1e-9; t += kFrame) {
    g.Frame();
    const float now = block::TimeCount::instance->countTimeLeft;
    if (now != last) {
      EXPECT_FLOAT_EQ(last - now, 1.0f) << "a tick took more than one second off";
      ++ticks;
    }
    last = now;
  }
  return ticks;
}

TEST_F(ClockTest, PauseStopsTheClockAndResumingTicksOncePerSecondAfterTwoSeconds) {
  StartMode(rules::Mode::Timed);
  Advance(3.5);  // 119, 118
  const float left = block::TimeCount::instance->countTimeLeft;
  EXPECT_EQ(left, 118.0f);

  // The pause panel stops the clock (its opening pauses it through the hook) ...
  block::Data::isPauseGame = true;
  block::Hooks().clockPause(true);
  EXPECT_EQ(TicksDuring(*game, 6.0), 0);
  EXPECT_EQ(block::TimeCount::instance->countTimeLeft, left);
  // ... and closing it resumes: nothing for 2 s, then one tick a second.
  block::Data::isPauseGame = false;
  block::Hooks().clockPause(false);
  EXPECT_EQ(TicksDuring(*game, 1.95), 0);
  EXPECT_EQ(TicksDuring(*game, 10.0), 10);

  // Resuming a clock that was never paused still leaves a single schedule.
  block::Hooks().clockPause(false);
  block::Hooks().clockPause(false);
  EXPECT_EQ(TicksDuring(*game, 1.95), 0);
  EXPECT_EQ(TicksDuring(*game, 10.0), 10);
}

TEST_F(ClockTest, InTheBackgroundTheClockStandsAndGoesOnWhereItStoodOnTheReturn) {
  StartMode(rules::Mode::Timed);
  Advance(3.5);  // 119, 118, and half a second towards the next tick
  EXPECT_EQ(block::TimeCount::instance->countTimeLeft, 118.0f);
  const float untilTick = block::TimeCount::instance->SecondsToNextTick();
  game->Background();
  EXPECT_EQ(TicksDuring(*game, 8.0), 0);
  EXPECT_EQ(block::TimeCount::instance->countTimeLeft, 118.0f);
  game->Foreground();
  // The part-second left before the background is what remains to the next tick.
  EXPECT_NEAR(UntilNextTick(*game, "118"), untilTick, 1.5 * kFrame);
  EXPECT_EQ(TicksDuring(*game, 5.0), 5);
}

TEST_F(ClockTest, RestartFromThePausePanelStartsAgainAt120WithOneTickPerSecond) {
  StartMode(rules::Mode::Timed);
  Advance(6.0);
  // The pause panel's restart: the panel opens (the clock pauses), the controller restarts with
  // an empty board, then the panel closes.
  block::Data::isPlayEffect = true;
  block::OpenPanel(block::Data::POPUP_PAUSE, [] {});
  block::Data::isPauseGame = true;
  block::Hooks().clockPause(true);
  block::Data::isPlayEffect = false;
  block::Manager::instance->ResetButton();
  block::Data::isPauseGame = false;
  block::ClosePanel(block::Data::POPUP_PAUSE);
  block::Hooks().clockPause(false);
  EXPECT_EQ(block::TimeCount::instance->countTimeLeft, 120.0f);
  EXPECT_EQ(TicksDuring(*game, 1.95), 0);
  EXPECT_EQ(TicksDuring(*game, 10.0), 10);
  EXPECT_EQ(block::TimeCount::instance->countTimeLeft, 110.0f);
}

TEST_F(ClockTest, AddedSecondsFlyInAndAreCappedAtTheFullClock) {
  StartMode(rules::Mode::Timed);
  block::TimeCount::instance->SetActive(true, 118);
  block::Hooks().clockAddTime(7);  // an extra-time marker worth 7 s was cleared
  eng::SceneObject* label = block::TimeCount::instance->frame->FindChild("AddTime");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text()->text, "7");  // the seconds themselves
  EXPECT_NEAR(label->LocalPosition().x, 1.35f, 1e-6);
  EXPECT_EQ(block::TimeCount::instance->countTimeLeft, 118.0f);  // counted when the label lands
  Advance(0.55);
  EXPECT_EQ(block::TimeCount::instance->countTimeLeft, 120.0f);
  EXPECT_EQ(Shown(), "120");
  EXPECT_FLOAT_EQ(BarWidth(), block::TimeCount::BAR_WIDTH);
  EXPECT_EQ(block::TimeCount::instance->frame->FindChild("AddTime"), nullptr);

  // Below the cap the seconds add up in full.
  block::TimeCount::instance->SetActive(true, 50);
  block::Hooks().clockAddTime(3);
  Advance(0.55);
  EXPECT_EQ(block::TimeCount::instance->countTimeLeft, 53.0f);

  // Seconds that land after the game has ended are not added.
  block::Hooks().clockAddTime(4);
  block::Data::isGameOver = true;
  Advance(0.55);
  EXPECT_EQ(block::TimeCount::instance->countTimeLeft, 53.0f);
}

TEST_F(ClockTest, ATimedGameSavedWith57SecondsLeftResumesAt57) {
  const std::string dir = OwnDataDir();
  StartMode(rules::Mode::Timed, dir);
  block::TimeCount::instance->SetActive(true, 57);
  game->Background();  // the application goes to the background: the game is saved
  game->Foreground();
  StartMode(rules::Mode::Timed, dir);
  ASSERT_NE(block::TimeCount::instance, nullptr);
  EXPECT_EQ(block::TimeCount::instance->countTimeLeft, 57.0f);
  EXPECT_EQ(Shown(), "57");
  EXPECT_NEAR(BarWidth(), 57.0f / 120.0f * block::TimeCount::BAR_WIDTH, 1e-5);
  Advance(2.05);
  EXPECT_EQ(Shown(), "56");
}

TEST_F(ClockTest, ADamagedSavedClockStartsFullAndNeverDrawsOutsideItsBar) {
  for (float stored : {-5.0f, 500.0f, NAN}) {
    StartMode(rules::Mode::Timed);
    block::TimeCount::instance->SetActive(true, stored);
    EXPECT_EQ(block::TimeCount::instance->countTimeLeft, 120.0f) << stored;
    EXPECT_EQ(Shown(), "120") << stored;
    EXPECT_LE(BarWidth(), block::TimeCount::BAR_WIDTH);
  }
}

TEST_F(ClockTest, OutsideTheTimedModeTheClockStaysHiddenAndDumpsNull) {
  StartMode(rules::Mode::Classic);
  ASSERT_NE(block::TimeCount::instance, nullptr);
  EXPECT_FALSE(block::TimeCount::instance->frame->ActiveSelf());
  EXPECT_FALSE(block::TimeCount::instance->Ticking());
  Advance(4.0);
  EXPECT_TRUE(ClockSounds().empty());
  EXPECT_TRUE(game->Dump().Get("clock")->IsNull());

  StartMode(rules::Mode::Timed);
  Advance(2.05);
  const eng::Json d = game->Dump();
  ASSERT_TRUE(d.Get("clock")->IsObject());
  EXPECT_EQ(d.Get("clock")->Get("countTimeLeft")->AsDouble(), 119.0);
}

}  // namespace
}  // namespace clock_test
