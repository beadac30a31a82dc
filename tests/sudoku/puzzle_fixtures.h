#pragma once
// Hand-made puzzle files for the Sudoku tests: a solved grid by the usual shifting pattern and
// the file text for it, with the given cells chosen by a mask.
#include <functional>
#include <string>
#include <vector>

namespace sudoku_test {

// File value (0 .. n-1) of cell r, c of a solved grid with boxes of br x bc.
inline int SolvedValue(int r, int c, int br, int bc) {
  const int n = br * bc;
  return (r * bc + r / br + c) % n;
}

// "seed,br,bc,..." with the cells for which given(r, c) is true marked "t".
inline std::string PuzzleText(int br, int bc, const std::function<bool(int, int)>& given, int seed = 17) {
  const int n = br * bc;
  std::string s = std::to_string(seed) + "," + std::to_string(br) + "," + std::to_string(bc);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      s += "," + std::string(given(r, c) ? "t" : "") + std::to_string(SolvedValue(r, c, br, bc));
  return s;
}

// A 9 x 9 puzzle whose givens are every cell but the first row's last three and the cells of
// `open` (row, col pairs).
inline std::string NineByNine(std::vector<std::pair<int, int>> open = {}) {
  return PuzzleText(3, 3, [open](int r, int c) {
    if (r == 0 && c >= 6) return false;
    for (auto [orow, ocol] : open)
      if (orow == r && ocol == c) return false;
    return true;
  });
}

inline std::string AllOpen(int br, int bc) {
  return PuzzleText(br, bc, [](int, int) { return false; });
}

}  // namespace sudoku_test
