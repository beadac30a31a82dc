#include "sudoku/puzzle/hint_reason.h"

#include <algorithm>
#include <cctype>
#include <optional>

// The solver library shared with the puzzle tools.
#include "board.h"
#include "grader.h"
#include "technique.h"

namespace quorvel::Sudoku {
namespace {
using sudoku::Board;
using sudoku::Mask;
using sudoku::Shape;
using sudoku::Technique;

// Far more than any 16 x 16 board needs: every step places a digit or removes a candidate.
constexpr int kMaxSteps = 4096;

std::string Id(Technique t) {
  std::string s(sudoku::info(t).name);
  std::replace(s.begin(), s.end(), ' ', '-');
  return s;
}

// "hidden single" → "Hidden single", "xy-wing" → "XY-wing".
std::string Title(Technique t) {
  std::string s(sudoku::info(t).name);
  const size_t dash = s.find('-');
  const size_t upTo = dash != std::string::npos && dash <= 3 ? dash : 1;
  for (size_t i = 0; i < upTo && i < s.size(); ++i) s[i] = static_cast<char>(std::toupper(s[i]));
  return s;
}

std::string Digits(Mask m) {
  std::vector<int> ds;
  for (int d = 1; m; ++d, m >>= 1)
    if (m & 1) ds.push_back(d);
  std::string out;
  for (size_t i = 0; i < ds.size(); ++i) {
    if (i > 0) out += i + 1 == ds.size() ? " and " : ", ";
    out += std::to_string(ds[i]);
  }
  return out;
}

const char* KindName(int kind) { return kind == 0 ? "row" : kind == 1 ? "column" : "box"; }

std::string UnitName(const Shape& s, int unit, int cell) {
  const int kind = unit / s.n;
  if (s.unitOf(cell, kind) == unit) return std::string("this ") + KindName(kind);
  return std::string(KindName(kind)) + " " + std::to_string(unit % s.n + 1);
}

struct Single {
  Technique technique;
  int unit = -1;  // a hidden single's unit
};

// Whether digit d goes into the open cell by a single right now: hidden in its box, row or
// column (the order people look in), else naked.
std::optional<Single> SingleAt(const Board& b, int cell, int d) {
  if (d < 1 || b.value(cell) != 0 || !(b.cand(cell) & sudoku::digitBit(d))) return std::nullopt;
  const Shape& s = b.shape();
  for (int kind : {2, 0, 1}) {
    const int u = s.unitOf(cell, kind);
    const std::uint32_t pos = b.positions(u, d);
    if (pos && !(pos & (pos - 1)) && s.units[u][__builtin_ctz(pos)] == cell) return Single{Technique::HiddenSingle, u};
  }
  if (sudoku::popcount(b.cand(cell)) == 1) return Single{Technique::NakedSingle, -1};
  return std::nullopt;
}

// A step of a technique other than the singles, and what it took out.
struct Elimination {
  Technique technique;
  std::vector<int> cells;
  Mask digits = 0;
  Board::Pattern pattern;    // what the step stood on, as the grader recorded it
  std::vector<Mask> before;  // every cell's candidates when it was made (0 for filled cells)
};

// "row 4", "column 2", "box 5": a house by its number, as the player counts.
std::string HouseName(const Shape& s, int unit) {
  return std::string(KindName(unit / s.n)) + " " + std::to_string(unit % s.n + 1);
}

// Where a pattern lies: its house, else the lines it stands on ("rows 2 and 7"), else its cells.
std::string PatternPlace(const Shape& s, Technique t, const Board::Pattern& p) {
  if (p.cells.empty()) return "";
  if (p.unit >= 0) return "in " + HouseName(s, p.unit);
  Mask rows = 0, cols = 0;
  for (int c : p.cells) rows |= sudoku::digitBit(c / s.n + 1), cols |= sudoku::digitBit(c % s.n + 1);
  const bool fish = t == Technique::XWing || t == Technique::Swordfish || t == Technique::Jellyfish;
  if (fish && sudoku::popcount(rows) <= sudoku::popcount(cols)) return "in rows " + Digits(rows);
  if (fish) return "in columns " + Digits(cols);
  std::string out = "at ";
  for (size_t i = 0; i < p.cells.size(); ++i) {
    if (i > 0) out += i + 1 == p.cells.size() ? " and " : ", ";
    out += "r" + std::to_string(p.cells[i] / s.n + 1) + "c" + std::to_string(p.cells[i] % s.n + 1);
  }
  return out;
}

class Walk {
 public:
  Walk(const sudoku::Puzzle& seen, std::vector<int> correct) : seen_(seen), correct_(std::move(correct)), b_(seen) {}

