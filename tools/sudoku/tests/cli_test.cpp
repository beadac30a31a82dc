/*
 * Runs the command line tool inside the test process, with string streams standing in for standard
 * input, output and error. Each test hands its arguments to runTool and compares the captured
 * status and texts with what a user should see. Tests that need files on disk keep them in a
 * TempDir, which goes away with the test. Bad puzzles, bad files and impossible requests expect
 * status 1, while mistakes in the command line itself expect status 2.
 */
#include "cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sudoku {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPuzzle = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
constexpr const char* kAnswer = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

struct CliResult {
  int status;
  std::string out, err;
};

// Puts a program name in front, as in argv, so tests list just the command and its options.
// `input` is the whole of standard input; by default it is at its end from the start.
CliResult runTool(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), "sudoku_tool");
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = runCli(args, in, out, err);
  return CliResult{status, out.str(), err.str()};
}

// A directory for one test. The process id and the test's name form its name, so different tests
// or parallel runs do not share files. Construct it inside a running test: current_test_info() is
// null elsewhere.
class TempDir {
 public:
  TempDir()
      : path_(fs::temp_directory_path() / ("sudoku_cli_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // A run that was killed never reached the destructor, and its leftovers could carry the same
    // name.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  fs::path write(const std::string& name, const std::string& text) const {
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the tool opens it. Binary mode keeps line ends as given.
    std::ofstream(path_ / name, std::ios::binary) << text;
    return path_ / name;
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(Cli, SolvesLinesFromStandardInput) {
  // The second puzzle has its first clue, 5, replaced by 0, which reads as an open cell. The
  // remaining clues still force the same answer. The blank line between the puzzles must produce
  // no output.
  const CliResult r = runTool({"solve"},
                              std::string(kPuzzle) + "\n\n" + std::string(kPuzzle).replace(0, 1, "0") + "\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kAnswer) + "\n" + kAnswer + "\n");
}

TEST(Cli, BadInputGetsAMessageAndAFailingStatus) {
  std::string clash = kPuzzle;
  clash[2] = '5';  // a second 5 in the first row
  std::string none = kPuzzle;
  none[2] = '1';  // legal as a clue, but the grid can no longer be completed
  // Positions in messages count from 1: the letter replaces index 5 and is reported at position 6.
  const struct {
    const char* name;
    std::string input;
    const char* message;
  } cases[] = {
      {"too short", std::string(kPuzzle).substr(0, 80), "80 cells"},
      {"letter", std::string(kPuzzle).replace(5, 1, "x"), "character 'x' at position 6"},
      {"clashing clues", clash, "clues clash"},
      {"no solution", none, "no solution"},
      {"several solutions", std::string(81, '.'), "more than one solution"},
  };
  for (const auto& c : cases) {
    const CliResult r = runTool({"solve"}, kPuzzle + std::string("\n") + c.input + "\n");
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find("stdin:2: "), std::string::npos) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, std::string(kAnswer) + "\n") << c.name;  // the good line is still solved
  }
}

TEST(Cli, BadPuzzleFilesAreReported) {
  TempDir dir;
  // Cells follow the two box sizes, and a `t` marks a given. In the "not a number" text, t4, zero
  // and 79 empty fields make 81 cells, so the count check passes and the word itself must be what
  // is rejected.
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"too few cells", "1,3,3,t4,0", "expected 81 cells, found 2"},
      {"not a number", "1,3,3,t4,zero" + std::string(79 * 2, ',').substr(0, 79),
       "\"zero\" is not a non-negative integer"},
      {"bad shape", "1,5,5,0", "box shape"},
      {"values not the solution",
       [] {
         // A full grid with the first two cells open, their values swapped in the file.
         std::string s = "1,3,3";
         for (int i = 0; i < 81; ++i) {
           const int r = i / 9, c = i % 9;
           // Values run from 0 to 8. Each row shifts the one above by 3, and each band by 1 more,
           // which makes a valid grid: row 3 starts at (9 + 1) % 9 = 1. The last two terms turn
           // the opening 0, 1 into 1, 0; the givens still force 0, 1, so the file contradicts its
           // own solution.
           const int v = (c + 3 * r + r / 3 + (i == 0) - (i == 1)) % 9;
           s += (i < 2 ? "," : ",t") + std::to_string(v);
         }
         return s;
       }(),
       "not the puzzle's solution"},
      {"missing file", "", "cannot open"},
  };
  for (const auto& c : cases) {
    // An empty text stands for a file that is never written.
    const fs::path file = c.text.empty() ? dir.path() / "absent.txt" : dir.write(std::string(c.name) + ".txt", c.text);
    const CliResult r = runTool({"grade", file.string()});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
  }
}

TEST(Cli, GenerateWritesNumberedFilesThatGradeIntoTheirGroup) {
  TempDir dir;
  const CliResult g = runTool({"generate", "--band", "medium", "--count", "3", "--seed", "40", "--start", "7",
                               "--threads", "2", "--out", dir.path().string()});
  // The rest reads the generated files, so the test stops here if they were not made.
  ASSERT_EQ(g.status, 0) << g.err;
  std::vector<std::string> files;
  for (const char* name : {"0007.txt", "0008.txt", "0009.txt"}) files.push_back((dir.path() / name).string());
  std::vector<std::string> args = {"grade"};
  args.insert(args.end(), files.begin(), files.end());
  const CliResult r = runTool(args);
  EXPECT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_NE(line.find("band medium, group medium"), std::string::npos) << line;
  }
  // One line per file: without this count, empty output would pass the loop above.
  EXPECT_EQ(count, 3);
  // The printed form of one puzzle equals its file: threads and --out change nothing.
  const CliResult one = runTool({"generate", "--band", "medium", "--seed", "41"});
  // files[1] is 0008.txt, the second puzzle of a run that began at seed 40, hence seed 41 above.
  std::ifstream f(files[1]);
  std::string text((std::istreambuf_iterator<char>(f)), {});
  EXPECT_EQ(one.out, text);
}

TEST(Cli, GroupThatCannotFitTheBoardFailsInsteadOfSearchingForever) {
  // On a 4 x 4 board singles always suffice: there is never a hard puzzle to find.
  const CliResult r = runTool({"generate", "--band", "hard", "--box", "2x2"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("too small for the group"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

// Asked-for help succeeds and goes to standard output, while a call without a command gets the
// usage text on standard error and status 2.
TEST(Cli, UsageAndOptionErrors) {
  EXPECT_EQ(runTool({"--help"}).status, 0);
  EXPECT_NE(runTool({"--help"}).out.find("generate --band NAME"), std::string::npos);
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "usage:"},
      {{"shuffle"}, "unknown command"},
      {{"generate", "--band", "fiendish"}, "--band must be"},
      {{"generate", "--band", "easy", "--count", "two"}, "not an integer"},
      {{"generate", "--band", "easy", "--box", "5x5"}, "--box"},
      {{"generate", "--band", "easy", "--count", "0"}, "count"},
      {{"solve", "--box"}, "needs a value"},
      {{"grade"}, "at least one file"},
  };
  for (const auto& c : cases) {
    const CliResult r = runTool(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace sudoku
