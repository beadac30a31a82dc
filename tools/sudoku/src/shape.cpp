#include "shape.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace sudoku {

namespace {

std::unique_ptr<Shape> build(int boxRows, int boxCols) {
  auto s = std::make_unique<Shape>();
  s->boxRows = boxRows;
  s->boxCols = boxCols;
  s->n = boxRows * boxCols;
  s->cells = s->n * s->n;
  s->all = (Mask{1} << s->n) - 1;
  const int n = s->n;
  s->rowOf.resize(s->cells);
  s->colOf.resize(s->cells);
  s->boxOf.resize(s->cells);
  s->units.assign(3 * n, {});
  for (int cell = 0; cell < s->cells; ++cell) {
    const int r = cell / n, c = cell % n;
    // Boxes are numbered row by row: n / boxCols boxes across each band of boxRows rows.
    const int b = (r / boxRows) * (n / boxCols) + c / boxCols;
    s->rowOf[cell] = static_cast<std::uint8_t>(r);
    s->colOf[cell] = static_cast<std::uint8_t>(c);
    s->boxOf[cell] = static_cast<std::uint8_t>(b);
    s->units[s->rowUnit(r)].push_back(cell);
    s->units[s->colUnit(c)].push_back(cell);
    s->units[s->boxUnit(b)].push_back(cell);
  }
  s->peers.assign(s->cells, {});
  for (int a = 0; a < s->cells; ++a)
    for (int b = 0; b < s->cells; ++b)
      if (s->sees(a, b)) s->peers[a].push_back(b);
  return s;
}

}  // namespace

const Shape& Shape::get(int boxRows, int boxCols) {
  if (!valid(boxRows, boxCols)) throw std::invalid_argument("box shape out of range");
  static std::mutex mutex;
  static std::map<std::pair<int, int>, std::unique_ptr<Shape>> shapes;
  std::lock_guard lock(mutex);
  auto& slot = shapes[{boxRows, boxCols}];
  if (!slot) slot = build(boxRows, boxCols);
  return *slot;
}

}  // namespace sudoku