  // Steps the grader until `target` (or, with -1, any open cell) is a single. False when the
  // techniques get stuck first.
  bool Reach(int target) {
    for (int step = 0; step < kMaxSteps && !b_.broken(); ++step) {
      if (target >= 0) {
        if (Found(target)) return true;
      } else {
        for (int c = 0; c < b_.shape().cells; ++c)
          if (Found(c)) return true;
      }
      std::vector<Mask> before(b_.shape().cells);
      for (int c = 0; c < b_.shape().cells; ++c) before[c] = b_.value(c) ? 0 : b_.cand(c);
      b_.notePattern(-1, 0);  // a step that records no pattern must not show the last one's
      const auto used = sudoku::applyEasiest(b_);
      if (!used) return false;
      ++steps;
      if (*used == Technique::HiddenSingle || *used == Technique::NakedSingle) {
        ++singlesElsewhere;
        continue;
      }
      Elimination e{*used, {}, 0, b_.pattern(), {}};
      for (int c = 0; c < b_.shape().cells; ++c)
        if (const Mask gone = before[c] & ~(b_.value(c) ? 0 : b_.cand(c)); gone && b_.value(c) == 0) {
          e.cells.push_back(c);
          e.digits |= gone;
        }
      e.before = std::move(before);
      eliminations.push_back(std::move(e));
    }
    return false;
  }

