/*
 * Runs the three commands of the tool on streams passed in by the caller. runCli parses the
 * options once and hands them to one command: generate fills a result slot per puzzle from one or
 * more threads and then writes them in order, while grade and solve turn files or standard input
 * into items and look for the one solution of each. Results go to out and messages to err; a bad
 * item is reported and skipped, and the exit status becomes 1.
 */
#include "cli.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "generator.h"
#include "puzzle_io.h"
#include "solver.h"

namespace sudoku {

namespace {

constexpr const char* kUsage = R"(usage: sudoku_tool COMMAND [options]

  generate --band NAME [--count N] [--seed S] [--box RxC] [--out DIR] [--start K] [--threads T]
           [--stats]
      Makes N puzzles of the group NAME (easy, medium, hard, expert, mini), the i-th from seed
      S+i (default S 1, N 1). With --out each goes to DIR/NNNN.txt numbered from K (default 0);
      without it the puzzle files are printed one per line. --box gives another box shape
      (e.g. 4x4 for 16 x 16). --threads shares the work; the output is the same either way.
      --stats prints the rate and the number of full grids tried on standard error.

  grade FILE...
      For each puzzle (a puzzle file, or a file of one-line puzzles) prints its band, its
      group, the hardest technique it needs, its rating and how often each technique was used.

  solve [--box RxC] [FILE...]
      Reads puzzles, one per line (81 characters, '.' or '0' for an open cell; other sizes by
      length or --box) or puzzle files, from the files or standard input, and prints each
      solution as one line.

  --help
      This text.

Bad input (wrong length or characters, clashing clues, no solution, several solutions) is
reported on standard error with its line, and the exit status is 1.
)";

// Shared by all commands and filled without regard to which one runs, so a command ignores what it
// does not use: grade takes no notice of box, for example.
struct Options {
  std::vector<std::string> positional;
  std::string band, out, box;
  long long count = 1, seed = 1, start = 0, threads = 1;
  bool stats = false;
};

// The whole string must be a number: for "12x" from_chars stops at the x, so the end pointer check
// fails. A leading plus sign is refused too. v may already be changed when this returns false.
bool toNumber(const std::string& s, long long& v) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Parses "--name value" pairs; false (with a message) on an unknown or incomplete option.
bool parseOptions(const std::vector<std::string>& args, Options& o, std::ostream& err) {
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      o.positional.push_back(a);
      continue;
    }
    if (a == "--stats") {
      o.stats = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      err << "option " << a << " needs a value\n";
      return false;
    }
    // The next argument is taken as the value whatever it looks like, so --seed -3 reads -3 here
    // and is refused later by the range check in generateCommand.
    const std::string& v = args[++i];
    long long* number = a == "--count"     ? &o.count
                        : a == "--seed"    ? &o.seed
                        : a == "--start"   ? &o.start
                        : a == "--threads" ? &o.threads
                                           : nullptr;
    if (number) {
      if (!toNumber(v, *number)) {
        err << "option " << a << ": \"" << v << "\" is not an integer\n";
        return false;
      }
    } else if (a == "--band") o.band = v;
    else if (a == "--out") o.out = v;
    else if (a == "--box") o.box = v;
    else {
      err << "unknown option " << a << "\n";
      return false;
    }
  }
  return true;
}

std::string fileName(long long index) {
  char name[32];
  // Pads to four digits, so 7 gives 0007.txt and the names sort in number order.
  std::snprintf(name, sizeof name, "%04lld.txt", index);
  return name;
}

