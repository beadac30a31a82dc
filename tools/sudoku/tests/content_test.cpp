// Checks every shipped puzzle file: it parses, its one solution is the file's values, it grades
// into the group of its folder, and the generator remakes files from their seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "generator.h"
#include "puzzle_io.h"
#include "solver.h"

namespace sudoku {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<fs::path> groupFiles(const Group& group) {
  std::vector<fs::path> files;
  const fs::path dir = fs::path(SUDOKU_PUZZLES_DIR) / group.name;
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ShippedPuzzles, FoldersHoldNumberedFilesOnly) {
  for (const auto& group : groups()) {
    const auto files = groupFiles(group);
    const std::size_t least = group.boxRows == 3 ? 300 : 100;
    EXPECT_GE(files.size(), least) << group.name;
    for (std::size_t i = 0; i < files.size(); ++i) {
      std::string name = std::to_string(i);
      name = std::string(4 - std::min<std::size_t>(4, name.size()), '0') + name + ".txt";
      EXPECT_EQ(files[i].filename().string(), name) << group.name;
    }
  }
}

TEST(ShippedPuzzles, EveryFileIsUniqueAndGradesIntoItsGroup) {
  using T = Technique;
  for (const auto& group : groups())
    for (const auto& path : groupFiles(group)) {
      const std::string where = path.parent_path().filename().string() + "/" + path.filename().string();
      std::string error;
      const auto file = parsePuzzleFile(readFile(path), error);
      ASSERT_TRUE(file) << where << ": " << error;
      Puzzle solution;
      ASSERT_EQ(countSolutions(file->givens, 2, &solution), 1) << where;
      ASSERT_EQ(solution, file->values) << where;
      const Grade g = grade(file->givens, &solution);
      EXPECT_FALSE(g.unsound) << where;
      EXPECT_TRUE(accepts(group, file->givens, g)) << where << ": " << (g.solved ? info(g.hardest).name : "guessing");
      // Needs its group: the techniques below the group's easiest one do not finish it.
      if (group.lowest != T::HiddenSingle) {
        EXPECT_FALSE(grade(file->givens, nullptr, static_cast<T>(static_cast<int>(group.lowest) - 1)).solved) << where;
      }
    }
}

TEST(ShippedPuzzles, SeedsRegenerateTheirFiles) {
  for (const auto& group : groups()) {
    const auto files = groupFiles(group);
    ASSERT_FALSE(files.empty()) << group.name;
    // The first, a middle and the last file of each group.
    for (std::size_t i : {std::size_t{0}, files.size() / 2, files.size() - 1}) {
      const std::string text = readFile(files[i]);
      std::string error;
      const auto file = parsePuzzleFile(text, error);
      ASSERT_TRUE(file) << error;
      const Generated g = generate(group, file->seed);
      EXPECT_EQ(formatPuzzleFile(g.seed, g.givens, g.solution), text) << files[i];
    }
  }
}

}  // namespace
}  // namespace sudoku
