#pragma once
// Reading the figures a saved Sudoku record keeps (counts and times), one way for the puzzle
// groups and the daily puzzle: a value that is missing, of the wrong kind or out of range
// never reaches the game as it was written.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/json.h"

namespace quorvel::Sudoku::saved {

// A count from 0 up to `most` (a larger one is cut to it); missing or negative reads as 0. With
// `wholeOnly` a number with a fraction reads as 0 too, else its whole part counts.
inline int Count(const eng::Json* v, int most = std::numeric_limits<int>::max(), bool wholeOnly = false) {
  const int64_t i = v && (!wholeOnly || v->IsInt()) ? v->AsInt() : 0;
  return static_cast<int>(std::clamp<int64_t>(i, 0, most));
}

// Seconds of play: finite, above 0 and below 10^12, else 0 (none yet).
inline float Seconds(const eng::Json* v) {
  const double d = v ? v->AsDouble() : 0;
  return std::isfinite(d) && d > 0 && d < 1e12 ? static_cast<float>(d) : 0.0f;
}

}  // namespace quorvel::Sudoku::saved