int generateCommand(const Options& o, std::ostream& out, std::ostream& err) {
  const Group* group = findGroup(o.band);
  if (!group) {
    err << "generate: --band must be easy, medium, hard, expert or mini (got \"" << o.band << "\")\n";
    return 2;
  }
  // Zeros leave the group's own box shape in place.
  int br = 0, bc = 0;
  if (!o.box.empty() && !parseBoxShape(o.box, br, bc)) {
    err << "generate: --box \"" << o.box << "\" is not RxC with a board of at most 16 x 16\n";
    return 2;
  }
  constexpr long long kSeedMax = 2147483647;  // the game keeps the seed as a 32-bit integer
  // The seed limit is written as a subtraction so that no sum can overflow, and count is checked
  // first to keep that subtraction in range. With count 10 the largest seed is 2147483638.
  if (o.count < 1 || o.count > 1000000 || o.seed < 0 || o.seed > kSeedMax - (o.count - 1) || o.threads < 1 ||
      o.threads > 256) {
    err << "generate: need 1 <= count <= 1000000, 0 <= seed with seed+count-1 < 2^31, 1 <= threads <= 256\n";
    return 2;
  }
  if (!o.out.empty() && (o.start < 0 || o.start + o.count > 10000)) {
    err << "generate: files are numbered 0000 to 9999 (--start " << o.start << ", --count " << o.count << ")\n";
    return 2;
  }
  if (!o.out.empty()) {
    // The error_code form reports instead of throwing, and a directory that already exists is no
    // error. Doing this first avoids generating puzzles that have nowhere to go.
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    if (ec) {
      err << "generate: cannot create " << o.out << ": " << ec.message() << "\n";
      return 1;
    }
  }
  // Sized before the threads start: each index is written by one thread, so the slots need no
  // lock, and the order of the output does not depend on which thread finishes first.
  std::vector<std::string> texts(static_cast<std::size_t>(o.count));
  std::atomic<long long> nextIndex{0}, grids{0}, failed{-1};
  auto work = [&] {
    // The atomic increment gives each index to one thread. Once failed holds a seed, the other
    // threads stop before their next puzzle.
    for (long long i; (i = nextIndex++) < o.count && failed < 0;) {
      const Generated g = generate(*group, o.seed + i, br, bc);
      if (!g.found) {
        failed = o.seed + i;
        break;
      }
      texts[i] = formatPuzzleFile(g.seed, g.givens, g.solution);
      grids += g.attempts;
    }
  };
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too; with --threads 1 the pool stays empty.
  for (long long t = 1; t < o.threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  // Seeds are never negative here, so -1 can mean no failure. The test comes before any output, so
  // a failed run writes no puzzles.
  if (failed >= 0) {
    err << "generate: no " << o.band << " puzzle on a " << (o.box.empty() ? "default" : o.box) << " board from seed "
        << failed << " after " << kMaxAttempts << " full grids; the board is too small for the group\n";
    return 1;
  }
  if (o.stats) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    err << o.band << ": " << o.count << " puzzles from " << grids << " full grids in " << std::fixed
        << std::setprecision(3) << seconds << " s, " << std::setprecision(1) << o.count / seconds << " puzzles/s\n";
  }
  for (long long i = 0; i < o.count; ++i) {
    if (o.out.empty()) {
      out << texts[i];
      continue;
    }
    const auto path = std::filesystem::path(o.out) / fileName(o.start + i);
    std::ofstream f(path, std::ios::binary);
    f << texts[i];
    // Flushing brings out write errors while they can still be reported; a file that failed to
    // open is caught here as well. Files written before it stay.
    if (!f.flush()) {
      err << "generate: cannot write " << path.string() << "\n";
      return 1;
    }
  }
  return 0;
}

// One puzzle read from some input, with where it came from for messages.
struct Item {
  std::string where;
  Puzzle givens;
  std::optional<Puzzle> fileValues;  // a puzzle file also states the solution
};

std::string readAll(std::istream& in) {
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A text holding "," is one puzzle file; otherwise every non-empty line is a one-line puzzle.
bool readItems(const std::string& text, const std::string& name, int br, int bc, std::vector<Item>& items,
               std::ostream& err) {
  bool ok = true;
  if (text.find(',') != std::string::npos) {
    std::string error;
    if (auto f = parsePuzzleFile(text, error)) items.push_back({name, f->givens, f->values});
    else {
      err << name << ": " << error << "\n";
      ok = false;
    }
    return ok;
  }
  std::istringstream lines(text);
  std::string line;
  // Blank lines are counted though skipped, so the number matches the line in the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string error;
    const std::string where = name + ":" + std::to_string(number);
    if (auto p = parseLine(line, br, bc, error)) items.push_back({where, *p, std::nullopt});
    else {
      err << where << ": " << error << "\n";
      ok = false;
    }
  }
  return ok;
}

bool readInputs(const std::vector<std::string>& files, std::istream& in, int br, int bc, std::vector<Item>& items,
                std::ostream& err) {
  // Only solve gets here with no files, since grade refuses an empty list.
  if (files.empty()) return readItems(readAll(in), "stdin", br, bc, items, err);
  bool ok = true;
  for (const auto& name : files) {
    std::ifstream f(name, std::ios::binary);
    if (!f) {
      err << name << ": cannot open\n";
      ok = false;
      continue;
    }
    // The &= still calls readItems after an earlier failure, so later files are read too.
    ok &= readItems(readAll(f), name, br, bc, items, err);
  }
  return ok;
}

