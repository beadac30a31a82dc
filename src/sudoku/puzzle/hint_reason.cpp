#include "sudoku/puzzle/hint_reason.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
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
  // Colouring and the chains: a row of linked cells, named by its digit and length.
  const std::string through = "through " + std::to_string(p.cells.size()) + " cells";
  if (t == Technique::SimpleColouring || t == Technique::XChain) return "of " + Digits(p.digits) + "s " + through;
  if (t == Technique::XYChain || t == Technique::AlternatingChain) return through;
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

// Stronger steps a hint may take on the way to the selected cell. The line names one of them,
// so a hint that needs more says where to start instead.
constexpr int kMaxStrongerSteps = 3;

// How easy a single is to see: hidden in its box, row, column, then naked (the order people look in).
int Ease(const Shape& s, const Single& single) {
  return single.technique == Technique::HiddenSingle ? (single.unit / s.n + 1) % 3 : 3;
}

class Walk {
 public:
  Walk(const sudoku::Puzzle& seen, std::vector<int> correct) : seen_(seen), correct_(std::move(correct)), b_(seen) {}

  // The cell the easiest technique places now: the easiest kind of single, then the one
  // nearest to `near`; -1 when no cell is a single.
  int EasiestSingle(int near) const {
    const Shape& s = b_.shape();
    int best = -1, bestRank = 0;
    for (int c = 0; c < s.cells; ++c) {
      const auto here = SingleAt(b_, c, correct_[c]);
      if (!here) continue;
      const int distance = std::abs(c / s.n - near / s.n) + std::abs(c % s.n - near % s.n);
      const int rank = Ease(s, *here) * 4 * s.n + distance;
      if (best < 0 || rank < bestRank) best = c, bestRank = rank;
    }
    return best;
  }

  // Whether digit and cell make a single now; if so the walk is about that cell.
  bool Found(int c) {
    std::optional<Single> s = SingleAt(b_, c, correct_[c]);
    // A chain that placed the digit itself leaves it the cell's only candidate.
    if (!s && seen_.cells[c] == 0 && b_.value(c) == correct_[c]) s = Single{Technique::NakedSingle, -1};
    if (!s) return false;
    cell = c;
    single = *s;
    return true;
  }

  // The easiest technique beyond the singles that makes progress, and what it took out. No
  // digit is placed first: the walk stays on the board as the player sees it.
  bool StrongerStep() {
    if (b_.broken()) return false;
    const int cells = b_.shape().cells;
    std::vector<Mask> before(cells);
    for (int c = 0; c < cells; ++c) before[c] = b_.value(c) ? 0 : b_.cand(c);
    b_.notePattern(-1, 0);  // a step that records no pattern must not show the last one's
    std::optional<Technique> used;
    for (const sudoku::TechniqueInfo& t : sudoku::techniques())
      if (t.id != Technique::HiddenSingle && t.id != Technique::NakedSingle && t.apply(b_)) {
        used = t.id;
        break;
      }
    if (!used) return false;
    ++steps;
    Elimination e{*used, {}, 0, b_.pattern(), {}};
    for (int c = 0; c < cells; ++c) {
      // A chain may place its digit outright: the cell loses every other candidate.
      const Mask now = b_.value(c) ? sudoku::digitBit(b_.value(c)) : b_.cand(c);
      if (const Mask gone = before[c] & ~now; gone) {
        e.cells.push_back(c);
        e.digits |= gone;
      }
    }
    e.before = std::move(before);
    eliminations.push_back(std::move(e));
    return true;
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
  int steps = 0;
  std::vector<Elimination> eliminations;

 private:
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
  const bool inside = p.Contains(row, col);
  const int target = inside ? row * n + col : 0;
  // One walk on the board as it stands: the selected cell is explained if it is a single
  // within a few stronger steps; otherwise the hint goes to the first cell that is one (as
  // the walk stood then).
  Walk walk(seen, correct);
  std::optional<Walk> instead;
  bool reached = false;
  for (int step = 0; step < kMaxSteps; ++step) {
    if (inside && walk.Found(target)) {
      reached = true;
      break;
    }
    if (!instead)
      if (const int c = walk.EasiestSingle(target); c >= 0) {
        instead.emplace(walk);
        instead->Found(c);
      }
    if ((instead && walk.steps >= kMaxStrongerSteps) || !walk.StrongerStep()) break;
  }
  if (!reached && instead) {
    reached = true;
    out.redirected = true;
  }
  const Walk& chosen = out.redirected ? *instead : walk;
  if (!reached) {
    out.row = row, out.col = col;
    out.number = p.GetCorrectNumber(row, col);
    out.technique = "guess";
    out.headline = "No technique reaches a cell from here";
    out.detail = "the answer is shown";
    out.text = out.headline + ": " + out.detail;
    return out;
  }
  out.row = chosen.cell / n;
  out.col = chosen.cell % n;
  out.number = correct[chosen.cell];
  out.steps = chosen.steps;
  Compose(chosen, out);
  for (int c : chosen.Proof()) out.cells.emplace_back(c / n, c % n);
  if (out.redirected) {
    out.detail = out.text;
    out.headline = "Your cell needs other cells first; start here";
    out.text = out.headline + ". " + out.detail;
  }
  return out;
}

}  // namespace quorvel::Sudoku
