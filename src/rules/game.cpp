/*
 * Plays the block game as pure state: a board, a three-slot tray, a score, bomb and marker
 * counters, a clock and one random stream. Place, ClockTo, Revive and Decline each reset outcome_
 * first and record in it what they changed, for the caller to read before the next call. Cells are
 * emptied through Empty, which queues the rockets it meets for FlyRockets. After a placement or a
 * revive, AfterMove decides between Playing and Stuck, while Over is final. The same seed and
 * calls give the same game only while the order of stream draws stays as it is.
 */
#include "rules/game.h"

#include <algorithm>
#include <limits>

namespace rules {

// Keeps a pointer to `data`, which must therefore outlive the game.
Game::Game(Mode mode, uint64_t seed, const RuleData& data)
    : mode_(&Row(mode)), data_(&data), stream_(seed), n_(mode_->board.size) {
  cells_.assign(static_cast<size_t>(n_ * n_), Cell{});
  // As a new game starts on screen: the tray, then the clock, then the layout.
  Deal();
  if (mode_->rules.hardLayouts) {
    hardLayout_ = HardLayout(stream_);
    // A layout number beyond the loaded list leaves the board empty, but its draw has still been
    // taken from the stream.
    if (hardLayout_ < static_cast<int>(data_->hardLayouts.size()))
      for (auto [i, j] : data_->hardLayouts[static_cast<size_t>(hardLayout_)])
        if (OnBoard(i, j)) CellAt(i, j).status = cell::Obstacle;
  }
  // Needed even on a new board, since obstacles may leave no room for the pieces dealt.
  AfterMove();
}

// Draws nothing, so a restored stream keeps its position; FromBoard fills in the rest and settles
// the state.
Game::Game(const ModeRow& mode, const RuleData& data, const Stream& stream)
    : mode_(&mode), data_(&data), stream_(stream), n_(mode_->board.size) {
  cells_.assign(static_cast<size_t>(n_ * n_), Cell{});
}

namespace {

// Why `items` (bombs or markers, of cell status `status`) do not match the board's cells of
// that status, or empty when each such cell holds one item with a counter in 0..`most`.
std::string ItemsMismatch(const std::vector<Game::Cell>& cells, int n, const std::vector<Game::Item>& items, int status,
                          int most, const char* what) {
  // Counts the items on each cell, so the match is checked both ways: no item without its cell, no
  // cell without its item.
  std::vector<int> held(cells.size(), 0);
  for (const Game::Item& it : items) {
    if (it.i < 0 || it.j < 0 || it.i >= n || it.j >= n) return std::string(what) + " off the board";
    // Cells are stored row by row: on a board of side 8, (2, 3) is at 19. The range check above
    // must come first.
    const size_t at = static_cast<size_t>(it.i * n + it.j);
    if (cells[at].status != status) return std::string(what) + " on a cell of another status";
    if (++held[at] > 1) return std::string("two ") + what + "s on one cell";
    if (it.count < 0 || it.count > most) return std::string(what) + " counter " + std::to_string(it.count);
  }
  for (size_t at = 0; at < cells.size(); ++at)
    if (cells[at].status == status && held[at] == 0) return std::string(what) + " cell without its " + what;
  return "";
}

}  // namespace

// Checks the whole board before building a game, so a refusal returns nullopt with no half-filled
// game; the reason is written only when `error` is not null.
std::optional<Game> Game::FromBoard(Mode mode, const Board& board, const Stream& stream, const RuleData& data,
                                    std::string* error) {
  const ModeRow& row = Row(mode);
  const int n = row.board.size;
  auto refuse = [error](std::string why) -> std::optional<Game> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (board.cells.size() != static_cast<size_t>(n * n))
    return refuse(std::to_string(board.cells.size()) + " cells for a board of " + std::to_string(n * n));
  for (const Cell& c : board.cells) {
    static constexpr int kStatuses[] = {cell::Empty,  cell::Jewel,   cell::Star,    cell::Bomb,
                                        cell::Rocket, cell::AddTime, cell::Obstacle};
    if (std::find(std::begin(kStatuses), std::end(kStatuses), c.status) == std::end(kStatuses))
      return refuse("cell status " + std::to_string(c.status));
    if (c.colour < 0 || c.colour >= kJewelColours) return refuse("jewel colour " + std::to_string(c.colour));
  }
  if (!row.rules.bombs && !board.bombs.empty()) return refuse("bombs in a mode without bombs");
  if (!row.rules.clock && !board.markers.empty()) return refuse("extra-time markers in a mode without a clock");
  if (row.rules.bombs)
    if (auto why = ItemsMismatch(board.cells, n, board.bombs, cell::Bomb, kBombCountStart, "bomb"); !why.empty())
      return refuse(why);
  if (row.rules.clock)
    if (auto why = ItemsMismatch(board.cells, n, board.markers, cell::AddTime, kMarkerSecondsMax, "marker");
        !why.empty())
      return refuse(why);
  for (const Slot& s : board.tray) {
    // -1 is a used slot. The upper bound is the number of loaded templates, not the number the
    // score would allow.
    if (s.piece < -1 || s.piece >= static_cast<int>(data.pieces.size()))
      return refuse("piece template " + std::to_string(s.piece));
    if (s.colour < 0 || s.colour >= kJewelColours) return refuse("piece colour " + std::to_string(s.colour));
  }
  if (board.score < 0 || board.countStep < 0 || board.secondsLeft < 0 || board.clockSteps < 0)
    return refuse("a negative score, step counter or clock");

  Game g(row, data, stream);
  g.cells_ = board.cells;
  g.bombs_ = board.bombs;
  g.markers_ = board.markers;
  std::copy(std::begin(board.tray), std::end(board.tray), std::begin(g.tray_));
  g.score_ = board.score;
  g.countStep_ = board.countStep;
  g.secondsLeft_ = board.secondsLeft;
  g.clockSteps_ = board.clockSteps;
  // Without a piece the game would count as stuck, so an empty tray is dealt here, after the score
  // is restored because the deal depends on it.
  if (std::all_of(std::begin(g.tray_), std::end(g.tray_), [](const Slot& s) { return s.piece < 0; })) g.Deal();
  g.AfterMove();
  return g;
}

// The stream is not included: it has to be kept beside the board and handed to FromBoard for later
// draws to continue the same way.
Game::Board Game::Saved() const {
  Board b;
  b.cells = cells_;
  b.bombs = bombs_;
  b.markers = markers_;
  std::copy(std::begin(tray_), std::end(tray_), std::begin(b.tray));
  b.score = score_;
  b.countStep = countStep_;
  b.secondsLeft = secondsLeft_;
  b.clockSteps = clockSteps_;
  return b;
}

bool Game::Fits(int slot, int row, int column) const {
  if (slot < 0 || slot >= kTraySlots) return false;
  const Slot& s = tray_[slot];
  if (s.piece < 0 || s.piece >= static_cast<int>(data_->pieces.size())) return false;
  for (auto [di, dj] : data_->pieces[static_cast<size_t>(s.piece)].cells) {
    const int i = row + di, j = column + dj;
    // OnBoard is tested first, so At is not asked for a cell outside the board.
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

// Uses the score as it stands, so Place deals after adding its points: a move from 2950 to 3026
// already draws from 13 templates, if that many are loaded.
void Game::Deal() {
  for (Slot& s : tray_) {
    const Dealt d = DealPiece(stream_, score_, static_cast<int>(data_->pieces.size()));
    s = {d.id, d.colour};
  }
}

// Has to be called before Empty, which wipes the status and erases the counter this reads. The
// count stays 0 for a cell with no bomb or marker.
Outcome::Emptied Game::Holding(int i, int j) const {
  Outcome::Emptied e{i, j, At(i, j).status, At(i, j).colour, 0};
  auto here = [i, j](const Item& it) { return it.i == i && it.j == j; };
  for (const std::vector<Item>* items : {&bombs_, &markers_})
    for (const Item& it : *items)
      if (here(it)) e.count = it.count;
  return e;
}

// Returns false for an obstacle or an already empty cell, so a cell listed twice is handled once.
// `grant` decides whether a marker's seconds reach the clock; the marker is removed either way.
bool Game::Empty(int i, int j, bool grant, std::vector<std::pair<int, int>>& rockets) {
  Cell& c = CellAt(i, j);
  if (c.status == cell::Obstacle || c.status == cell::Empty) return false;
  if (c.status == cell::Rocket) rockets.emplace_back(i, j);
  auto here = [i, j](const Item& it) { return it.i == i && it.j == j; };
  std::erase_if(bombs_, here);
  for (const Item& m : markers_)
    if (here(m) && grant) {
      secondsLeft_ += m.count;
      outcome_.seconds += m.count;
    }
  std::erase_if(markers_, here);
  c.status = cell::Empty;
  return true;
}

void Game::FlyRockets(std::vector<std::pair<int, int>> rockets) {
  // Each rocket clears its row and its column (obstacles stay); a rocket met goes off too.
  while (!rockets.empty()) {
    // Copied out before the pop, as the vector may also grow while this rocket clears. The loop
    // ends because Empty blanks a rocket's cell as it queues it, so none is queued twice.
    const auto [ri, rj] = rockets.back();
    rockets.pop_back();
    Outcome::Rocket flown{ri, rj, {}};
    auto clear = [&](int i, int j) {
      const Outcome::Emptied held = Holding(i, j);
      // Markers hit by a rocket give no seconds, and cells cleared here add no points.
      if (Empty(i, j, false, rockets)) flown.cleared.push_back(held);
    };
    for (int k = 0; k < n_; ++k) {
      clear(ri, k);
      clear(k, rj);
    }
    outcome_.rockets.push_back(std::move(flown));
  }
}

bool Game::Place(int slot, int row, int column) {
  outcome_ = Outcome{};
  if (state_ != State::Playing || !Fits(slot, row, column)) return false;
  const Slot piece = tray_[slot];
  const auto& shape = data_->pieces[static_cast<size_t>(piece.piece)].cells;
  const int scoreBefore = score_;
  outcome_.slot = slot;
  outcome_.colour = piece.colour;
  score_ = AddPoints(score_, static_cast<long long>(shape.size()));
  std::vector<int> rows, cols;
  for (auto [di, dj] : shape) {
    const int i = row + di, j = column + dj;
    CellAt(i, j) = {cell::Jewel, piece.colour};
    outcome_.filled.push_back({i, j});
    // Only rows and columns the piece touches are tested for completion, each once.
    if (std::find(rows.begin(), rows.end(), i) == rows.end()) rows.push_back(i);
    if (std::find(cols.begin(), cols.end(), j) == cols.end()) cols.push_back(j);
  }
  auto complete = [this](bool isRow, int index) {
    for (int k = 0; k < n_; ++k) {
      const int s = isRow ? At(index, k).status : At(k, index).status;
      // An obstacle keeps its line from ever being complete.
      if (s == cell::Empty || s == cell::Obstacle) return false;
    }
    return true;
  };
  // All complete lines are collected before any cell is emptied; clearing a row at once would open
  // a gap in a column crossing it. On a board of side 8, one row and one column list 16 cells, of
  // which 15 are distinct.
  std::vector<std::pair<int, int>> cleared;
  int lines = 0;
  for (int r : rows)
    if (complete(true, r)) {
      ++lines;
      outcome_.lines.push_back({true, r});
      for (int k = 0; k < n_; ++k) cleared.emplace_back(r, k);
    }
  for (int c : cols)
    if (complete(false, c)) {
      ++lines;
      outcome_.lines.push_back({false, c});
      for (int k = 0; k < n_; ++k) cleared.emplace_back(k, c);
    }

  std::vector<std::pair<int, int>> rockets;
  auto status = [this](int i, int j) { return At(i, j).status; };
  if (lines > 0) {
    // Lines are scored together: a four-cell piece completing two earns 4 + 216, not 4 + 2 x 72.
    score_ = AddPoints(score_, ClearPoints(lines));
    for (auto [i, j] : cleared) {
      const Outcome::Emptied held = Holding(i, j);
      if (Empty(i, j, true, rockets)) outcome_.cleared.push_back(held);
    }
  } else {
    if (mode_->rules.bombs) {
      // Stops at the largest int, which a restored board may already hold. A placement that clears
      // leaves the counter unchanged.
      if (countStep_ < std::numeric_limits<int>::max()) ++countStep_;
      if (countStep_ >= kBombArmAfter) {
        const CellChoice c = ChooseItemCell(stream_, n_, status);
        // ChooseItemCell can report an obstacle as found, hence the extra test. When no bomb is
        // placed, countStep_ is not reset, so the next placement without a clear tries again.
        if (c.lastStatus != cell::Obstacle && c.found) {
          CellAt(c.i, c.j).status = cell::Bomb;
          bombs_.push_back({c.i, c.j, kBombCountStart});
          outcome_.items.push_back({c.i, c.j, cell::Bomb, kBombCountStart});
          countStep_ = 0;
        }
      }
    }
    for (int k = 0, tries = RocketTries(stream_); k < tries; ++k) {
      const CellChoice c = ChooseItemCell(stream_, n_, status);
      // An obstacle ends the remaining rocket tries, while a search that finds nothing uses up
      // just one.
      if (c.lastStatus == cell::Obstacle) break;
      if (!c.found) continue;
      CellAt(c.i, c.j).status = cell::Rocket;
      outcome_.items.push_back({c.i, c.j, cell::Rocket, 0});
    }
    if (mode_->rules.clock) {
      for (int k = 0, tries = MarkerTries(stream_); k < tries; ++k) {
        const CellChoice c = ChooseItemCell(stream_, n_, status);
        if (!c.found) continue;
        CellAt(c.i, c.j).status = cell::AddTime;
        markers_.push_back({c.i, c.j, MarkerSeconds(stream_)});
        outcome_.items.push_back({c.i, c.j, cell::AddTime, markers_.back().count});
      }
    }
  }
  // Every bomb counts down after every placement; the first at zero ends the game.
  if (mode_->rules.bombs) {
    // Bombs in cleared lines are already gone, but rockets have not flown yet, so they cannot save
    // a bomb reaching zero now. A bomb made in this placement counts too: it starts at 9, shows 8
    // afterwards and goes off on the eighth placement after this one.
    for (Item& b : bombs_) {
      if (--b.count <= 0 && At(b.i, b.j).status != cell::Empty) {
        state_ = State::Over;
        ending_ = Ending::Bomb;
        outcome_.exploded = Outcome::At{b.i, b.j};
        break;
      }
    }
    for (const Item& b : bombs_) outcome_.bombs.push_back({b.i, b.j, cell::Bomb, b.count});
  }
  FlyRockets(std::move(rockets));
  tray_[slot] = Slot{};
  if (std::all_of(std::begin(tray_), std::end(tray_), [](const Slot& s) { return s.piece < 0; })) {
    Deal();
    outcome_.dealt = true;
  }
  // Taken as a difference, so it stays true when AddPoints hits its limit.
  outcome_.points = score_ - scoreBefore;
  // Comes after the rockets and the deal, since both change what fits.
  AfterMove();
  outcome_.over = state_ == State::Over;
  return true;
}

void Game::AfterMove() {
  if (state_ == State::Over) return;
  state_ = AnyFits() ? State::Playing : State::Stuck;
}

// `steps` is the total since the start, not an increment: repeating the current value changes
// nothing and returns true, a smaller one is refused. The clock also runs while the game is stuck.
bool Game::ClockTo(int steps) {
  outcome_ = Outcome{};
  if (!mode_->rules.clock || state_ == State::Over || steps < clockSteps_) return false;
  while (clockSteps_ < steps) {
    // Zero itself is still play: with one second left, the first step reaches 0 and the second
    // ends the game. That last step is not counted in clockSteps_.
    if (secondsLeft_ <= 0) {  // the step that finds the clock at zero: time is up
      state_ = State::Over;
      ending_ = Ending::Clock;
      outcome_.over = true;
      return false;
    }
    --secondsLeft_;
    ++clockSteps_;
    ++outcome_.steps;
    for (auto it = markers_.begin(); it != markers_.end();) {
      // A marker of 5 seconds expires on its fifth step.
      if (--it->count > 0) {
        ++it;
        continue;
      }
      CellAt(it->i, it->j).status = cell::Jewel;  // run out: an ordinary jewel stays
      outcome_.expired.push_back({it->i, it->j});
      it = markers_.erase(it);
    }
  }
  return true;
}

// Works only from Stuck and adds no points. Markers in the square are lost without giving their
// seconds, and rockets in it fly afterwards, possibly clearing cells outside it.
bool Game::Revive() {
  outcome_ = Outcome{};
  if (state_ != State::Stuck) return false;
  const Corner c = ReviveCorner(stream_, n_);
  outcome_.revived = c;
  std::vector<std::pair<int, int>> rockets;
  for (int i = c.i; i < c.i + kReviveSpan; ++i)
    for (int j = c.j; j < c.j + kReviveSpan; ++j) {
      if (!OnBoard(i, j)) continue;
      const Outcome::Emptied held = Holding(i, j);
      if (Empty(i, j, false, rockets)) outcome_.freed.push_back(held);
    }
  FlyRockets(std::move(rockets));
  if (mode_->rules.clock) {
    secondsLeft_ += kReviveSeconds;
    outcome_.seconds += kReviveSeconds;
  }
  state_ = State::Playing;
  // The freed cells may still not admit a piece, as obstacles stay; the game is then Stuck again
  // and can be revived again.
  AfterMove();
  return true;
}

// Ends a stuck game; in another state it only resets outcome_.
void Game::Decline() {
  outcome_ = Outcome{};
  if (state_ != State::Stuck) return;
  state_ = State::Over;
  ending_ = Ending::NoMoves;
  outcome_.over = true;
}

}  // namespace rules