// One solver per box shape, reused from puzzle to puzzle.
class Solvers {
 public:
  // The map slot starts as a null pointer and is filled on first use; 2 x 3 and 3 x 2 boxes are
  // separate keys. The solver is shared, so a caller loads its own puzzle before counting.
  Solver& get(const Puzzle& p) {
    auto& slot = solvers_[{p.boxRows, p.boxCols}];
    if (!slot) slot = std::make_unique<Solver>(p.shape());
    return *slot;
  }

 private:
  std::map<std::pair<int, int>, std::unique_ptr<Solver>> solvers_;
};

// The puzzle's one solution, or a message saying why there is none.
std::optional<Puzzle> uniqueSolution(const Item& item, Solvers& solvers, std::ostream& err) {
  Puzzle solution;
  Solver& solver = solvers.get(item.givens);
  solver.load(item.givens);
  // A limit of 2 is enough to tell one solution from several, and solution is used only when the
  // count is exactly 1.
  const int count = solver.count(2, &solution);
  if (count != 1) {
    if (count == 0 && !consistent(item.givens))
      err << item.where << ": clues clash (a digit twice in a row, column or box)\n";
    else err << item.where << (count == 0 ? ": no solution\n" : ": more than one solution\n");
    return std::nullopt;
  }
  if (item.fileValues && *item.fileValues != solution) {
    err << item.where << ": the file's cell values are not the puzzle's solution\n";
    return std::nullopt;
  }
  return solution;
}

int gradeCommand(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  if (o.positional.empty()) {
    err << "grade: name at least one file\n";
    return 2;
  }
  std::vector<Item> items;
  bool ok = readInputs(o.positional, in, 0, 0, items, err);
  Solvers solvers;
  for (const auto& item : items) {
    const auto solution = uniqueSolution(item, solvers, err);
    if (!solution) {
      ok = false;
      continue;
    }
    const Grade g = grade(item.givens, &*solution);
    // Null when no group fits, as for a 4 x 4 board, and then the group prints as none.
    const Group* group = groupOf(item.givens, g);
    out << item.where << ": band " << bandName(g.band()) << ", group " << (group ? group->name : "none") << ", hardest "
        << (g.solved ? info(g.hardest).name : "guessing") << ", rating " << std::fixed << std::setprecision(1)
        << g.rating() << ", givens " << item.givens.givens() << ", steps";
    for (int t = 0; t < kTechniqueCount; ++t)
      if (g.counts[t]) out << " " << techniques()[t].name << "=" << g.counts[t];
    out << "\n";
    if (g.unsound) {
      err << item.where << ": grader contradicted the solution (a fault in the grader)\n";
      ok = false;
    }
  }
  return ok ? 0 : 1;
}

int solveCommand(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  int br = 0, bc = 0;
  if (!o.box.empty() && !parseBoxShape(o.box, br, bc)) {
    err << "solve: --box \"" << o.box << "\" is not RxC with a board of at most 16 x 16\n";
    return 2;
  }
  std::vector<Item> items;
  bool ok = readInputs(o.positional, in, br, bc, items, err);
  Solvers solvers;
  for (const auto& item : items) {
    // A puzzle that fails leaves no line on out, so there can be fewer output lines than puzzles.
    if (const auto solution = uniqueSolution(item, solvers, err)) out << formatLine(*solution) << '\n';
    else ok = false;
  }
  return ok ? 0 : 1;
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  // The size is tested first so that args[1] exists. Asking for help goes to out with status 0;
  // giving no command prints the same text to err with status 2.
  if (args.size() < 2 || args[1] == "--help" || args[1] == "-h" || args[1] == "help") {
    (args.size() < 2 ? err : out) << kUsage;
    return args.size() < 2 ? 2 : 0;
  }
  Options o;
  if (!parseOptions(args, o, err)) return 2;
  const std::string& command = args[1];
  if (command == "generate") return generateCommand(o, out, err);
  if (command == "grade") return gradeCommand(o, in, out, err);
  if (command == "solve") return solveCommand(o, in, out, err);
  err << "unknown command \"" << command << "\" (try --help)\n";
  return 2;
}

}  // namespace sudoku
