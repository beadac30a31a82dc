/*
 * Builds the lookup tables of a board shape on first request and hands the same object to later
 * callers. get() checks the shape and finds it in a map; build() fills the per-cell row, column
 * and box numbers first, because the peers and unit bits are derived from them.
 */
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
    // With 2x3 boxes n is 6, so cell 22 has r = 3, c = 4 and b = 1 * 2 + 1 = 3.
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
  s->peerCount = static_cast<int>(s->peers[0].size());  // the same for every cell
  s->unitsOf.assign(s->cells, 0);
  s->indexIn.assign(static_cast<std::size_t>(s->cells) * 3, 0);
  // The largest board's last cell is 255, so a cell index still fits a byte.
  for (const auto& unit : s->units)
    for (int c : unit) s->flatUnits.push_back(static_cast<std::uint8_t>(c));
  for (int u = 0; u < 3 * n; ++u) {
    const int kind = u / n;
    for (int i = 0; i < n; ++i) s->indexIn[s->units[u][i] * 3 + kind] = static_cast<std::uint8_t>(i);
  }
  for (int c = 0; c < s->cells; ++c) {
    for (int p : s->peers[c]) s->flatPeers.push_back(static_cast<std::uint8_t>(p));
    // At most 3 * 16 = 48 units, so 64 bits are enough.
    for (int k = 0; k < 3; ++k) s->unitsOf[c] |= std::uint64_t{1} << s->unitOf(c, k);
  }
  return s;
}

}  // namespace

const Shape& Shape::get(int boxRows, int boxCols) {
  if (!valid(boxRows, boxCols)) throw std::invalid_argument("box shape out of range");
  static std::mutex mutex;
  static std::map<std::pair<int, int>, std::unique_ptr<Shape>> shapes;
  // Held through the build, so two threads cannot fill one slot. Entries are never erased, which
  // keeps returned references valid.
  std::lock_guard lock(mutex);
  auto& slot = shapes[{boxRows, boxCols}];
  if (!slot) slot = build(boxRows, boxCols);
  return *slot;
}

}  // namespace sudoku
