#pragma once
// A grid point of the block board: `x` is the row (0 at the bottom), `y` the column (0 at the
// left), `status` the cell status a placement writes (1 for an ordinary jewel).
// Note the order: x is the vertical index and y the horizontal one.

namespace block {

struct BPoint {
  int x = 0;
  int y = 0;
  int status = 0;
  // "No point": a piece's anchor or covered cell before any position was worked out.
  bool none = false;

  BPoint() = default;  // (0, 0, 0)
  BPoint(int x_, int y_, int status_) : x(x_), y(y_), status(status_) {}
  static BPoint None() {
    BPoint p;
    p.none = true;
    return p;
  }

  bool SameCell(const BPoint& o) const { return !none && !o.none && x == o.x && y == o.y; }
};

}  // namespace block
