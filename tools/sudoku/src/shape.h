// Board geometry for any box shape: boxRows x boxCols boxes on a board of n = boxRows * boxCols
// rows and columns (up to 16 x 16). Every table a solver or a technique needs is built once per
// shape and shared: the units (rows, then columns, then boxes), each cell's three units and its
// peers (the cells that share a unit with it).
#pragma once

#include <cstdint>
#include <vector>

namespace sudoku {

inline constexpr int kMaxSize = 16;
inline constexpr int kMaxCells = kMaxSize * kMaxSize;

using Mask = std::uint32_t;  // one bit per digit 1..n, bit d-1 for digit d

inline int popcount(Mask m) { return __builtin_popcount(m); }
inline int lowestDigit(Mask m) { return __builtin_ctz(m) + 1; }  // m must not be 0
inline Mask digitBit(int d) { return Mask{1} << (d - 1); }

struct Shape {
  int boxRows = 0;
  int boxCols = 0;
  int n = 0;      // digits, rows, columns, boxes
  int cells = 0;  // n * n
  Mask all = 0;   // every digit

  std::vector<std::vector<int>> units;  // 3n units of n cells: rows, columns, boxes
  std::vector<std::uint8_t> rowOf, colOf, boxOf;
  std::vector<std::vector<int>> peers;  // per cell, every other cell sharing a unit
  // The same, flat for the solver's inner loop: cell c's peers are
  // flatPeers[c * peerCount .. (c + 1) * peerCount).
  int peerCount = 0;
  std::vector<std::uint8_t> flatPeers;
  std::vector<std::uint64_t> unitsOf;   // per cell, a bit for each of its three units
  std::vector<std::uint8_t> flatUnits;  // unit u's cells at flatUnits[u * n .. (u + 1) * n)
  std::vector<std::uint8_t> indexIn;    // cell * 3 + kind: the cell's position in that unit

  int rowUnit(int r) const { return r; }
  int colUnit(int c) const { return n + c; }
  int boxUnit(int b) const { return 2 * n + b; }
  bool sees(int a, int b) const {
    return a != b && (rowOf[a] == rowOf[b] || colOf[a] == colOf[b] || boxOf[a] == boxOf[b]);
  }
  int unitOf(int cell, int kind) const {  // kind 0 row, 1 column, 2 box
    return kind == 0 ? rowUnit(rowOf[cell]) : kind == 1 ? colUnit(colOf[cell]) : boxUnit(boxOf[cell]);
  }

  // The shared tables for a shape; boxRows and boxCols must each be at least 1 and their
  // product at most kMaxSize. Safe to call from several threads.
  static const Shape& get(int boxRows, int boxCols);
  static bool valid(int boxRows, int boxCols) { return boxRows >= 1 && boxCols >= 1 && boxRows * boxCols <= kMaxSize; }
};

}  // namespace sudoku
