#include "sudoku/game/time_text.h"

#include <cmath>
#include <cstdio>

namespace quorvel::Sudoku {

std::string FormatTimer(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  if (seconds > 1e9) seconds = 1e9;  // keeps the minutes inside a long
  const long minutes = static_cast<long>(std::floor(seconds / 60));
  const long rest = static_cast<long>(std::floor(seconds)) - 60 * minutes;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld", minutes, rest);
  return buf;
}

}  // namespace quorvel::Sudoku
