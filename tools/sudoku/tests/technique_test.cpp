#include <gtest/gtest.h>

#include <map>

#include "grader.h"
#include "solver.h"
#include "support.h"

namespace sudoku {
namespace {

using test::fromLine;

// Puzzles whose hardest step is the technique named: logic without that technique stalls,
// logic with it finishes, and no step contradicts the solution.
TEST(Grader, EachTechniqueIsNeededByItsPuzzle) {
  using T = Technique;
  const struct {
    T technique;
    const char* line;
  } cases[] = {
      {T::HiddenSingle, "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"},
      {T::NakedSingle, "..2.4.5.1........238....4...9....8....46..925.6......49....3.....1.5.2.....8...3."},
      {T::Pointing, ".8..2........3...6......51...3..5......79..4.5...81...2....3.9.7..9..6...3.2.4..7"},
      {T::Claiming, ".617.4.......3...1....6....5.....3.2.4...3....2....79..36.28.7.98..7..6....4....."},
      {T::NakedPair, "..5....14...6.1....1..9...734.5.....1..8.6.....9.24.8.534.......9....6.2.......7."},
      {T::HiddenPair, "1....3..........7...6.5.2....8....9.2.79..8.4...4.6.....98...4..........5.37....1"},
      {T::NakedTriple, "68...27.....6....25.2.48....51..789........7.....95.6..16...95..9.4.....2........"},
      {T::HiddenTriple, ".31..94..4............3..9..6....1.......5..959....2.4.46.9..7.2....3..8.7..62..."},
      {T::XWing, "5...349..8.......57......2....1............17..12.6.......8...4.743.15..9.2..5..."},
      {T::XYWing, "..2..5....3.4...6...71.3...9.4..7.2.......8...7....4.....3..7....68....57.15.4..."},
      {T::XYZWing, ".1.....2....7....69.75.6...8.3........2.3.5..5....91..4.5....1....9....3.6.3.7..."},
      {T::WWing, ".9.....57..4..9...851..2....3....76.5....8....19.3.......4.32.........9.3..7..6.."},
      {T::Swordfish, "..51.6..8..............42.62.6.3.1.4.8..69..5...74....6..3.24....9.1.6.......7..9"},
      {T::NakedQuad, "..65.9...5.3..7.8........39..8..4.17.......4.9.1...82.....1....7..2......1.9....4"},
      {T::Jellyfish, "7..5.....8..3.4..........1..4..8...925.7...........2.6..19..35...7...9..9..25.4.."},
      {T::SimpleColouring, "68...27.....6....25.2.48....51..789.......2......95.6..16...95..9.4.....2........"},
      {T::XChain, "1..6.7.9.7.....8.4..2.......9.7....8.274.8..3.....9..1..8..1...9...8....47.9....."},
      {T::XYChain, ".....362.3.......4.9..1....8..1.43..9....7....7.8....2.23...76....9..........1..."},
      {T::AlternatingChain, "....79.....56....2.6.52..7..74...95...1.9.....2....73....13......9..83...8..4...."},
  };
  for (const auto& c : cases) {
    const std::string name(info(c.technique).name);
    const Puzzle p = fromLine(c.line);
    Puzzle solution;
    ASSERT_EQ(countSolutions(p, 2, &solution), 1) << name;
    const Grade g = grade(p, &solution);
    EXPECT_TRUE(g.solved) << name;
    EXPECT_FALSE(g.unsound) << name;
    EXPECT_EQ(g.hardest, c.technique) << name << " graded as " << info(g.hardest).name;
    EXPECT_GE(g.counts[static_cast<int>(c.technique)], 1) << name;
    EXPECT_EQ(g.reached, solution) << name;
    // The generator's quick check agrees with the full grade at every level.
    for (T upTo : {T::NakedSingle, T::HiddenTriple, T::Jellyfish, T::AlternatingChain})
      EXPECT_EQ(solvableWith(p, upTo), grade(p, nullptr, upTo).solved) << name << " up to " << info(upTo).name;
    if (c.technique != T::HiddenSingle) {
      EXPECT_FALSE(grade(p, nullptr, static_cast<T>(static_cast<int>(c.technique) - 1)).solved) << name;
    }
  }
}

// The soundness check every grading test leans on does catch a wrong step.
TEST(Grader, AStepAgainstTheSolutionIsCaught) {
  const Puzzle p = fromLine("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");
  Puzzle solution;
  ASSERT_EQ(countSolutions(p, 2, &solution), 1);
  Board eliminated(p, &solution), placed(p, &solution), fine(p, &solution);
  eliminated.eliminate(2, digitBit(solution.cells[2]));
  placed.place(2, solution.cells[2] == 1 ? 2 : 1);
  fine.place(2, solution.cells[2]);
  EXPECT_TRUE(eliminated.wrong());
  EXPECT_TRUE(placed.wrong());
  EXPECT_FALSE(fine.wrong());
}

TEST(Grader, PuzzleThatNeedsGuessingIsRatedAsSuch) {
  // Seven givens short of unique: many solutions, so no chain of deductions can finish it.
  const Puzzle p = fromLine(
      "1........"
      "..2......"
      "....3...." +
      std::string(54, '.'));
  const Grade g = grade(p);
  EXPECT_FALSE(g.solved);
  EXPECT_EQ(g.band(), Band::Unsolved);
  EXPECT_DOUBLE_EQ(g.rating(), 10.0);
}

TEST(Grader, RatingFollowsTheHardestTechniqueAndItsRepeats) {
  Grade g;
  g.solved = true;
  g.counts[static_cast<int>(Technique::HiddenSingle)] = 50;  // singles add nothing
  g.hardest = Technique::XWing;
  g.counts[static_cast<int>(Technique::XWing)] = 1;
  EXPECT_DOUBLE_EQ(g.rating(), 3.5);
  g.counts[static_cast<int>(Technique::XYWing)] = 3;  // three more steps beyond singles
  g.hardest = Technique::XYWing;
  EXPECT_NEAR(g.rating(), 3.8 + 0.3, 1e-9);
  g.counts[static_cast<int>(Technique::XYWing)] = 40;
  EXPECT_NEAR(g.rating(), 3.8 + 0.9, 1e-9);
}

// Hand-made pencil-mark positions: every cell of a 9 x 9 board starts with all nine digits,
// and each case narrows a few cells to draw one pattern. The easiest technique that makes
// progress must be the one drawn, and it must remove exactly the expected candidates.
class Position {
 public:
  Position() : s_(Shape::get(3, 3)), cand_(81, s_.all) {}
  static int at(int r, int c) { return r * 9 + c; }
  Position& set(int r, int c, std::initializer_list<int> digits) {
    Mask m = 0;
    for (int d : digits) m |= digitBit(d);
    cand_[at(r, c)] = m;
    return *this;
  }
  // Digit d stays only in the listed cells of unit u (rows 0-8, columns 9-17, boxes 18-26).
  Position& only(int d, int u, std::initializer_list<std::pair<int, int>> keep) {
    for (int cell : s_.units[u]) {
      bool kept = false;
      for (auto [r, c] : keep) kept |= at(r, c) == cell;
      if (!kept) cand_[cell] &= ~digitBit(d);
    }
    return *this;
  }
  Board board() const { return Board(s_, cand_); }
  const std::vector<Mask>& cand() const { return cand_; }

