/*
 * Keeps cell statuses and the keepers' drawn pieces in step, with no state of its own. New
 * specials go from ChooseCell, which draws on the game's random stream, to a Create method that
 * has the keeper place a piece at the cell's position. Counters are either stepped here
 * (CheckExplose, CheckAddTime) or copied from the rules' result (ShowBombs, ShowClockStep). For a
 * cleared cell, MarkEaten stops the counters and ResolveAt starts the removal.
 */
#include "block/board_items/cells_board_items.h"

#include <algorithm>
#include <cstdlib>

#include "block/board_items/bomb.h"
#include "block/board_items/rocket.h"
#include "block/board_items/time_add.h"
#include "block/cells.h"
#include "block/data.h"
#include "block/game_random.h"
#include "effects/sound_manager.h"
#include "platform/log.h"
#include "platform/singleton.h"
#include "rules/draws.h"
#include "rules/outcome.h"

namespace block {

namespace {

constexpr eng::Color kSpecialTint{1, 1, 1, 200.0f / 255.0f};

Cell* CellAt(int i, int j) { return Cells::instance ? Cells::instance->CellAt(i, j) : nullptr; }

// The sign of delta is dropped, so -3 and 3 both give 0.3 s. Rocket::SetInvisible uses the same
// factor, which keeps rockets, bombs and markers on one wave.
float WaveDelay(int delta) { return static_cast<float>(std::abs(delta)) * 0.1f; }

}  // namespace

CellsBoardItems::Choice CellsBoardItems::ChooseCell() {
  Choice c;
  const int n = Data::MATRIX_N;
  if (!Cells::instance || n <= 0) return c;
  const rules::CellChoice r = rules::ChooseItemCell(game_random::Game(), n, [](int i, int j) {
    const Cell* cell = CellAt(i, j);
    return cell ? cell->status : cell_status::Empty;
  });
  c.i = r.i;
  c.j = r.j;
  c.lastStatus = r.lastStatus;
  c.found = r.found;
  return c;
}

// Writes the Bomb status itself because CreateBomb, unlike the rocket and marker versions, leaves
// it alone. Without a keeper it returns before the cell is changed.
bool CellsBoardItems::SetActiveBomb() {
  const Choice c = ChooseCell();
  if (c.lastStatus == cell_status::Obstacle || !c.found) return false;
  Cell* cell = CellAt(c.i, c.j);
  if (!cell || !PoolsBomb::instance) return false;
  cell->SetStatus(cell_status::Bomb);
  CreateBomb(c.i, c.j, BOMB_COUNT_START);
  return true;
}

// Makes up to max draws, not max rockets: a draw that finds no cell is not repeated. Each rocket's
// status is written before the next draw, so that draw sees the cell as special.
void CellsBoardItems::SetActiveRocket(int max) {
  for (int k = 0; k < max; ++k) {
    const Choice c = ChooseCell();
    // In hard mode a draw that ends on an obstacle ends this placement's rockets.
    if (c.lastStatus == cell_status::Obstacle) return;
    if (c.found) CreateRocket(c.i, c.j);
  }
}

void CellsBoardItems::SetActiveAddTime(int max) {
  for (int k = 0; k < max; ++k) {
    const Choice c = ChooseCell();
    // The seconds come from the same stream as the cell and only after one was found, so a failed
    // search uses up no number for them.
    if (c.found) CreateAddTime(c.i, c.j, rules::MarkerSeconds(game_random::Game()));
  }
}

void CellsBoardItems::CreateBomb(int i, int j, int count) {
  eng::log::Info("Create Bomb from Cells");
  Cell* cell = CellAt(i, j);
  if (!cell || !PoolsBomb::instance) return;
  PoolsBomb::instance->Create(i, j, count, cell->object().Position());
}

void CellsBoardItems::CreateRocket(int i, int j) {
  Cell* cell = CellAt(i, j);
  if (!cell || !PoolsRocket::instance) return;
  cell->SetStatus(cell_status::Rocket);
  cell->SetFrontColor(kSpecialTint);
  PoolsRocket::instance->Create(i, j, cell->object().Position());
}

void CellsBoardItems::CreateAddTime(int i, int j, int time) {
  Cell* cell = CellAt(i, j);
  if (!cell || !PoolAddTime::instance) return;
  cell->SetStatus(cell_status::AddTime);
  cell->SetFrontColor(kSpecialTint);
  PoolAddTime::instance->Create(i, j, time, cell->object().Position());
}

bool CellsBoardItems::CheckExplose() {
  PoolsBomb* pools = PoolsBomb::instance;
  if (!pools || !Cells::instance) return false;
  for (Bomb* b : pools->listBomb.Items()) {
    if (b->IsEat) continue;
    b->Count -= 1;
    b->ShowCount();
    // A count of 0 or less explodes only while the cell is active: Count 1 becomes 0 here and
    // blows up an occupied cell, while a bomb on an emptied cell is passed over.
    if (b->Count <= 0 && Cells::instance->IsActiveCell(b->IBomb, b->JBomb)) {
      pools->Explode(b);
      return true;  // the bombs after it are not stepped
    }
  }
  return false;
}

// Copies counts from the outcome, matched by cell, instead of subtracting, so showing the same
// outcome twice does not count twice.
bool CellsBoardItems::ShowBombs(const rules::Outcome& outcome) {
  PoolsBomb* pools = PoolsBomb::instance;
  if (!pools) return false;
  for (Bomb* b : pools->listBomb.Items()) {
    if (b->IsEat) continue;
    for (const rules::Outcome::Item& r : outcome.bombs)
      if (r.i == b->IBomb && r.j == b->JBomb && r.count != b->Count) {
        b->Count = r.count;
        b->ShowCount();
      }
    if (outcome.exploded && outcome.exploded->i == b->IBomb && outcome.exploded->j == b->JBomb) {
      pools->Explode(b);
      return true;
    }
  }
  return false;
}

void CellsBoardItems::ShowClockStep(const rules::Game& game) {
  PoolAddTime* pools = PoolAddTime::instance;
  if (!pools) return;
  const rules::Outcome& step = game.outcome();
  for (TimeAdd* m : pools->listAddTime.Items()) {
    if (m->IsEat) continue;
    const bool expired = std::any_of(step.expired.begin(), step.expired.end(), [m](const rules::Outcome::At& a) {
      return a.i == m->IAddTime && a.j == m->JAddTime;
    });
    if (!expired) {
      // A live marker with no entry in the game's list keeps its old count.
      for (const rules::Game::Item& r : game.markers())
        if (r.i == m->IAddTime && r.j == m->JAddTime) m->Count = r.count;
      m->ShowCount();
      continue;
    }
    m->Count = 0;
    m->ShowCount();
    // Run out: the cell keeps an ordinary jewel at full opacity.
    if (Cell* cell = CellAt(m->IAddTime, m->JAddTime)) {
      cell->SetStatus(cell_status::Jewel);
      cell->SetFrontColor(eng::Color::White());
    }
    pools->Remove(m);
  }
}

// A marker at 2 goes to 1 and stays; one at 1 goes to 0 and is removed in the same call, its cell
// left occupied.
void CellsBoardItems::CheckAddTime() {
  PoolAddTime* pools = PoolAddTime::instance;
  if (!pools) return;
  for (TimeAdd* m : pools->listAddTime.Items()) {
    if (m->IsEat) continue;
    m->Count -= 1;
    m->ShowCount();
    if (m->Count > 0) continue;
    // Run out: the cell keeps an ordinary jewel at full opacity.
    if (Cell* cell = CellAt(m->IAddTime, m->JAddTime)) {
      cell->SetStatus(cell_status::Jewel);
      cell->SetFrontColor(eng::Color::White());
    }
    pools->Remove(m);
  }
}

// Does not look at IsEat, so a defused bomb still waiting for its removal reports its count too.
int CellsBoardItems::BombCountAt(int i, int j) {
  int count = 0;
  if (PoolsBomb::instance)
    for (const Bomb* b : PoolsBomb::instance->listBomb.Items())
      if (b->CheckVisible(i, j)) count = b->Count;
  return count;
}

int CellsBoardItems::AddTimeAt(int i, int j) {
  int seconds = 0;
  if (PoolAddTime::instance)
    for (const TimeAdd* m : PoolAddTime::instance->listAddTime.Items())
      if (m->CheckVisible(i, j)) seconds = m->Count;
  return seconds;
}

// The flag is needed because a piece stays listed until its delayed removal; without it, a step in
// between would still count it down.
void CellsBoardItems::MarkEaten(int i, int j) {
  if (Data::Rules().bombs && PoolsBomb::instance)
    for (Bomb* b : PoolsBomb::instance->listBomb.Items())
      if (b->CheckVisible(i, j)) b->IsEat = true;
  if (Data::Rules().clock && PoolAddTime::instance)
    for (TimeAdd* m : PoolAddTime::instance->listAddTime.Items())
      if (m->CheckVisible(i, j)) m->IsEat = true;
}

// Rockets have no mode check because they occur in every mode. With delta 0 a rocket launches
// inside this loop and leaves the list, which the copy from Items allows.
void CellsBoardItems::ResolveAt(int i, int j, int delta) {
  if (PoolsRocket::instance)
    for (Rocket* r : PoolsRocket::instance->pooledObjects.Items())
      if (r->CheckVisible(i, j)) r->SetInvisible(delta);
  if (Data::Rules().bombs && PoolsBomb::instance)
    for (Bomb* b : PoolsBomb::instance->listBomb.Items())
      if (b->CheckVisible(i, j)) PoolsBomb::instance->PoolObject(b, WaveDelay(delta));
  if (Data::Rules().clock && PoolAddTime::instance)
    for (TimeAdd* m : PoolAddTime::instance->listAddTime.Items())
      if (m->CheckVisible(i, j)) PoolAddTime::instance->PoolObject(m, WaveDelay(delta));
}

// The status picks the keeper, so it must match the piece on the cell; other statuses have nothing
// to wobble.
void CellsBoardItems::Effect(int status, int i, int j, bool isShake) {
  switch (status) {
    case cell_status::Bomb: eng::Required(PoolsBomb::instance).Effect(i, j, isShake); break;
    case cell_status::Rocket: eng::Required(PoolsRocket::instance).Effect(i, j, isShake); break;
    case cell_status::AddTime: eng::Required(PoolAddTime::instance).Effect(i, j, isShake); break;
    default: break;
  }
}

}  // namespace block
