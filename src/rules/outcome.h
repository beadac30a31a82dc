#pragma once
// What one move of a block game did, as plain data, in the order it happened: the screen
// animates this (jewels landing, lines clearing, items appearing, rockets flying, bombs
// counting, seconds flying to the clock) and takes no decision of its own.
#include <optional>
#include <vector>

#include "rules/draws.h"

namespace rules {

struct Outcome {
  struct At {
    int i = 0, j = 0;
    bool operator==(const At&) const = default;
  };
  // A cell emptied, with what it held: its status, its jewel colour, and for a bomb its
  // counter, for an extra-time marker its seconds.
  struct Emptied {
    int i = 0, j = 0, status = cell::Empty, colour = 0, count = 0;
    bool operator==(const Emptied&) const = default;
  };
  struct Line {
    bool row = true;  // a row (index i) or a column (index j)
    int index = 0;
    bool operator==(const Line&) const = default;
  };
  // A board item put on a cell: a bomb (count: its counter), a rocket, or an extra-time
  // marker (count: its seconds).
  struct Item {
    int i = 0, j = 0, status = cell::Empty, count = 0;
    bool operator==(const Item&) const = default;
  };
  // A rocket that went off, and the cells its row and column emptied (another rocket met
  // goes off after it, in its own entry).
  struct Rocket {
    int i = 0, j = 0;
    std::vector<Emptied> cleared;
    bool operator==(const Rocket&) const = default;
  };

  // --- a placement
  int slot = -1;                 // the tray slot placed from; -1 when the move was no placement
  int colour = 0;                // the piece's colour
  std::vector<At> filled;        // the cells the piece filled
  std::vector<Line> lines;       // the lines it completed, rows first
  std::vector<Emptied> cleared;  // the cells those lines emptied, each once
  int points = 0;                // points the move scored (its cells, and its lines)
  std::vector<Item> items;       // items put on the board (only after a move that cleared nothing)
  std::vector<Item> bombs;       // every bomb still on the board with its counter after the move
  std::optional<At> exploded;    // the bomb whose counter reached zero
  std::vector<Rocket> rockets;   // in the order they went off
  bool dealt = false;            // the tray was empty and a new one was dealt
  // --- the clock
  int steps = 0;            // clock steps taken
  std::vector<At> expired;  // extra-time markers that ran out (the cell keeps a plain jewel)
  // --- a revive
  std::optional<Corner> revived;  // the lower-left cell of the square it cleared
  std::vector<Emptied> freed;     // the cells of that square it emptied
  // --- any move
  int seconds = 0;    // seconds added to the clock (markers cleared by lines, a revive)
  bool over = false;  // the move ended the game (the game's `ending()` says how)

  bool operator==(const Outcome&) const = default;
};

}  // namespace rules
