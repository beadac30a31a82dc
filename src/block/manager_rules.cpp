// The rules' game kept in step with the board: started with every game, moved with every
// placement, clock step, revive and ending, and compared with the board at every end-of-move
// check. It takes no decision yet: the board still decides, and a disagreement is logged with
// the first cell, item or number that differs.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "block/block.h"
#include "block/board_items/bomb.h"
#include "block/board_items/time_add.h"
#include "block/cells.h"
#include "block/clock/time_count.h"
#include "block/data.h"
#include "block/game_data.h"
#include "block/game_random.h"
#include "block/manager.h"
#include "block/rule_data.h"
#include "platform/log.h"

namespace block {

namespace {

// Returns void, so a check can log and leave in one statement: return Disagree(...).
void Disagree(const std::string& what) { eng::log::Error("Manager: the board and the rules disagree: " + what); }

std::string At(int i, int j) { return "(" + std::to_string(i) + ", " + std::to_string(j) + ")"; }

using Items = std::vector<rules::Game::Item>;

// Takes a copy and orders it by row, then column, so the order in which the pools or the rules
// list their items cannot show up as a difference.
Items Sorted(Items v) {
  std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return std::pair(a.i, a.j) < std::pair(b.i, b.j); });
  return v;
}

std::string Describe(const Items& items) {
  std::ostringstream s;
  for (const auto& it : items) s << At(it.i, it.j) << '=' << it.count << ' ';
  return s.str();
}

// Both lists must be sorted first. The four-iterator std::equal also returns false when the
// lengths differ, so a missing or extra item counts.
bool SameItems(const Items& a, const Items& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return x.i == y.i && x.j == y.j && x.count == y.count; });
}

}  // namespace

// Needs the stream seeded first: the game is built from its seed. emplace drops the previous
// rules' game.
void Manager::StartRulesGame() { rulesGame.emplace(Data::idTypeGame, game_random::GameSeed(), GameRuleData()); }

void Manager::GoOnInRules(const GameData& saved, bool withAddTime) {
  const int n = Data::MATRIX_N;
  rules::Game::Board b;
  // Row by row, n * n cells; a cell the record doesn't mention keeps the default.
  b.cells.assign(static_cast<size_t>(n * n), rules::Game::Cell{});
  for (const auto& c : saved.cells) {
    // An outside column would land on another cell: with n = 8, (0, 9) gives index 9, which is (1,
    // 1).
    if (c.i < 0 || c.j < 0 || c.i >= n || c.j >= n) continue;
    // An obstacle's picture is the seventh; its colour means nothing to the rules.
    const int colour = c.status == cell_status::Obstacle ? 0 : c.idSprite;
    b.cells[static_cast<size_t>(c.i * n + c.j)] = {c.status, colour};
    if (Data::Rules().bombs && c.status == cell_status::Bomb) b.bombs.push_back({c.i, c.j, c.count});
    // ReadFile passes false both here and to ApplyCells, so a tutorial step has no markers on
    // either side.
    if (withAddTime && Data::Rules().clock && c.status == cell_status::AddTime)
      b.markers.push_back({c.i, c.j, c.addTime});
  }
  for (const auto& p : saved.blocks)
    if (p.idPosInBot >= 0 && p.idPosInBot < rules::kTraySlots) b.tray[p.idPosInBot] = {p.id, p.idTypeJewel};
  b.score = saved.score;
  b.countStep = Data::Rules().bombs ? saved.countStep : 0;
  // The time comes from the running clock, not from saved.countTimeLeft, so LoadGameData starts
  // the clock before it calls this. With 12.3 seconds left, 13 steps remain; with 12.0, 12.
  if (Data::Rules().clock && TimeCount::instance) {
    // The clock takes a step while it shows more than 0: ceil(left) steps are left.
    b.secondsLeft = static_cast<int>(std::ceil(TimeCount::instance->countTimeLeft));
    b.clockSteps = TimeCount::instance->steps;
  }
  std::string error;
  rulesGame = rules::Game::FromBoard(Data::idTypeGame, b, game_random::Game(), GameRuleData(), &error);
  // rulesGame is then empty, and the other methods here do nothing until a later start or adoption
  // fills it.
  if (!rulesGame) Disagree("the rules cannot go on from this board (" + error + ")");
}

