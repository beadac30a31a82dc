/*
 * Passes the arguments and standard streams to runCli and returns its status.
 */
#include <iostream>

#include "cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return sudoku::runCli(std::vector<std::string>(argv, argv + argc), std::cin, std::cout, std::cerr);
}
