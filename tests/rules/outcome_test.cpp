// Each move reports what it did, and the report is the whole change: a board kept only from the
// reports stays equal to the game's own. A game also goes on from a saved board exactly as the
// game it was saved from, and a board no game could stand at is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "rules/game.h"
#include "rules/rule_data.h"

namespace {

using rules::Game;
using rules::Mode;
using rules::Outcome;
namespace cell = rules::cell;

// A board kept from the moves' reports alone, as the screen keeps it.
struct ReportedBoard {
  Game::Board b;
  int n = 0;

  Game::Cell& At(int i, int j) { return b.cells[static_cast<size_t>(i * n + j)]; }
  void Drop(std::vector<Game::Item>& items, int i, int j) {
    std::erase_if(items, [i, j](const Game::Item& it) { return it.i == i && it.j == j; });
  }
  void Empty(const Outcome::Emptied& e) {
    ASSERT_EQ(At(e.i, e.j).status, e.status) << "emptied (" << e.i << ", " << e.j << ") held another status";
    At(e.i, e.j).status = cell::Empty;
    Drop(b.bombs, e.i, e.j);
    Drop(b.markers, e.i, e.j);
  }
  void Apply(const Outcome& o) {
    for (const auto& f : o.filled) At(f.i, f.j) = {cell::Jewel, o.colour};
    for (const auto& e : o.cleared) Empty(e);
    for (const auto& e : o.freed) Empty(e);
    for (const auto& it : o.items) {
      At(it.i, it.j).status = it.status;
      if (it.status == cell::Bomb) b.bombs.push_back({it.i, it.j, it.count});
      if (it.status == cell::AddTime) b.markers.push_back({it.i, it.j, it.count});
    }
    if (!o.bombs.empty() || o.slot >= 0) {
      b.bombs.clear();
      for (const auto& it : o.bombs) b.bombs.push_back({it.i, it.j, it.count});
    }
    for (const auto& r : o.rockets)
      for (const auto& e : r.cleared) Empty(e);
    b.secondsLeft += o.seconds - o.steps;
    b.clockSteps += o.steps;
    for (int s = 0; s < o.steps; ++s)
      for (auto& m : b.markers) --m.count;
    for (const auto& x : o.expired) {
      At(x.i, x.j).status = cell::Jewel;
      Drop(b.markers, x.i, x.j);
    }
    b.score += o.points;
  }
};

void ExpectSameBoard(const Game::Board& reported, const Game::Board& game, const std::string& where) {
  auto sorted = [](std::vector<Game::Item> v) {
    std::sort(v.begin(), v.end(),
              [](const auto& x, const auto& y) { return std::pair(x.i, x.j) < std::pair(y.i, y.j); });
    return v;
  };
  auto same = [&](const std::vector<Game::Item>& x, const std::vector<Game::Item>& y) {
    const auto a = sorted(x), c = sorted(y);
    return std::equal(a.begin(), a.end(), c.begin(), c.end(),
                      [](const auto& p, const auto& q) { return p.i == q.i && p.j == q.j && p.count == q.count; });
  };
  for (size_t k = 0; k < game.cells.size(); ++k) {
    ASSERT_EQ(reported.cells[k].status, game.cells[k].status) << where << ", cell " << k;
    if (game.cells[k].status == cell::Jewel) {
      ASSERT_EQ(reported.cells[k].colour, game.cells[k].colour) << where;
    }
  }
  EXPECT_TRUE(same(reported.bombs, game.bombs)) << where << ": bombs";
  EXPECT_TRUE(same(reported.markers, game.markers)) << where << ": markers";
  EXPECT_EQ(reported.score, game.score) << where;
  EXPECT_EQ(reported.secondsLeft, game.secondsLeft) << where;
}

// One move of a simple bot: the first slot and cell that fit, scanning from a point that moves
// on with `m`; false when nothing fits.
bool BotPlaces(Game& game, int m) {
  const int n = game.size();
  for (int k = 0; k < 3 * n * n; ++k) {
    const int slot = k / (n * n), at = (k + 7 * m) % (n * n);
    if (game.Fits(slot, at / n, at % n)) return game.Place(slot, at / n, at % n);
  }
  return false;
}

class OutcomeTest : public ::testing::TestWithParam<Mode> {
 protected:
  rules::RuleData data = rules_test::GameRuleData();
};

TEST_P(OutcomeTest, ABoardKeptFromTheReportsAloneStaysTheGamesBoard) {
  const bool timed = rules::Row(GetParam()).rules.clock;
  int lines = 0, items = 0, rockets = 0, revives = 0;
  for (uint64_t seed : {3u, 41u, 2027u}) {
    Game game(GetParam(), seed, data);
    ReportedBoard view{game.Saved(), game.size()};
    for (int m = 0; m < 500 && game.state() != Game::State::Over; ++m) {
      if (game.state() == Game::State::Stuck) {
        if (revives++ % 2 == 1) break;
        ASSERT_TRUE(game.Revive());
        ASSERT_TRUE(game.outcome().revived);
        EXPECT_EQ(game.outcome().seconds, timed ? rules::kReviveSeconds : 0);
      } else {
        if (timed && !game.ClockTo(game.clockSteps() + 1)) break;
        if (timed) view.Apply(game.outcome());
        const int score = game.score();
        ASSERT_TRUE(BotPlaces(game, m));
        EXPECT_EQ(game.outcome().points, game.score() - score);
        EXPECT_FALSE(game.outcome().filled.empty());
        lines += static_cast<int>(game.outcome().lines.size());
        items += static_cast<int>(game.outcome().items.size());
        rockets += static_cast<int>(game.outcome().rockets.size());
      }
      view.Apply(game.outcome());
      ExpectSameBoard(view.b, game.Saved(), "seed " + std::to_string(seed) + " move " + std::to_string(m));
      if (HasFatalFailure()) return;
      EXPECT_EQ(game.outcome().over, game.state() == Game::State::Over);
    }
  }
  // The games went through what the reports are for.
  EXPECT_GT(lines, 0);
  EXPECT_GT(items, 0);
  EXPECT_GT(revives, 0);
  if (GetParam() == Mode::Classic) {
    EXPECT_GT(rockets, 0);
  }
}

TEST_P(OutcomeTest, AGameFromItsSavedBoardGoesOnAsTheGameItself) {
  // A move of the bot, with one revive the first time nothing fits and the end the second.
  auto step = [](Game& g, int m) {
    if (g.state() != Game::State::Stuck) return BotPlaces(g, m);
    if (g.Revive()) return true;
    g.Decline();
    return true;
  };
  for (uint64_t seed : {808u, 5u}) {
    Game game(GetParam(), seed, data);
    for (int m = 0; m < 8; ++m) ASSERT_TRUE(step(game, m));
    std::string error;
    std::optional<Game> resumed = Game::FromBoard(GetParam(), game.Saved(), game.stream(), data, &error);
    ASSERT_TRUE(resumed) << error;
    int moves = 0;
    for (int m = 8; m < 400 && game.state() != Game::State::Over; ++m, ++moves) {
      ASSERT_TRUE(step(game, m));
      ASSERT_TRUE(step(*resumed, m));
      ASSERT_EQ(resumed->outcome(), game.outcome()) << "seed " << seed << " move " << m;
    }
    EXPECT_GT(moves, 2);
    EXPECT_EQ(resumed->score(), game.score());
    EXPECT_EQ(resumed->state(), game.state());
    EXPECT_EQ(resumed->stream(), game.stream());
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, OutcomeTest,
                         ::testing::Values(Mode::Classic, Mode::Timed, Mode::Easy, Mode::Bomb, Mode::Hard),
                         [](const auto& p) { return std::string(rules::Row(p.param).name); });

// An 8 x 8 timed board: row 0 full but for (0, 0), with a rocket on (0, 3) and a marker of 7
// seconds on (0, 5); two jewels in column 3; the tray holds one single cell.
Game::Board RowWithARocketAndAMarker() {
  Game::Board b;
  b.cells.assign(64, Game::Cell{});
  for (int j = 1; j < 8; ++j) b.cells[static_cast<size_t>(j)] = {cell::Jewel, 2};
  b.cells[3].status = cell::Rocket;
  b.cells[5].status = cell::AddTime;
  b.markers.push_back({0, 5, 7});
  b.cells[2 * 8 + 3] = {cell::Jewel, 4};
  b.cells[5 * 8 + 3] = {cell::Jewel, 1};
  b.cells[7 * 8 + 7] = {cell::Jewel, 1};
  b.tray[0] = {0, 3};  // template 0 is the single cell
  b.secondsLeft = 30;
  return b;
}

TEST(Outcome, ALineWithARocketAndAMarkerReportsTheClearTheFlightAndTheSeconds) {
  const rules::RuleData data = rules_test::GameRuleData();
  std::string error;
  std::optional<Game> game = Game::FromBoard(Mode::Timed, RowWithARocketAndAMarker(), rules::Stream(1), data, &error);
  ASSERT_TRUE(game) << error;
  ASSERT_TRUE(game->Place(0, 0, 0));
  const Outcome& o = game->outcome();
  EXPECT_EQ(o.slot, 0);
  EXPECT_EQ(o.colour, 3);
  EXPECT_EQ(o.filled, (std::vector<Outcome::At>{{0, 0}}));
  EXPECT_EQ(o.lines, (std::vector<Outcome::Line>{{true, 0}}));
  ASSERT_EQ(o.cleared.size(), 8u);
  EXPECT_EQ(o.cleared[0], (Outcome::Emptied{0, 0, cell::Jewel, 3, 0}));
  EXPECT_EQ(o.cleared[3], (Outcome::Emptied{0, 3, cell::Rocket, 2, 0}));
  EXPECT_EQ(o.cleared[5], (Outcome::Emptied{0, 5, cell::AddTime, 2, 7}));
  EXPECT_EQ(o.points, 1 + rules::ClearPoints(1));
  EXPECT_EQ(o.seconds, 7);  // the marker a line cleared; none for what the rocket clears
  EXPECT_EQ(game->secondsLeft(), 37);
  ASSERT_EQ(o.rockets.size(), 1u);
  EXPECT_EQ(o.rockets[0].i, 0);
  EXPECT_EQ(o.rockets[0].j, 3);
  EXPECT_EQ(o.rockets[0].cleared,
            (std::vector<Outcome::Emptied>{{2, 3, cell::Jewel, 4, 0}, {5, 3, cell::Jewel, 1, 0}}));
  EXPECT_TRUE(o.items.empty());  // a move that clears puts no item down
  EXPECT_TRUE(o.dealt);          // its one piece was the last in the tray
  EXPECT_EQ(game->At(7, 7).status, cell::Jewel);
  EXPECT_FALSE(o.over);

  // The clock: a marker runs out into a plain jewel; at zero the clock ends the game.
  Game::Board b = RowWithARocketAndAMarker();
  b.markers[0].count = 2;
  b.secondsLeft = 3;
  std::optional<Game> timed = Game::FromBoard(Mode::Timed, b, rules::Stream(1), data, &error);
  ASSERT_TRUE(timed) << error;
  ASSERT_TRUE(timed->ClockTo(2));
  EXPECT_EQ(timed->outcome().steps, 2);
  EXPECT_EQ(timed->outcome().expired, (std::vector<Outcome::At>{{0, 5}}));
  EXPECT_EQ(timed->At(0, 5).status, cell::Jewel);
  EXPECT_FALSE(timed->ClockTo(10));
  EXPECT_TRUE(timed->outcome().over);
  EXPECT_EQ(timed->ending(), Game::Ending::Clock);
  EXPECT_FALSE(timed->Place(0, 0, 0));
  EXPECT_EQ(timed->outcome(), Outcome{});  // a refused move reports nothing
}

TEST(Outcome, ABombAtOneEndsTheGameOnAPlacementThatClearsNothing) {
  const rules::RuleData data = rules_test::GameRuleData();
  Game::Board b;
  b.cells.assign(64, Game::Cell{});
  b.cells[4 * 8 + 4] = {cell::Bomb, 0};
  b.cells[6 * 8 + 1] = {cell::Bomb, 5};
  b.bombs = {{4, 4, 1}, {6, 1, 6}};
  b.tray[1] = {0, 0};
  b.tray[2] = {0, 1};
  std::string error;
  std::optional<Game> game = Game::FromBoard(Mode::Bomb, b, rules::Stream(9), data, &error);
  ASSERT_TRUE(game) << error;
  ASSERT_TRUE(game->Place(1, 0, 0));
  const Outcome& o = game->outcome();
  ASSERT_TRUE(o.exploded);
  EXPECT_EQ(*o.exploded, (Outcome::At{4, 4}));
  EXPECT_TRUE(o.over);
  EXPECT_EQ(game->ending(), Game::Ending::Bomb);
  EXPECT_FALSE(o.dealt);  // slot 2 still holds its piece
  EXPECT_EQ(game->TraySlot(2).piece, 0);
}

TEST(Outcome, ABoardNoGameOfTheModeCouldStandAtIsRefused) {
  const rules::RuleData data = rules_test::GameRuleData();
  struct Case {
    const char* what;
    Mode mode;
    void (*spoil)(Game::Board&);
  };
  const Case cases[] = {
      {"too few cells", Mode::Timed, [](Game::Board& b) { b.cells.pop_back(); }},
      {"a status that does not exist", Mode::Timed, [](Game::Board& b) { b.cells[9].status = 7; }},
      {"a colour that does not exist", Mode::Timed, [](Game::Board& b) { b.cells[1].colour = rules::kJewelColours; }},
      {"a marker cell without its marker", Mode::Timed, [](Game::Board& b) { b.markers.clear(); }},
      {"a marker off its cell", Mode::Timed, [](Game::Board& b) { b.markers[0].j = 4; }},
      {"a marker beyond its seconds", Mode::Timed,
       [](Game::Board& b) { b.markers[0].count = rules::kMarkerSecondsMax + 1; }},
      {"markers without a clock", Mode::Classic, [](Game::Board&) {}},
      {"a piece that does not exist", Mode::Timed,
       [](Game::Board& b) {
         b.tray[1] = {100000, 0};
       }},
      {"a negative score", Mode::Timed, [](Game::Board& b) { b.score = -1; }},
      {"a bomb in a mode without bombs", Mode::Timed,
       [](Game::Board& b) {
         b.bombs.push_back({7, 7, 3});
       }},
  };
  for (const Case& c : cases) {
    Game::Board b = RowWithARocketAndAMarker();
    c.spoil(b);
    std::string error;
    EXPECT_FALSE(Game::FromBoard(c.mode, b, rules::Stream(1), data, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // The unspoilt board goes on, and a board with an empty tray is dealt one.
  Game::Board empty = RowWithARocketAndAMarker();
  empty.tray[0] = {};
  std::optional<Game> dealt = Game::FromBoard(Mode::Timed, empty, rules::Stream(1), data);
  ASSERT_TRUE(dealt);
  EXPECT_GE(dealt->TraySlot(0).piece, 0);
  EXPECT_EQ(dealt->state(), Game::State::Playing);
}

// The deal: 12 templates below 3000 points, 13 from 3000, 14 from 5000; colours 0..5.
TEST(Deal, TheTemplatesDealtGrowWithTheScore) {
  const int templateCount = static_cast<int>(rules_test::GameRuleData().pieces.size());
  for (auto [score, templates] : {std::pair{2999, 12}, {3000, 13}, {4999, 13}, {5000, 14}}) {
    SCOPED_TRACE(score);
    rules::Stream stream(static_cast<uint64_t>(score));
    std::set<int> ids;
    for (int k = 0; k < 450; ++k) {
      const rules::Dealt d = rules::DealPiece(stream, score, templateCount);
      ids.insert(d.id);
      EXPECT_GE(d.colour, 0);
      EXPECT_LT(d.colour, rules::kJewelColours);
    }
    EXPECT_EQ(static_cast<int>(ids.size()), templates);
    EXPECT_EQ(*ids.rbegin(), templates - 1);
  }
}

}  // namespace
