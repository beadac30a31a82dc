#include "rules/game.h"

#include <algorithm>
#include <limits>

namespace rules {

Game::Game(Mode mode, uint64_t seed, const RuleData& data)
    : mode_(Row(mode)), data_(data), stream_(seed), n_(mode_.board.size) {
  cells_.assign(static_cast<size_t>(n_ * n_), Cell{});
  // As a new game starts on screen: the tray, then the clock, then the layout.
  Deal();
  if (mode_.rules.hardLayouts) {
    hardLayout_ = HardLayout(stream_);
    if (hardLayout_ < static_cast<int>(data_.hardLayouts.size()))
      for (auto [i, j] : data_.hardLayouts[static_cast<size_t>(hardLayout_)])
        if (OnBoard(i, j)) CellAt(i, j).status = cell::Obstacle;
  }
  AfterMove();
}

bool Game::Fits(int slot, int row, int column) const {
  if (slot < 0 || slot >= kTraySlots) return false;
  const Slot& s = tray_[slot];
  if (s.piece < 0 || s.piece >= static_cast<int>(data_.pieces.size())) return false;
  for (auto [di, dj] : data_.pieces[static_cast<size_t>(s.piece)].cells) {
    const int i = row + di, j = column + dj;
    if (!OnBoard(i, j) || At(i, j).status != cell::Empty) return false;
  }
  return true;
}

bool Game::AnyFits() const {
  for (int s = 0; s < kTraySlots; ++s)
    for (int i = 0; i < n_; ++i)
      for (int j = 0; j < n_; ++j)
        if (Fits(s, i, j)) return true;
  return false;
}

void Game::Deal() {
  for (Slot& s : tray_) {
    const Dealt d = DealPiece(stream_, score_, static_cast<int>(data_.pieces.size()));
    s = {d.id, d.colour};
  }
}

void Game::Empty(int i, int j, bool grant, std::vector<std::pair<int, int>>& rockets) {
  Cell& c = CellAt(i, j);
  if (c.status == cell::Obstacle || c.status == cell::Empty) return;
  if (c.status == cell::Rocket) rockets.emplace_back(i, j);
  auto here = [i, j](const Item& it) { return it.i == i && it.j == j; };
  std::erase_if(bombs_, here);
  for (const Item& m : markers_)
    if (here(m) && grant) secondsLeft_ += m.count;
  std::erase_if(markers_, here);
  c.status = cell::Empty;
}

void Game::FlyRockets(std::vector<std::pair<int, int>> rockets) {
  // Each rocket clears its row and its column (obstacles stay); a rocket met goes off too.
  while (!rockets.empty()) {
    const auto [ri, rj] = rockets.back();
    rockets.pop_back();
    for (int k = 0; k < n_; ++k) {
      Empty(ri, k, false, rockets);
      Empty(k, rj, false, rockets);
    }
  }
}

bool Game::Place(int slot, int row, int column) {
  if (state_ != State::Playing || !Fits(slot, row, column)) return false;
  const Slot piece = tray_[slot];
  const auto& shape = data_.pieces[static_cast<size_t>(piece.piece)].cells;
  score_ = AddPoints(score_, static_cast<long long>(shape.size()));
  std::vector<int> rows, cols;
  for (auto [di, dj] : shape) {
    const int i = row + di, j = column + dj;
    CellAt(i, j) = {cell::Jewel, piece.colour};
    if (std::find(rows.begin(), rows.end(), i) == rows.end()) rows.push_back(i);
    if (std::find(cols.begin(), cols.end(), j) == cols.end()) cols.push_back(j);
  }
  auto complete = [this](bool isRow, int index) {
    for (int k = 0; k < n_; ++k) {
      const int s = isRow ? At(index, k).status : At(k, index).status;
      if (s == cell::Empty || s == cell::Obstacle) return false;
    }
    return true;
  };
  std::vector<std::pair<int, int>> cleared;
  int lines = 0;
  for (int r : rows)
    if (complete(true, r)) {
      ++lines;
      for (int k = 0; k < n_; ++k) cleared.emplace_back(r, k);
    }
  for (int c : cols)
    if (complete(false, c)) {
      ++lines;
      for (int k = 0; k < n_; ++k) cleared.emplace_back(k, c);
    }

  std::vector<std::pair<int, int>> rockets;
  auto status = [this](int i, int j) { return At(i, j).status; };
  if (lines > 0) {
    score_ = AddPoints(score_, ClearPoints(lines));
    for (auto [i, j] : cleared) Empty(i, j, true, rockets);
  } else {
    if (mode_.rules.bombs) {
      if (countStep_ < std::numeric_limits<int>::max()) ++countStep_;
      if (countStep_ >= kBombArmAfter) {
        const CellChoice c = ChooseItemCell(stream_, n_, status);
        if (c.lastStatus != cell::Obstacle && c.found) {
          CellAt(c.i, c.j).status = cell::Bomb;
          bombs_.push_back({c.i, c.j, kBombCountStart});
          countStep_ = 0;
        }
      }
    }
    for (int k = 0, tries = RocketTries(stream_); k < tries; ++k) {
      const CellChoice c = ChooseItemCell(stream_, n_, status);
      if (c.lastStatus == cell::Obstacle) break;
      if (c.found) CellAt(c.i, c.j).status = cell::Rocket;
    }
    if (mode_.rules.clock) {
      for (int k = 0, tries = MarkerTries(stream_); k < tries; ++k) {
        const CellChoice c = ChooseItemCell(stream_, n_, status);
        if (!c.found) continue;
        CellAt(c.i, c.j).status = cell::AddTime;
        markers_.push_back({c.i, c.j, MarkerSeconds(stream_)});
      }
    }
  }
  // Every bomb counts down after every placement; the first at zero ends the game.
  if (mode_.rules.bombs) {
    for (Item& b : bombs_) {
      if (--b.count <= 0 && At(b.i, b.j).status != cell::Empty) {
        state_ = State::Over;
        ending_ = Ending::Bomb;
        break;
      }
    }
  }
  FlyRockets(std::move(rockets));
  tray_[slot] = Slot{};
  if (std::all_of(std::begin(tray_), std::end(tray_), [](const Slot& s) { return s.piece < 0; })) Deal();
  AfterMove();
  return true;
}

void Game::AfterMove() {
  if (state_ == State::Over) return;
  state_ = AnyFits() ? State::Playing : State::Stuck;
}

bool Game::ClockTo(int steps) {
  if (!mode_.rules.clock || state_ == State::Over || steps < clockSteps_) return false;
  while (clockSteps_ < steps) {
    if (secondsLeft_ <= 0) {  // the step that finds the clock at zero: time is up
      state_ = State::Over;
      ending_ = Ending::Clock;
      return false;
    }
    --secondsLeft_;
    ++clockSteps_;
    for (auto it = markers_.begin(); it != markers_.end();) {
      if (--it->count > 0) {
        ++it;
        continue;
      }
      CellAt(it->i, it->j).status = cell::Jewel;  // run out: an ordinary jewel stays
      it = markers_.erase(it);
    }
  }
  return true;
}

bool Game::Revive() {
  if (state_ != State::Stuck) return false;
  const Corner c = ReviveCorner(stream_, n_);
  std::vector<std::pair<int, int>> rockets;
  for (int i = c.i; i < c.i + kReviveSpan; ++i)
    for (int j = c.j; j < c.j + kReviveSpan; ++j)
      if (OnBoard(i, j)) Empty(i, j, false, rockets);
  FlyRockets(std::move(rockets));
  if (mode_.rules.clock) secondsLeft_ += kReviveSeconds;
  state_ = State::Playing;
  AfterMove();
  return true;
}

void Game::Decline() {
  if (state_ != State::Stuck) return;
  state_ = State::Over;
  ending_ = Ending::NoMoves;
}

}  // namespace rules
