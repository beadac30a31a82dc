// The rules replay a game from its record to exactly the score it made, in every mode, and a
// record that could not have been played is refused with its reason. The games here are played
// by a simple bot on the rules themselves; tests/app plays real games on screen.
#include "rules/replay.h"

#include <gtest/gtest.h>

#include "rules/game.h"
#include "rules/game_record.h"
#include "rules/rule_data.h"

namespace {

using rules::Game;
using rules::GameRecord;
using rules::Mode;

// Plays up to `moves` placements: the first slot and cell that fit, scanning from a point that
// moves on; two clock steps a placement in the timed mode; one revive; doubled at the end.
GameRecord PlayBot(Mode mode, uint64_t seed, const rules::RuleData& data, int moves, int* score) {
  Game game(mode, seed, data);
  GameRecord r{mode, seed, game.hardLayout(), {}};
  const bool timed = rules::Row(mode).rules.clock;
  bool revived = false;
  for (int m = 0; m < moves && game.state() != Game::State::Over; ++m) {
    if (game.state() == Game::State::Stuck) {
      if (revived) break;
      revived = true;
      EXPECT_TRUE(game.Revive());
      r.entries.push_back({GameRecord::Kind::Revive});
      continue;
    }
    const int steps = timed ? game.clockSteps() + 2 : 0;
    if (timed && !game.ClockTo(steps)) break;
    const int n = game.size();
    bool placed = false;
    for (int k = 0; k < 3 * n * n && !placed; ++k) {
      const int slot = k / (n * n), cell = (k + 7 * m) % (n * n);
      if (!game.Fits(slot, cell / n, cell % n)) continue;
      EXPECT_TRUE(game.Place(slot, cell / n, cell % n));
      r.entries.push_back({GameRecord::Kind::Place, slot, cell / n, cell % n, steps});
      placed = true;
    }
    EXPECT_TRUE(placed);
  }
  *score = game.score();
  if (game.state() != Game::State::Playing) {
    r.entries.push_back({GameRecord::Kind::Double});
    *score = rules::AddPoints(*score, *score);
  }
  return r;
}

class ReplayTest : public ::testing::TestWithParam<Mode> {
 protected:
  rules::RuleData data = rules_test::GameRuleData();
};

TEST_P(ReplayTest, ARecordReplaysToItsScoreThroughItsTextForm) {
  int score = 0;
  const GameRecord played = PlayBot(GetParam(), 1234, data, 400, &score);
  ASSERT_GT(played.entries.size(), 10u);
  std::string error;
  const auto read = GameRecord::FromText(played.ToText(), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, played);
  const rules::ReplayResult result = rules::Replay(*read, data);
  EXPECT_TRUE(result.ok) << result.error << " at " << result.entry;
  EXPECT_EQ(result.score, score);
}

TEST_P(ReplayTest, EachKindOfTamperingIsRefused) {
  int score = 0;
  const GameRecord played = PlayBot(GetParam(), 99, data, 60, &score);
  ASSERT_GT(played.entries.size(), 4u);
  ASSERT_EQ(played.entries[0].kind, GameRecord::Kind::Place);
  ASSERT_EQ(played.entries[1].kind, GameRecord::Kind::Place);

  // The second move takes the slot the first one emptied.
  GameRecord swapped = played;
  swapped.entries[1].slot = played.entries[0].slot;
  EXPECT_EQ(rules::Replay(swapped, data).error, "illegal_move");

  // The second move onto the cell the first one filled.
  GameRecord moved = played;
  moved.entries[1].row = played.entries[0].row;
  moved.entries[1].column = played.entries[0].column;
  moved.entries[1].slot = played.entries[1].slot;
  const rules::ReplayResult m = rules::Replay(moved, data);
  EXPECT_FALSE(m.ok);

  // Another seed deals other pieces: the same moves do not replay (or not to the same score).
  GameRecord reseeded = played;
  reseeded.seed ^= 1;
  const rules::ReplayResult r = rules::Replay(reseeded, data);
  EXPECT_TRUE(!r.ok || r.score != score);

  // A revive while pieces still fit, and a double in the middle of the game.
  GameRecord revive = played;
  revive.entries.insert(revive.entries.begin() + 1, GameRecord::Entry{GameRecord::Kind::Revive});
  EXPECT_EQ(rules::Replay(revive, data).error, "bad_revive");
  GameRecord doubled = played;
  doubled.entries.insert(doubled.entries.begin() + 1, GameRecord::Entry{GameRecord::Kind::Double});
  EXPECT_EQ(rules::Replay(doubled, data).error, "bad_double");

  if (rules::Row(GetParam()).rules.clock) {
    // A placement after the clock has run out (120 steps and the extra seconds earned).
    GameRecord late = played;
    for (size_t k = 2; k < late.entries.size(); ++k) late.entries[k].clockSteps += 100000;
    EXPECT_EQ(rules::Replay(late, data).error, "past_clock");
    GameRecord back = played;
    back.entries[1].clockSteps = 0;
    back.entries[0].clockSteps = 5;
    EXPECT_EQ(rules::Replay(back, data).error, "past_clock");
  }
  if (rules::Row(GetParam()).rules.hardLayouts) {
    GameRecord layout = played;
    layout.hardLayout = (played.hardLayout + 1) % rules::kHardLayoutsDealt;
    EXPECT_EQ(rules::Replay(layout, data).error, "wrong_layout");
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplayTest,
                         ::testing::Values(Mode::Classic, Mode::Timed, Mode::Easy, Mode::Bomb, Mode::Hard),
                         [](const auto& p) { return std::string(rules::Row(p.param).name); });

// The revive can be offered with the clock at 0; it adds the seconds a revive gives, and a
// record that uses them replays.
TEST(TimedRevive, ARevivedClockHasTheReviveSecondsLeft) {
  const rules::RuleData data = rules_test::GameRuleData();
  Game game(Mode::Timed, 77, data);
  GameRecord r{Mode::Timed, 77, game.hardLayout(), {}};
  for (int m = 0; m < 400 && game.state() == Game::State::Playing; ++m) {
    const int n = game.size();
    for (int k = 0; k < 3 * n * n; ++k) {
      const int slot = k / (n * n), cell = k % (n * n);
      if (!game.Fits(slot, cell / n, cell % n)) continue;
      ASSERT_TRUE(game.Place(slot, cell / n, cell % n));
      r.entries.push_back({GameRecord::Kind::Place, slot, cell / n, cell % n, 0});
      break;
    }
  }
  ASSERT_EQ(game.state(), Game::State::Stuck);
  const int zeroAt = game.clockSteps() + game.secondsLeft();
  ASSERT_TRUE(game.ClockTo(zeroAt));
  ASSERT_EQ(game.secondsLeft(), 0);
  ASSERT_TRUE(game.Revive());
  r.entries.push_back({GameRecord::Kind::Revive});
  EXPECT_EQ(game.secondsLeft(), rules::kReviveSeconds);
  // A placement just before those seconds run out is in time.
  const int n = game.size();
  const int late = zeroAt + rules::kReviveSeconds;
  for (int k = 0; k < 3 * n * n; ++k) {
    const int slot = k / (n * n), cell = k % (n * n);
    if (!game.Fits(slot, cell / n, cell % n)) continue;
    r.entries.push_back({GameRecord::Kind::Place, slot, cell / n, cell % n, late});
    break;
  }
  const rules::ReplayResult result = rules::Replay(r, data);
  EXPECT_TRUE(result.ok) << result.error << " at " << result.entry;
}

// The same seed deals the same game; the stream is the rules' own.
TEST(RulesStream, TheSameSeedDealsTheSameGameAnotherSeedAnother) {
  const rules::RuleData data = rules_test::GameRuleData();
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(PlayBot(Mode::Bomb, 5, data, 200, &a), PlayBot(Mode::Bomb, 5, data, 200, &b));
  EXPECT_EQ(a, b);
  PlayBot(Mode::Bomb, 6, data, 200, &c);
  EXPECT_NE(a, c);
}

}  // namespace
