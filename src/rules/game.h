#pragma once
// One block game as plain data: the board, the tray, the score, the bomb step counter, the
// bombs, rockets and extra-time markers, the timed mode's clock, and the moves that change
// them. The game on screen takes the same decisions (rules/draws.h) from the same stream in
// the same order; a replay drives this class from a game's record and gets the game's score.
//
// Every move reports what it did (`outcome()`, rules/outcome.h) for the screen to animate.
// A game can also go on from a saved board (`FromBoard`): the tutorial's layouts, and a saved
// game whose record does not replay.
//
// Rockets act at once here (on screen they fly for a second first, and no piece can be put
// down meanwhile). The clock is counted in its steps (one a second while it runs); extra
// seconds count from the move that earned them (on screen they arrive after their flight).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "rules/draws.h"
#include "rules/mode_table.h"
#include "rules/outcome.h"
#include "rules/random.h"

namespace rules {

// A piece template: its cells as (row, column) offsets from its anchor, the first cell.
struct PieceShape {
  std::vector<std::pair<int, int>> cells;
};
// A hard layout: its obstacle cells as (row, column).
using HardLayoutCells = std::vector<std::pair<int, int>>;

// What the rules need besides a record: the piece templates and the hard layouts.
struct RuleData {
  std::vector<PieceShape> pieces;
  std::vector<HardLayoutCells> hardLayouts;
};

class Game {
 public:
  struct Cell {
    int status = cell::Empty;
    int colour = 0;
  };
  struct Item {  // a bomb (count: placements left) or a marker (count: seconds it gives)
    int i = 0, j = 0, count = 0;
  };
  struct Slot {
    int piece = -1;  // template id, -1 empty
    int colour = 0;
  };
  enum class State { Playing, Stuck, Over };
  enum class Ending { None, NoMoves, Bomb, Clock };

  // A game as a saved board holds it: every cell (row by row, index i * size + j), the bombs
  // and extra-time markers on it, the tray, the score, the bomb step counter and the clock.
  struct Board {
    std::vector<Cell> cells;
    std::vector<Item> bombs, markers;
    Slot tray[kTraySlots];
    int score = 0;
    int countStep = 0;
    int secondsLeft = kClockSeconds;
    int clockSteps = 0;
  };

  // A new game of `mode` from `seed`: deals the tray, and for hard mode draws the layout.
  Game(Mode mode, uint64_t seed, const RuleData& data);
  // A game of `mode` that goes on from `board`, drawing from `stream` from here on (a tray
  // left empty is dealt at once). Nullopt, and the reason in `error`, when the board is not one
  // a game of the mode could stand at: the wrong number of cells, a status, colour, piece or
  // counter that does not exist, an item list that does not match the item cells, or items of
  // a rule the mode does not have. A hard game resumed so has no layout number (-1).
  static std::optional<Game> FromBoard(Mode mode, const Board& board, const Stream& stream, const RuleData& data,
                                       std::string* error = nullptr);

  // --- moves. Each returns false, changing nothing, when the move is not allowed now; what a
  // move did is its `outcome()` until the next move (a refused move reports nothing).
  // Puts the piece of tray `slot` with its anchor on (row, column).
  bool Place(int slot, int row, int column);
  // The timed mode's clock takes its steps up to `steps` since the start; false when that is
  // fewer than it has taken, or when it runs out on the way (the game is then over).
  bool ClockTo(int steps);
  // The revive offered when nothing fits: clears a square and plays on.
  bool Revive();
  // The game ends: nothing fits and the revive is not taken.
  void Decline();

  // --- state
  State state() const { return state_; }
  Ending ending() const { return ending_; }
  int score() const { return score_; }
  int hardLayout() const { return hardLayout_; }  // -1 outside hard mode
  int size() const { return n_; }
  const Cell& At(int i, int j) const { return cells_[static_cast<size_t>(i * n_ + j)]; }
  const Slot& TraySlot(int s) const { return tray_[static_cast<size_t>(s)]; }
  int countStep() const { return countStep_; }
  int clockSteps() const { return clockSteps_; }
  int secondsLeft() const { return secondsLeft_; }
  const std::vector<Item>& bombs() const { return bombs_; }
  const std::vector<Item>& markers() const { return markers_; }
  const Stream& stream() const { return stream_; }
  const Outcome& outcome() const { return outcome_; }
  // The game as a saved board holds it (FromBoard with it and `stream()` goes on alike).
  Board Saved() const;
  // Whether the piece of `slot` fits with its anchor on (row, column).
  bool Fits(int slot, int row, int column) const;

 private:
  Cell& CellAt(int i, int j) { return cells_[static_cast<size_t>(i * n_ + j)]; }
  bool OnBoard(int i, int j) const { return i >= 0 && j >= 0 && i < n_ && j < n_; }
  bool AnyFits() const;
  Game(const ModeRow& mode, const RuleData& data, const Stream& stream);
  // The cell as a report of what an emptying took.
  Outcome::Emptied Holding(int i, int j) const;
  void Deal();
  // Empties a cell (never an obstacle): its bomb and marker go (a marker's seconds only when
  // `grant`), a rocket on it is queued to fly.
  // Returns whether it emptied anything.
  bool Empty(int i, int j, bool grant, std::vector<std::pair<int, int>>& rockets);
  void FlyRockets(std::vector<std::pair<int, int>> rockets);
  void AfterMove();

  const ModeRow* mode_;  // pointers, not references: a game can be assigned
  const RuleData* data_;
  Stream stream_;
  int n_;
  std::vector<Cell> cells_;
  Slot tray_[kTraySlots];
  int score_ = 0;
  int countStep_ = 0;
  int hardLayout_ = -1;
  int clockSteps_ = 0;
  int secondsLeft_ = kClockSeconds;
  std::vector<Item> bombs_;
  std::vector<Item> markers_;
  State state_ = State::Playing;
  Ending ending_ = Ending::None;
  Outcome outcome_;
};

}  // namespace rules
