// The command line: generate, grade and solve, with --help. Kept apart from main() so the tests
// drive it with their own streams.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sudoku {

// Returns the exit status: 0 on success, 1 when some input was bad, 2 for a usage error.
int runCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace sudoku