 private:
  const Shape& s_;
  std::vector<Mask> cand_;
};

TEST(Grader, TechniquesOnDrawnPositions) {
  using T = Technique;
  using Removed = std::map<std::pair<int, int>, std::vector<int>>;  // (row, col) -> digits
  struct Case {
    T technique;
    Position position;
    Removed removed;
  };
  std::vector<Case> cases;
  {
    // Digits 1-4 of row 0 fit only in its first four cells, which therefore lose 5-9.
    Position p;
    for (int c = 4; c < 9; ++c) p.set(0, c, {5, 6, 7, 8, 9});
    Removed r;
    for (int c = 0; c < 4; ++c) r[{0, c}] = {5, 6, 7, 8, 9};
    cases.push_back({T::HiddenQuad, p, r});
  }
  {
    // 1 in rows 1 and 4 only in columns 2 and 6: the rest of those columns loses 1.
    Position p;
    p.only(1, 1, {{1, 2}, {1, 6}}).only(1, 4, {{4, 2}, {4, 6}});
    Removed r;
    for (int row : {0, 2, 3, 5, 6, 7, 8}) r[{row, 2}] = r[{row, 6}] = {1};
    cases.push_back({T::XWing, p, r});
  }
  {
    // Pivot {1,2} at r0c0, pincers {1,3} at r0c5 and {2,3} at r5c0: r5c5 sees both pincers.
    Position p;
    p.set(0, 0, {1, 2}).set(0, 5, {1, 3}).set(5, 0, {2, 3});
    cases.push_back({T::XYWing, p, {{{5, 5}, {3}}}});
  }
  {
    // Pivot {1,2,3} at r0c0, pincers {1,3} at r0c5 and {2,3} at r1c1: r0c1 and r0c2 see all three.
    Position p;
    p.set(0, 0, {1, 2, 3}).set(0, 5, {1, 3}).set(1, 1, {2, 3});
    cases.push_back({T::XYZWing, p, {{{0, 1}, {3}}, {{0, 2}, {3}}}});
  }
  {
    // {1,2} at r0c0 and r4c4, tied by row 8 whose only 1s are in columns 0 and 4.
    Position p;
    p.set(0, 0, {1, 2}).set(4, 4, {1, 2}).only(1, 8, {{8, 0}, {8, 4}});
    cases.push_back({T::WWing, p, {{{0, 4}, {2}}, {{4, 0}, {2}}}});
  }
  {
    // 1 is a conjugate pair in box 0 (r0c0, r1c2), in row 1 (r1c2, r1c6) and in column 6
    // (r1c6, r5c6): r0c0 and r5c6 get opposite colours, and r5c0 sees both.
    Position p;
    p.only(1, 18, {{0, 0}, {1, 2}}).only(1, 1, {{1, 2}, {1, 6}}).only(1, 15, {{1, 6}, {5, 6}});
    cases.push_back({T::SimpleColouring, p, {{{5, 0}, {1}}}});
  }
  for (auto& c : cases) {
    const std::string name(info(c.technique).name);
    Board b = c.position.board();
    const auto used = applyEasiest(b);
    ASSERT_TRUE(used.has_value()) << name;
    EXPECT_EQ(*used, c.technique) << name << " position taken by " << info(*used).name;
    Removed got;
    for (int cell = 0; cell < 81; ++cell) {
      const Mask gone = c.position.cand()[cell] & ~b.cand(cell);
      for (int d = 1; d <= 9; ++d)
        if (gone & digitBit(d)) got[{cell / 9, cell % 9}].push_back(d);
    }
    EXPECT_EQ(got, c.removed) << name;
  }
}

}  // namespace
}  // namespace sudoku