  // The filled cells (as the player sees them) that prove the single.
  std::vector<int> Proof() const {
    const Shape& s = b_.shape();
    const int d = correct_[cell];
    std::vector<int> out;
    auto holder = [&](int x, int digit) {
      for (int p : s.peers[x])
        if (seen_.cells[p] == digit) return p;
      return -1;
    };
    auto add = [&](int h) {
      if (h >= 0 && std::find(out.begin(), out.end(), h) == out.end()) out.push_back(h);
    };
    if (single.technique == Technique::HiddenSingle) {
      for (int x : s.units[single.unit])
        if (x != cell && b_.value(x) == 0) add(holder(x, d));
    } else {
      for (int e = 1; e <= s.n; ++e)
        if (e != d) add(holder(cell, e));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  const Board& board() const { return b_; }

  int cell = -1;
  Single single{Technique::HiddenSingle};
  int steps = 0, singlesElsewhere = 0;
  std::vector<Elimination> eliminations;

 private:
  bool Found(int c) {
    const auto s = SingleAt(b_, c, correct_[c]);
    if (!s) return false;
    cell = c;
    single = *s;
    return true;
  }
  const sudoku::Puzzle& seen_;
  std::vector<int> correct_;
  Board b_;
};

// The sentence for the walk's cell.
void Compose(const Walk& w, HintReason& out) {
  const Shape& s = w.board().shape();
  const int d = out.number;
  const std::string single = w.single.technique == Technique::HiddenSingle
                                 ? std::to_string(d) + " can go nowhere else in " + UnitName(s, w.single.unit, w.cell)
                                 : std::to_string(d) + " is the only number left for this cell";
  if (w.eliminations.empty()) {
    out.technique = Id(w.single.technique);
    out.headline = Title(w.single.technique);
    if (w.singlesElsewhere > 0)
      out.headline += ", once " + std::to_string(w.singlesElsewhere) + " easier cells are filled";
    out.detail = single;
    out.text = out.headline + ": " + out.detail;
    return;
  }
  // The hint's level is its hardest technique; the sentence names the step that made the
  // difference here: the last one that touched this cell or the single's unit.
  Technique hardest = w.eliminations.front().technique;
  for (const Elimination& e : w.eliminations) hardest = std::max(hardest, e.technique);
  const Elimination* shown = &w.eliminations.back();
  for (auto it = w.eliminations.rbegin(); it != w.eliminations.rend(); ++it) {
    const bool near = std::any_of(it->cells.begin(), it->cells.end(), [&](int c) {
      return c == w.cell || (w.single.unit >= 0 && s.unitOf(c, w.single.unit / s.n) == w.single.unit);
    });
    if (near) {
      shown = &*it;
      break;
    }
  }
  std::string where;
  if (std::find(shown->cells.begin(), shown->cells.end(), w.cell) != shown->cells.end()) {
    where = "here";
  } else {
    for (int kind = 0; kind < 3 && where.empty(); ++kind) {
      const int u = s.unitOf(shown->cells.front(), kind);
      if (std::all_of(shown->cells.begin(), shown->cells.end(), [&](int c) { return s.unitOf(c, kind) == u; }))
        where = "in " + UnitName(s, u, w.cell);
    }
    if (where.empty()) where = "in " + std::to_string(shown->cells.size()) + " cells";
  }
  out.technique = Id(hardest);
  const std::string place = PatternPlace(s, shown->technique, shown->pattern);
  out.headline = Title(shown->technique) + (place.empty() ? "" : " " + place) + " rules out " + Digits(shown->digits) +
                 " " + where;
  for (int c : shown->pattern.cells) out.pattern.emplace_back(c / s.n, c % s.n);
  out.candidates.assign(shown->before.begin(), shown->before.end());
  if (shown->pattern.unit >= 0) out.patternHouse = HouseName(s, shown->pattern.unit);
  out.detail = "then " + single;
  if (w.eliminations.size() > 1) out.detail += " (" + std::to_string(w.steps) + " steps)";
  out.text = out.headline + "; " + out.detail;
}
}  // namespace

HintReason ExplainHint(const PuzzleData& p, int row, int col) {
  HintReason out;
  const int n = p.boardSize;
  sudoku::Puzzle seen(p.boxRows, p.boxCols);
  std::vector<int> correct(static_cast<size_t>(n * n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const CellType t = p.GetCellType(r, c);
      if (t == CellType::Clue || t == CellType::Placed || t == CellType::Hint)
        seen.cells[r * n + c] = static_cast<std::uint8_t>(p.GetNumber(r, c));
      correct[r * n + c] = p.GetCorrectNumber(r, c);
    }
  const int target = row * n + col;
  Walk first(seen, correct);
  std::optional<Walk> instead;
  bool reached = p.Contains(row, col) && first.Reach(target);
  if (!reached) {
    // Guessing for now: the cell the easiest technique places instead.
    instead.emplace(seen, correct);
    reached = instead->Reach(-1);
    out.redirected = reached;
  }
  const Walk& walk = instead ? *instead : first;
  if (!reached) {
    out.row = row, out.col = col;
    out.number = p.GetCorrectNumber(row, col);
    out.technique = "guess";
    out.headline = "No technique reaches a cell from here";
    out.detail = "the answer is shown";
    out.text = out.headline + ": " + out.detail;
    return out;
  }
  out.row = walk.cell / n;
  out.col = walk.cell % n;
  out.number = correct[walk.cell];
  out.steps = walk.steps;
  Compose(walk, out);
  for (int c : walk.Proof()) out.cells.emplace_back(c / n, c % n);
  if (out.redirected) {
    out.detail = out.headline + ": " + out.detail;
    out.headline = "Your cell needs guessing for now; this one does not";
    out.text = out.headline + ". " + out.detail;
  }
  return out;
}

}  // namespace quorvel::Sudoku
