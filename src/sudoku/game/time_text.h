#pragma once
// Times as the Sudoku screens show them: whole minutes and seconds, each at least two digits,
// joined by ":" (3725.4 s reads 62:05). Negative or non-finite times read 00:00.
#include <string>

namespace quorvel::Sudoku {

std::string FormatTimer(double seconds);

}  // namespace quorvel::Sudoku
