/*
 * Converts puzzles between text and Puzzle in two forms: a comma-separated file with seed, box
 * shape and full solution, and a line with one character per cell. Each format function writes
 * what the matching parser reads back. The two puzzle parsers return nothing and fill error at the
 * first problem they meet.
 */
#include "puzzle_io.h"

#include <charconv>
#include <vector>

namespace sudoku {

namespace {

// Returns a view into the caller's text, which must outlive it.
std::string_view trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Refuses an empty field and trailing characters; callers trim blanks first where they allow them.
bool toInt(std::string_view s, long long& out) {
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::optional<PuzzleFile> parsePuzzleFile(std::string_view text, std::string& error) {
  std::vector<std::string_view> fields;
  // The last field runs to the end of the text, so a trailing comma adds one empty field.
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (fields.size() < 3) {
    error = "expected seed, boxRows, boxCols and the cells, found " + std::to_string(fields.size()) + " fields";
    return std::nullopt;
  }
  long long seed, br, bc;
  if (!toInt(trim(fields[0]), seed)) {
    error = "the seed \"" + std::string(trim(fields[0])) + "\" is not an integer";
    return std::nullopt;
  }
  if (!toInt(trim(fields[1]), br) || !toInt(trim(fields[2]), bc) || br < 1 || bc < 1 || br * bc > kMaxSize) {
    error = "box shape \"" + std::string(trim(fields[1])) + "," + std::string(trim(fields[2])) +
            "\" is not two positive integers with a product of at most 16";
    return std::nullopt;
  }
  PuzzleFile f;
  f.seed = seed;
  f.givens = Puzzle(static_cast<int>(br), static_cast<int>(bc));
  f.values = f.givens;
  const int n = static_cast<int>(br * bc);
  // Three header fields and n * n cells, 84 in all for a 9 x 9 board. Further fields are ignored.
  const std::size_t need = 3 + static_cast<std::size_t>(n) * n;
  if (fields.size() < need) {
    error = "expected " + std::to_string(need - 3) + " cells, found " + std::to_string(fields.size() - 3);
    return std::nullopt;
  }
  for (int c = 0; c < n * n; ++c) {
    std::string_view field = trim(fields[3 + c]);
    // A leading t marks a given: t4 sets the digit in both givens and values, a plain 4 in values
    // alone.
    const bool given = !field.empty() && field.front() == 't';
    if (given) field = trim(field.substr(1));
    long long v;
    if (!toInt(field, v) || v < 0) {
      error = "cell " + std::to_string(c) + " (row " + std::to_string(c / n) + ", column " + std::to_string(c % n) +
              "): \"" + std::string(trim(fields[3 + c])) + "\" is not a non-negative integer";
      return std::nullopt;
    }
    // File numbers count from 0 and wrap at n: on a 9 x 9 board 4 and 13 both give digit 5.
    const auto digit = static_cast<std::uint8_t>(v % n + 1);
    f.values.cells[c] = digit;
    if (given) f.givens.cells[c] = digit;
  }
  return f;
}

std::string formatPuzzleFile(long long seed, const Puzzle& givens, const Puzzle& solution) {
  std::string out = std::to_string(seed) + "," + std::to_string(solution.boxRows) + "," +
                    std::to_string(solution.boxCols);
  for (std::size_t c = 0; c < solution.cells.size(); ++c) {
    out += givens.cells[c] ? ",t" : ",";
    // The inverse of the + 1 in parsePuzzleFile. solution must be complete, since an open cell
    // would come out as -1, which the parser refuses.
    out += std::to_string(solution.cells[c] - 1);
  }
  out += '\n';
  return out;
}

bool parseBoxShape(std::string_view text, int& boxRows, int& boxCols) {
  const std::size_t x = text.find('x');
  long long r, c;
  // No blanks are allowed around the numbers, and the outputs stay untouched on failure.
  if (x == std::string_view::npos || !toInt(text.substr(0, x), r) || !toInt(text.substr(x + 1), c)) return false;
  if (!Shape::valid(static_cast<int>(r), static_cast<int>(c)) || r > kMaxSize || c > kMaxSize) return false;
  boxRows = static_cast<int>(r);
  boxCols = static_cast<int>(c);
  return true;
}

std::optional<Puzzle> parseLine(std::string_view line, int boxRows, int boxCols, std::string& error) {
  line = trim(line);
  // Zero means no shape was given, so the length decides: 36 characters give 2 x 3 boxes, and 3 x
  // 2 has to be asked for.
  if (boxRows == 0) {
    static const struct {
      std::size_t cells;
      int r, c;
    } shapes[] = {{16, 2, 2}, {36, 2, 3}, {64, 2, 4}, {81, 3, 3}, {144, 3, 4}, {256, 4, 4}};
    for (const auto& s : shapes)
      if (s.cells == line.size()) {
        boxRows = s.r;
        boxCols = s.c;
      }
    if (boxRows == 0) {
      error = std::to_string(line.size()) + " cells: expected 81 (or 16, 36, 64, 144, 256; other shapes need --box)";
      return std::nullopt;
    }
  }
  Puzzle p(boxRows, boxCols);
  const int n = p.size();
  if (line.size() != p.cells.size()) {
    error = std::to_string(line.size()) + " cells: a " + std::to_string(n) + "x" + std::to_string(n) + " board has " +
            std::to_string(p.cells.size());
    return std::nullopt;
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    int v = -1;
    if (ch == '.' || ch == '0') v = 0;
    else if (ch >= '1' && ch <= '9') v = ch - '0';
    else if (ch >= 'A' && ch <= 'G') v = ch - 'A' + 10;
    else if (ch >= 'a' && ch <= 'g') v = ch - 'a' + 10;
    // Letters carry on after 9, A being 10 and G 16, so A is refused on a 9 x 9 board. An unknown
    // character keeps -1.
    if (v < 0 || v > n) {
      error = "character '" + std::string(1, ch) + "' at position " + std::to_string(i + 1) + " is not a digit of a " +
              std::to_string(n) + "x" + std::to_string(n) + " board or '.'";
      return std::nullopt;
    }
    p.cells[i] = static_cast<std::uint8_t>(v);
  }
  return p;
}

std::string formatLine(const Puzzle& p) {
  std::string out;
  out.reserve(p.cells.size());
  // Digit 10 becomes A and 16 becomes G, in capitals only, which parseLine reads back.
  for (auto v : p.cells) out += v == 0 ? '.' : v <= 9 ? static_cast<char>('0' + v) : static_cast<char>('A' + v - 10);
  return out;
}

}  // namespace sudoku
