// Line clearing and scoring on the board: finding complete lines after a placement, their
// score and label, the clearing wave, and the other clears (restart, rocket, revive) and the
// game-over effect.
#include <algorithm>
#include <cstdlib>

#include "block/board_items/board_items.h"
#include "block/cells.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block/score_and_effect.h"
#include "effects/pool_crack.h"
#include "effects/shake.h"
#include "effects/sound_manager.h"
#include "platform/random.h"
#include "platform/singleton.h"
#include "platform/tween.h"
#include "rules/draws.h"

namespace block {

namespace {

// The voice by line count (nullptr: none); five or more lines use the last. The points are the
// rules' (rules::ClearPoints).
constexpr const char* kClearVoices[] = {nullptr, "sound_good", "sound_great", "sound_amazing", "sound_exilent"};

// Keeps a row that holds several cells of the piece from being tested, and counted as a line, more
// than once.
void AddUnique(std::vector<int>& list, int v) {
  if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

void EraseAndShake() {
  effects::SoundManager::PlaySound("erase", 0.6f);
  effects::Shake::ShakeScreen();
}

}  // namespace

int Cells::GetScore(int n) {
  if (n <= 0) return 0;
  // The cap keeps the index inside the table: 7 lines use entry 4, 2 lines use entry 1, and a
  // single line finds nullptr and stays silent.
  if (const char* voice = kClearVoices[std::min(n, 5) - 1]) effects::SoundManager::PlaySound(voice, 0.6f);
  return rules::ClearPoints(n);
}

// Marks and scores but empties nothing: the marked cells wait for EatCells. As marking leaves the
// status alone, a column is still found complete after a row crossing it was marked, and such a
// pair gives n = 2.
int Cells::CheckFullCells(const std::vector<BPoint>& matrix, int idTypeBlock) {
  std::vector<int> rows, cols;
  for (const auto& p : matrix) {
    AddUnique(rows, p.x);
    AddUnique(cols, p.y);
  }
  int n = 0;
  auto mark = [](Cell* c) {
    if (!c) return;
    c->IsAbilityEat = true;
    if (c->IsRocket()) Data::isHaveRocketFly = true;
  };
  if (const Manager* m = Manager::instance; m && m->rulesGame) {
    // The lines the rules' game found complete.
    for (const rules::Outcome::Line& line : m->rulesGame->outcome().lines) {
      for (int k = 0; k < Data::MATRIX_N; ++k) mark(line.row ? CellAt(line.index, k) : CellAt(k, line.index));
      ++n;
    }
    // Emptied so that the two loops below find nothing and the same lines are not counted twice.
    rows.clear();
    cols.clear();
  }
  for (int r : rows) {
    if (!LineComplete(true, r, false)) continue;
    for (int j = 0; j < Data::MATRIX_N; ++j) mark(CellAt(r, j));
    ++n;
  }
  for (int c : cols) {
    if (!LineComplete(false, c, false)) continue;
    for (int i = 0; i < Data::MATRIX_N; ++i) mark(CellAt(i, c));
    ++n;
  }
  if (n == 0) return 0;
  EraseAndShake();
  const int points = GetScore(n);  // its voice plays either way
  if (!Data::InTutorial() && Manager::instance && !Manager::instance->rulesGame) Manager::instance->SetScore(points);
  SetLabelScore(matrix, n, idTypeBlock);
  return n;
}

// Needs the marks set by CheckFullCells, so it must run before EatCells drops them. The label
// stands at the mean of the piece's marked cells: x positions 1 and 2 give 1.5.
void Cells::SetLabelScore(const std::vector<BPoint>& matrix, int n, int idTypeBlock) {
  float sx = 0, sy = 0;
  int count = 0;
  for (const auto& p : matrix) {
    Cell* c = CellAt(p.x, p.y);
    if (!c || !c->IsAbilityEat) continue;
    const eng::Vec3 w = c->object().Position();
    sx += w.x;
    sy += w.y;
    ++count;
  }
  if (count == 0) return;  // every complete line passes through the piece
  eng::Required(Manager::instance).PlayDecorations(true);
  if (ScoreAndEffect::instance)
    ScoreAndEffect::instance->SetActive(n, idTypeBlock, {sx / count, sy / count, -3.0f}, GetScore(n));
}

// The first piece cell on a marked line clears all of it and drops the marks, so later piece cells
// and a crossing line find those cells done. The wave spreads from that first cell: with the piece
// at column 3, the cell at column 5 gets delta -2 and bursts after 0.2 s.
void Cells::EatCells(const std::vector<BPoint>& matrix, int idSprite) {
  eng::Required(effects::PoolCrack::instance).PoolObject(true);
  for (const auto& p : matrix) {
    for (int j = 0; j < Data::MATRIX_N; ++j)
      if (Cell* c = CellAt(p.x, j); c && c->IsAbilityEat) EatCell(p.x, j, p.y - j, idSprite);
    for (int i = 0; i < Data::MATRIX_N; ++i)
      if (Cell* c = CellAt(i, p.y); c && c->IsAbilityEat) EatCell(i, p.y, p.x - i, idSprite);
  }
  EraseAndShake();
}

void Cells::EatCell(int i, int j, int delta, int idSprite) {
  Cell* c = CellAt(i, j);
  if (!c) return;
  // The state changes at once; only the drawing lags behind with the wave. This also zeroes the
  // cell's IdSprite, so the colour for the effects has to come in as an argument.
  SetActiveCell(false, 0, 0, i, j);
  // Read back rather than set to false, since SetActiveCell leaves an obstacle in place.
  c->isAbilityFull = c->status != cell_status::Empty;
  c->IsAbilityEat = false;
  c->EatEffect(delta, idSprite);
  c->SetActiveEffect(delta, idSprite);
  board_items::ResolveAt(i, j, delta);
}

bool Cells::EatCells() {
  bool cleared = false;
  for (int i = 0; i < Data::MATRIX_N; ++i) {
    for (int j = 0; j < Data::MATRIX_N; ++j) {
      Cell* c = CellAt(i, j);
      if (!c || c->status == cell_status::Empty || c->status == cell_status::Obstacle) continue;
      EatCell(i, j, 0, c->IdSprite);
      cleared = true;
    }
  }
  EraseAndShake();
  return cleared;
}

void Cells::EatCells(int i, int j) {
  Cell* c = CellAt(i, j);
  if (!c || c->status == cell_status::Empty || c->status == cell_status::Obstacle) return;
  EatCell(i, j, 0, c->IdSprite);
}

// Shakes the occupied cells of the 5 x 5 square whose lowest row and leftmost column are given,
// and clears only after the last shake. Where the square reaches past the board's edge, CellAt
// gives null and those places are skipped.
void Cells::EatCellsSaveMe(int xRandom, int yRandom) {
  auto finish = [this, xRandom, yRandom] {
    EraseAndShake();
    for (int r = xRandom; r < xRandom + 5; ++r)
      for (int c = yRandom; c < yRandom + 5; ++c)
        if (Cell* cell = CellAt(r, c)) EatCell(r, c, 0, cell->IdSprite);
    Data::isGameOver = false;
    eng::Required(Manager::instance).CheckAbilitiContinue();
  };
  saveMeShaking_ = 0;
  for (int r = xRandom; r < xRandom + 5; ++r) {
    for (int c = yRandom; c < yRandom + 5; ++c) {
      Cell* cell = CellAt(r, c);
      if (!cell || cell->status == cell_status::Empty) continue;
      ++saveMeShaking_;
      eng::SceneObject* obj = &cell->object();
      eng::tw::ShakeRotation(obj, 1.5f, 10.0f, 10, 90.0f)
          .SetDelay(eng::rng::Range(0.1f, 0.3f))
          .SetRealtime()
          .OnComplete([this, obj, finish] {
            eng::tw::Kill(obj);
            obj->SetLocalRotation(0);
            // The random delays let the shakes end at different moments, so a shared counter finds
            // the last one: with 7 cells, the seventh end takes it from 1 to 0 and starts the
            // clear.
            if (--saveMeShaking_ == 0) finish();
          });
    }
  }
}

// Goes up from the bottom, obstacles included: row 3 begins to fade after 0.3 s.
void Cells::GameOverEffect() {
  for (int i = 0; i < Data::MATRIX_N; ++i)
    for (int j = 0; j < Data::MATRIX_N; ++j)
      if (Cell* c = CellAt(i, j); c && c->status != cell_status::Empty) c->Clear(0.1f * static_cast<float>(i));
}

}  // namespace block