// The time left stays unset in this record because GoOnInRules doesn't read it.
void Manager::AdoptBoardInRules() {
  GameData d;
  d.score = score;
  d.countStep = countStep;
  if (Cells::instance) d.cells = Cells::instance->GetCellsData();
  for (const Block* b : TrayBlocks()) d.blocks.push_back(b->GetBlockData());
  GoOnInRules(d, true);
}

void Manager::PlaceInRules(int slot, int row, int column) {
  if (rulesGame && !rulesGame->Place(slot, row, column))
    Disagree("the rules refuse the placement of slot " + std::to_string(slot) + " on " + At(row, column));
}

void Manager::ClockInRules(int steps, bool timeUp) {
  if (!rulesGame || rulesGame->state() == rules::Game::State::Over) return;
  // The two flags have opposite senses: ClockTo gives true while time remains, so equal values
  // mean that only one side has run out.
  if (rulesGame->ClockTo(steps) == timeUp)
    Disagree("clock step " + std::to_string(steps) +
             (timeUp ? " is time up on the board only" : " is time up in the rules only"));
}

// ClearReviveSquare calls this before it reads the revived corner from the outcome, so that board
// and rules clear the same square.
void Manager::ReviveInRules() {
  if (rulesGame && !rulesGame->Revive()) Disagree("the rules offer no revive here");
}

void Manager::DeclineInRules() {
  if (rulesGame) rulesGame->Decline();
}

// Stops at the first difference, so one check logs at most one line.
void Manager::CheckAgainstRules() {
  if (!rulesGame || !Cells::instance || !Cells::instance->Built()) return;
  const rules::Game& g = *rulesGame;
  const int n = Data::MATRIX_N;
  // Comes before the cell loop, which uses the board's n to index the rules' cells.
  if (g.size() != n) return Disagree("board size");
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const Cell* c = Cells::instance->CellAt(i, j);
      if (!c) continue;
      const rules::Game::Cell& r = g.At(i, j);
      if (c->status != r.status)
        return Disagree("cell " + At(i, j) + " is " + std::to_string(c->status) + " on the board, " +
                        std::to_string(r.status) + " in the rules");
      // Colours count for jewels only; GoOnInRules gives obstacles colour 0, whatever their
      // picture.
      if (c->status == cell_status::Jewel && c->IdSprite != r.colour)
        return Disagree("cell " + At(i, j) + " colour " + std::to_string(c->IdSprite) + " against " +
                        std::to_string(r.colour));
    }
  // Items already marked IsEat are left out, even while the pool still lists them.
  Items bombs, markers;
  if (PoolsBomb::instance)
    for (const Bomb* b : PoolsBomb::instance->listBomb.Items())
      if (!b->IsEat) bombs.push_back({b->IBomb, b->JBomb, b->Count});
  if (PoolAddTime::instance)
    for (const TimeAdd* m : PoolAddTime::instance->listAddTime.Items())
      if (!m->IsEat) markers.push_back({m->IAddTime, m->JAddTime, m->Count});
  bombs = Sorted(bombs);
  markers = Sorted(markers);
  if (const Items r = Sorted(g.bombs()); !SameItems(bombs, r))
    return Disagree("bombs " + Describe(bombs) + "against " + Describe(r));
  if (const Items r = Sorted(g.markers()); !SameItems(markers, r))
    return Disagree("markers " + Describe(markers) + "against " + Describe(r));
  // Tutorial steps skip only the score; the other comparisons still run.
  if (!Data::InTutorial() && score != g.score())
    return Disagree("score " + std::to_string(score) + " against " + std::to_string(g.score()));
  if (Data::Rules().bombs && countStep != g.countStep())
    return Disagree("bomb step " + std::to_string(countStep) + " against " + std::to_string(g.countStep()));
  rules::Game::Slot tray[rules::kTraySlots];
  for (const Block* b : TrayBlocks())
    if (b->idPosInBot >= 0 && b->idPosInBot < rules::kTraySlots) tray[b->idPosInBot] = {b->id, b->idSprite};
  // Colour is ignored when both slots are empty. If the log shows the same piece twice, as in
  // "holds 4 against 4", the colours differ.
  for (int s = 0; s < rules::kTraySlots; ++s)
    if (tray[s].piece != g.TraySlot(s).piece || (tray[s].piece >= 0 && tray[s].colour != g.TraySlot(s).colour))
      return Disagree("tray slot " + std::to_string(s) + " holds " + std::to_string(tray[s].piece) + " against " +
                      std::to_string(g.TraySlot(s).piece));
}

}  // namespace block
