#include "sudoku/game/time_text.h"

#include <cmath>

#include "framework/utilities.h"

namespace quorvel::Sudoku {

std::string FormatTimer(double seconds) {
  // Whole seconds, floored; anything not a sane time reads 00:00.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  return Utilities::FormatTimer(static_cast<int>(std::min(seconds, 2.0e9)));
}

}  // namespace quorvel::Sudoku
