// Hints that teach: the reason the shared grader gives for a hint's digit, on the shipped
// puzzles of every group and on hand-made boards, and the hint in the real scene with taps:
// its card, the cells that prove it, the price, and the cell chosen instead when the selected
// one needs guessing.
#include "sudoku/puzzle/hint_reason.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "puzzle_fixtures.h"
#include "sudoku/board/puzzle_board_cell.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku_fixture.h"

namespace sudoku_test {
namespace {
using namespace quorvel::Sudoku;

PuzzleData FromText(const std::string& text, int shift = 0) {
  auto p = PuzzleData::FromFile(text, shift, "easy");
  EXPECT_TRUE(p.has_value());
  return std::move(*p);
}

std::vector<PuzzleData> Shipped(const std::string& group, int count) {
  std::vector<std::filesystem::path> files;
  for (const auto& e :
       std::filesystem::directory_iterator(std::string(TESSERA_ASSETS_DIR) + "/sudoku/puzzles/" + group))
    files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<PuzzleData> out;
  for (size_t i = 0; i < files.size() && static_cast<int>(out.size()) < count; ++i) {
    std::ifstream in(files[i]);
    std::stringstream ss;
    ss << in.rdbuf();
    out.push_back(FromText(ss.str(), static_cast<int>(i)));
  }
  return out;
}

// A board with rows 0 to 2 all open: their rows can be swapped, so no technique places a cell
// there. Everything else is given but (8, 8), which is a single.
std::string StuckBandPuzzle() {
  return PuzzleText(3, 3, [](int r, int c) { return r >= 3 && !(r == 8 && c == 8); });
}

using HintCheck = std::function<void(const PuzzleData&, int, int, const HintReason&)>;

// Every open cell's hint on each board met by a player who takes one hint after another: the
// shipped puzzle as dealt, then with each hint's answer shown, until it is full.
void ForEachHint(const std::string& group, int puzzles, const HintCheck& check) {
  for (PuzzleData& p : Shipped(group, puzzles))
    for (bool open = true; open;) {
      open = false;
      int nextRow = -1, nextCol = -1;
      for (int r = 0; r < p.boardSize; ++r)
        for (int c = 0; c < p.boardSize; ++c) {
          if (p.GetCellType(r, c) != CellType::Blank) continue;
          const HintReason why = ExplainHint(p, r, c);
          check(p, r, c, why);
          if (!open) nextRow = why.row, nextCol = why.col;
          open = true;
        }
      if (open) p.ShowHint(nextRow, nextCol);
    }
}

// The number the player sees in a cell (givens, hints, right numbers), 0 when open or wrong.
int SeenAt(const PuzzleData& p, int r, int c) {
  const CellType t = p.GetCellType(r, c);
  return t == CellType::Clue || t == CellType::Placed || t == CellType::Hint ? p.GetNumber(r, c) : 0;
}

bool Sees(const PuzzleData& p, int r1, int c1, int r2, int c2) {
  const bool box = r1 / p.boxRows == r2 / p.boxRows && c1 / p.boxCols == c2 / p.boxCols;
  return (r1 != r2 || c1 != c2) && (r1 == r2 || c1 == c2 || box);
}

bool Blocked(const PuzzleData& p, int r, int c, int d, const std::vector<std::pair<int, int>>& by) {
  for (const auto& [br, bc] : by)
    if (SeenAt(p, br, bc) == d && Sees(p, r, c, br, bc)) return true;
  return false;
}

// The cells of the cell's row, column or box, by the word the line uses.
std::vector<std::pair<int, int>> UnitOf(const PuzzleData& p, int r, int c, const std::string& kind) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < p.boardSize; ++y)
    for (int x = 0; x < p.boardSize; ++x) {
      const bool box = y / p.boxRows == r / p.boxRows && x / p.boxCols == c / p.boxCols;
      if ((kind == "row" && y == r) || (kind == "column" && x == c) || (kind == "box" && box)) out.emplace_back(y, x);
    }
  return out;
}

// Whether digit d is a single in (r, c) on the board the player sees, by row/column/box
// elimination alone.
bool SingleNow(const PuzzleData& p, int r, int c, int d) {
  std::vector<std::pair<int, int>> filled;
  for (int y = 0; y < p.boardSize; ++y)
    for (int x = 0; x < p.boardSize; ++x)
      if (SeenAt(p, y, x)) filled.emplace_back(y, x);
  int candidates = 0;
  for (int e = 1; e <= p.boardSize; ++e) candidates += !Blocked(p, r, c, e, filled);
  if (candidates == 1) return true;
  for (const char* kind : {"row", "column", "box"}) {
    bool alone = true;
    for (const auto& [y, x] : UnitOf(p, r, c, kind))
      if ((y != r || x != c) && !SeenAt(p, y, x) && !Blocked(p, y, x, d, filled)) alone = false;
    if (alone) return true;
  }
  return false;
}

// A single's proof on the board as it stands: the highlighted filled cells alone show it (a
// hidden single: every other open cell of its unit sees one holding the digit; a naked one:
// they hold every other digit, each seeing the cell).
::testing::AssertionResult ProofHolds(const PuzzleData& p, const HintReason& why) {
  const std::string hidden = "can go nowhere else in this ";
  for (const auto& [r, c] : why.cells)
    if (!SeenAt(p, r, c)) return ::testing::AssertionFailure() << "proof cell " << r << "," << c << " is open";
  if (const size_t at = why.text.find(hidden); at != std::string::npos) {
    const std::string kind = why.text.substr(at + hidden.size());
    for (const auto& [y, x] : UnitOf(p, why.row, why.col, kind))
      if ((y != why.row || x != why.col) && !SeenAt(p, y, x) && !Blocked(p, y, x, why.number, why.cells))
        return ::testing::AssertionFailure() << "nothing shown keeps " << why.number << " out of " << y << "," << x;
    return ::testing::AssertionSuccess();
  }
  if (why.text.find("is the only number left") == std::string::npos)
    return ::testing::AssertionFailure() << "no single named";
  for (int e = 1; e <= p.boardSize; ++e)
    if (e != why.number && !Blocked(p, why.row, why.col, e, why.cells))
      return ::testing::AssertionFailure() << "nothing shown rules out " << e;
  return ::testing::AssertionSuccess();
}

TEST(HintReasonTest, EveryHintIsProvedOnTheBoardAsItStandsOrGoesToACellThatIs) {
  for (const char* group : {"easy", "medium", "hard", "expert", "mini"}) {
    int redirected = 0, stronger = 0;
    ForEachHint(group, 2, [&](const PuzzleData& p, int r, int c, const HintReason& why) {
      const std::string at = std::string(group) + " " + std::to_string(r) + "," + std::to_string(c) + ": " + why.text;
      ASSERT_NE(why.technique, "guess") << at << ": graded puzzles need no guessing";
      EXPECT_EQ(why.number, p.GetCorrectNumber(why.row, why.col)) << at;
      EXPECT_EQ(p.GetCellType(why.row, why.col), CellType::Blank) << at;
      EXPECT_NE(why.text.find(std::to_string(why.number)), std::string::npos) << at;
      // The selected cell is explained whenever it is a single now; it is left only for another.
      if (SingleNow(p, r, c, p.GetCorrectNumber(r, c))) {
        EXPECT_FALSE(why.redirected) << at;
      }
      EXPECT_EQ(why.redirected, std::make_pair(why.row, why.col) != std::make_pair(r, c)) << at;
      EXPECT_EQ(why.redirected, why.headline.rfind("Your cell needs other cells first", 0) == 0) << at;
      redirected += why.redirected;
      if (why.steps == 0) {
        EXPECT_TRUE(SingleNow(p, why.row, why.col, why.number)) << at;
        EXPECT_TRUE(ProofHolds(p, why)) << at;
      } else {
        ++stronger;
        EXPECT_NE(why.text.find(" rules out "), std::string::npos) << at;
      }
    });
    EXPECT_GT(redirected, 0) << group << ": most cells of a fresh board are not singles yet";
    if (std::string(group) != "easy") {
      EXPECT_GT(stronger, 0) << group;
    }
  }
}

TEST(HintReasonTest, SinglesOnTheBoardAsItStands) {
  // Row 0's last three cells open, everything else given: each is a hidden single in its box,
  // proved by the copies of its digit that block the two other open cells of the box.
  const PuzzleData p = FromText(NineByNine());
  const HintReason why = ExplainHint(p, 0, 6);
  EXPECT_EQ(why.technique, "hidden-single");
  const int d = p.GetCorrectNumber(0, 6);
  EXPECT_EQ(why.text, "Hidden single: " + std::to_string(d) + " can go nowhere else in this box");
  ASSERT_EQ(why.cells.size(), 2u);
  for (const auto& [r, c] : why.cells) {
    EXPECT_EQ(p.GetNumber(r, c), d);
    EXPECT_TRUE(c == 7 || c == 8) << "it lies in a column of the other open cells";
  }
  // A wrong number counts as an open cell; the player's notes change nothing.
  PuzzleData q = FromText(NineByNine());
  q.SetPlacedNumber(0, 7, q.GetCorrectNumber(0, 6));
  q.ToggleNote(0, 8, 1);
  EXPECT_EQ(ExplainHint(q, 0, 6).text, why.text);
}

TEST(HintReasonTest, ACellThatNeedsGuessingGivesTheReasonForAnotherOne) {
  const PuzzleData p = FromText(StuckBandPuzzle());
  const HintReason why = ExplainHint(p, 0, 0);
  EXPECT_TRUE(why.redirected);
  EXPECT_EQ(std::make_pair(why.row, why.col), std::make_pair(8, 8));
  EXPECT_EQ(why.number, p.GetCorrectNumber(8, 8));
  EXPECT_EQ(why.text.rfind("Your cell needs other cells first; start here. Hidden single", 0), 0u) << why.text;
  // With nothing a technique can reach, the selected cell's answer is simply shown.
  const PuzzleData open = FromText(AllOpen(3, 3));
  const HintReason none = ExplainHint(open, 4, 4);
  EXPECT_EQ(none.technique, "guess");
  EXPECT_EQ(std::make_pair(none.row, none.col), std::make_pair(4, 4));
  EXPECT_FALSE(none.redirected);
}

// The cells of a house named "row 4", "column 2" or "box 5" (numbered from 1).
std::vector<std::pair<int, int>> House(const std::string& name, const PuzzleData& p) {
  std::vector<std::pair<int, int>> out;
  const size_t space = name.find(' ');
  if (space == std::string::npos) return out;
  const std::string kind = name.substr(0, space);
  const int i = std::stoi(name.substr(space + 1)) - 1;
  const int across = p.boardSize / p.boxCols;
  for (int r = 0; r < p.boardSize; ++r)
    for (int c = 0; c < p.boardSize; ++c) {
      const int box = r / p.boxRows * across + c / p.boxCols;
      if ((kind == "row" && r == i) || (kind == "column" && c == i) || (kind == "box" && box == i))
        out.emplace_back(r, c);
    }
  return out;
}

// Digits whose places (candidates at the step) in `cells` are exactly the pattern's cells.
int DigitsPlacedExactlyOn(const HintReason& why, const std::vector<std::pair<int, int>>& cells, int n) {
  int count = 0;
  for (int d = 1; d <= n; ++d) {
    std::vector<std::pair<int, int>> places;
    for (const auto& [r, c] : cells)
      if (why.candidates[r * n + c] & (1u << (d - 1))) places.emplace_back(r, c);
    std::vector<std::pair<int, int>> pattern = why.pattern;
    std::sort(places.begin(), places.end());
    std::sort(pattern.begin(), pattern.end());
    count += !places.empty() && places == pattern;
  }
  return count;
}

TEST(HintReasonTest, StrongerStepsNameTheirHouseAndHighlightCellsThatHoldThePattern) {
  using Check = std::function<void(const HintReason&, const PuzzleData&, const std::string&)>;
  auto subset = [](int k, bool naked) {
    return [k, naked](const HintReason& why, const PuzzleData& p, const std::string& at) {
      const int n = p.boardSize;
      ASSERT_EQ(static_cast<int>(why.pattern.size()), k) << at;
      unsigned all = 0;
      for (const auto& [r, c] : why.pattern) all |= why.candidates[r * n + c];
      if (naked) {
        EXPECT_EQ(__builtin_popcount(all), k) << at << ": the cells hold only k digits between them";
        if (k == 2) {
          for (const auto& [r, c] : why.pattern) EXPECT_EQ(why.candidates[r * n + c], all) << at;
        }
      } else {
        EXPECT_EQ(DigitsPlacedExactlyOn(why, House(why.patternHouse, p), n), k) << at << ": k digits live only there";
      }
    };
  };
  const auto sameLine = [](const HintReason& why) {
    bool row = true, col = true;
    for (const auto& [r, c] : why.pattern) {
      row = row && r == why.pattern.front().first;
      col = col && c == why.pattern.front().second;
    }
    return row || col;
  };
  struct Case {
    std::string title;  // how the headline opens
    bool inHouse;       // the pattern lies in one house, named in the line
    Check check;
  };
  std::vector<Case> cases = {
      {"Pointing", true,
       [&](const HintReason& why, const PuzzleData& p, const std::string& at) {
         EXPECT_EQ(why.patternHouse.rfind("box ", 0), 0u) << at;
         EXPECT_TRUE(sameLine(why)) << at << ": the box's places lie on one line";
         EXPECT_GE(DigitsPlacedExactlyOn(why, House(why.patternHouse, p), p.boardSize), 1) << at;
       }},
      {"Claiming", true,
       [&](const HintReason& why, const PuzzleData& p, const std::string& at) {
         EXPECT_EQ(why.patternHouse.rfind("box ", 0), std::string::npos) << at;
         EXPECT_GE(DigitsPlacedExactlyOn(why, House(why.patternHouse, p), p.boardSize), 1) << at;
       }},
      {"Naked pair", true, subset(2, true)},
      {"Naked triple", true, subset(3, true)},
      {"Hidden pair", true, subset(2, false)},
      {"X-wing", false,
       [&](const HintReason& why, const PuzzleData& p, const std::string& at) {
         ASSERT_EQ(why.pattern.size(), 4u) << at;
         std::vector<std::pair<int, int>> rows;  // the two rows the corners stand on
         for (const auto& [r, c] : why.pattern)
           for (int x = 0; x < p.boardSize; ++x) rows.emplace_back(r, x);
         std::vector<std::pair<int, int>> cols;
         for (const auto& [r, c] : why.pattern)
           for (int y = 0; y < p.boardSize; ++y) cols.emplace_back(y, c);
         std::sort(rows.begin(), rows.end()), rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
         std::sort(cols.begin(), cols.end()), cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
         EXPECT_TRUE(DigitsPlacedExactlyOn(why, rows, p.boardSize) >= 1 ||
                     DigitsPlacedExactlyOn(why, cols, p.boardSize) >= 1)
             << at << ": a digit's only places on two lines are the four corners";
       }},
  };
  // Colouring and the chains: "X-chain of 7s through 5 cells rules out …", the linked cells
  // highlighted, each joined to another of them by a row, column or box.
  auto chain = [](const std::string& title, bool oneDigit, bool twoCandidates) {
    return [=](const HintReason& why, const PuzzleData& p, const std::string& at) {
      const int n = p.boardSize;
      ASSERT_GE(why.pattern.size(), 2u) << at;
      const std::string line = why.redirected ? why.detail : why.headline;
      std::string through = "through " + std::to_string(why.pattern.size()) + " cells rules out";
      EXPECT_NE(line.find(through), std::string::npos) << at;
      unsigned common = ~0u;
      for (const auto& [r, c] : why.pattern) {
        common &= why.candidates[r * n + c];
        if (twoCandidates) {
          EXPECT_EQ(__builtin_popcount(why.candidates[r * n + c]), 2) << at;
        }
        bool linked = false;
        for (const auto& [r2, c2] : why.pattern) linked = linked || Sees(p, r, c, r2, c2);
        EXPECT_TRUE(linked) << at << ": " << r << "," << c << " is joined to the chain";
      }
      if (oneDigit) {
        EXPECT_NE(common, 0u) << at << ": one digit runs through every cell";
        EXPECT_EQ(line.rfind(title + " of ", 0), 0u) << at;
      }
    };
  };
  cases.push_back({"X-chain", false, chain("X-chain", true, false)});
  cases.push_back({"XY-chain", false, chain("XY-chain", false, true)});
  cases.push_back({"Alternating inference chain", false, chain("Alternating inference chain", false, false)});
  cases.push_back({"Simple colouring", false, chain("Simple colouring", true, false)});
  std::map<std::string, int> seen;
  for (const char* group : {"medium", "hard", "expert"})
    ForEachHint(group, 4, [&](const PuzzleData& p, int r, int c, const HintReason& why) {
      // A hint given elsewhere names its step on its second line.
      const std::string line = why.redirected ? why.detail : why.headline;
      for (const Case& k : cases) {
        if (line.rfind(k.title + " ", 0) != 0) continue;
        const std::string at = std::string(group) + " " + std::to_string(r) + "," + std::to_string(c) + ": " + why.text;
        ++seen[k.title];
        ASSERT_EQ(why.candidates.size(), static_cast<size_t>(p.boardSize * p.boardSize)) << at;
        if (k.inHouse) {
          ASSERT_FALSE(why.patternHouse.empty()) << at;
          EXPECT_EQ(line.rfind(k.title + " in " + why.patternHouse + " rules out", 0), 0u) << at;
          const auto house = House(why.patternHouse, p);
          for (const auto& cell : why.pattern)
            EXPECT_NE(std::find(house.begin(), house.end(), cell), house.end()) << at;
        }
        for (const auto& [pr, pc] : why.pattern) {
          EXPECT_NE(why.candidates[pr * p.boardSize + pc], 0u) << at << ": a pattern cell is open";
          EXPECT_TRUE(why.candidates[pr * p.boardSize + pc] & (1u << (p.GetCorrectNumber(pr, pc) - 1)))
              << at << ": its answer is still among its candidates";
        }
        k.check(why, p, at);
      }
    });
  for (const char* must : {"Pointing", "Claiming", "Naked pair", "Hidden pair", "X-wing", "X-chain", "XY-chain",
                           "Alternating inference chain"})
    EXPECT_GT(seen[must], 0) << must << " never came up";
}

class HintSceneTest : public SudokuModeTest {
 protected:
  void SetUp() override {
    SudokuModeTest::SetUp();
    Start();
  }
  int Hints() { return quorvel::CurrencyManager::Instance()->GetAmount("hints"); }
};

TEST_F(HintSceneTest, AHintSaysWhyShowsItsProofAndGoesAwayWithTheNextAction) {
  GM().PlayGame(std::make_unique<PuzzleData>(FromText(NineByNine())));
  Frames(30);
  TapCell(0, 6);
  const int before = Hints();
  ASSERT_TRUE(Click("HintButton"));
  EXPECT_EQ(Hints(), before - 1) << "the price stays one hint";
  EXPECT_EQ(Puzzle().GetCellType(0, 6), CellType::Hint);
  eng::SceneObject* card = Board().hintCard.get();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->ActiveSelf());
  EXPECT_EQ(Board().hintHeadline->text()->text, "Hidden single");
  const eng::Json dump = Dump();
  const eng::Json* reason = dump.Get("sudoku")->Get("hintReason");
  ASSERT_NE(reason, nullptr);
  EXPECT_EQ(reason->Get("technique")->AsString(), "hidden-single");
  EXPECT_EQ(reason->Get("cell")->Dump(), "[0,6]");
  ASSERT_EQ(reason->Get("cells")->Size(), 2u);
  for (const eng::Json& c : reason->Get("cells")->AsArray()) {
    const int r = static_cast<int>(c.AsArray()[0].AsInt()), col = static_cast<int>(c.AsArray()[1].AsInt());
    EXPECT_TRUE(Board().activeCells[r][col]->IsProof());
  }
  // The board made room for the card under the mistake and time line, and takes it back.
  eng::SceneObject* boardRoot = &Board().object();
  Frames(20);
  EXPECT_LT(boardRoot->LocalScale().x, 0.95f);
  const float cardBottom = card->Position().y - card->sprite()->size.y / 2;
  EXPECT_LT(boardRoot->Position().y + Board().gridWidth * boardRoot->LocalScale().y / 2, cardBottom);
  TapCell(0, 7);
  EXPECT_FALSE(card->ActiveSelf());
  Frames(20);
  EXPECT_FLOAT_EQ(boardRoot->LocalScale().x, 1.0f);
  // A tap on the card puts it away; it covers no control (the tools stay tappable).
  TapCell(0, 8);
  ASSERT_TRUE(Click("HintButton"));
  ASSERT_TRUE(card->ActiveSelf());
  for (const char* tool : {"NotesButton", "EraseButton", "UndoButton", "HintButton", "PauseButton"}) {
    const eng::Vec3 t = eng::Find(tool)->Position(), c = card->Position();
    const float halfW = card->collider()->size.x / 2, halfH = card->collider()->size.y / 2;
    EXPECT_FALSE(std::abs(t.x - c.x) < halfW && std::abs(t.y - c.y) < halfH) << tool << " lies under the card";
  }
  game->TapWorld(card->Position());
  Frames(2);
  EXPECT_FALSE(card->ActiveSelf());
  EXPECT_TRUE(Dump().Get("sudoku")->Get("hintReason")->IsNull());
  for (auto& row : Board().activeCells)
    for (PuzzleBoardCell* cell : row) EXPECT_FALSE(cell->IsProof());
}

// A fresh easy puzzle, a tap on the first open cell that is not a single yet, then H: the hint
// goes to the nearest cell the easiest technique places now, selects it, says so and shows
// its proof.
TEST_F(HintSceneTest, HOnACellNotPlaceableYetFillsTheEasiestCellInsteadWithItsProof) {
  const PuzzleData dealt = Shipped("easy", 1).front();
  int r0 = -1, c0 = -1;
  for (int i = 0; i < 81 && r0 < 0; ++i)
    if (dealt.GetCellType(i / 9, i % 9) == CellType::Blank &&
        !SingleNow(dealt, i / 9, i % 9, dealt.GetCorrectNumber(i / 9, i % 9)))
      r0 = i / 9, c0 = i % 9;
  ASSERT_GE(r0, 0);
  GM().PlayGame(std::make_unique<PuzzleData>(dealt));
  Frames(30);
  TapCell(r0, c0);
  const int before = Hints();
  game->Key("h");
  Frames(2);
  EXPECT_EQ(Hints(), before - 1) << "the price stays one hint";
  EXPECT_EQ(Puzzle().GetCellType(r0, c0), CellType::Blank) << "the selected cell is not given away";
  const int row = Board().selectedCellRow, col = Board().selectedCellCol;
  EXPECT_NE(std::make_pair(row, col), std::make_pair(r0, c0));
  EXPECT_EQ(Puzzle().GetCellType(row, col), CellType::Hint);
  EXPECT_EQ(Puzzle().GetNumber(row, col), dealt.GetCorrectNumber(row, col));
  EXPECT_TRUE(SingleNow(dealt, row, col, dealt.GetCorrectNumber(row, col)));
  ASSERT_NE(Board().LastHintReason(), nullptr);
  const HintReason& why = *Board().LastHintReason();
  EXPECT_TRUE(why.redirected);
  EXPECT_EQ(Board().hintHeadline->text()->text, "Your cell needs other cells first; start here");
  EXPECT_EQ(Board().hintDetail->text()->text.rfind("Hidden single: ", 0), 0u) << Board().hintDetail->text()->text;
  ASSERT_FALSE(why.cells.empty());
  EXPECT_TRUE(ProofHolds(dealt, why));
  for (const auto& [r, c] : why.cells) EXPECT_TRUE(Board().activeCells[r][c]->IsProof()) << r << "," << c;
}

TEST_F(HintSceneTest, TheSelectedCellNeedingGuessingGetsTheHintElsewhereAndSaysSo) {
  GM().PlayGame(std::make_unique<PuzzleData>(FromText(StuckBandPuzzle())));
  Frames(30);
  TapCell(1, 1);
  const int before = Hints();
  ASSERT_TRUE(Click("HintButton"));
  EXPECT_EQ(Hints(), before - 1);
  EXPECT_EQ(Puzzle().GetCellType(1, 1), CellType::Blank);
  EXPECT_EQ(Puzzle().GetCellType(8, 8), CellType::Hint);
  EXPECT_EQ(Board().selectedCellRow, 8);
  EXPECT_EQ(Board().selectedCellCol, 8);
  EXPECT_EQ(Board().hintHeadline->text()->text.rfind("Your cell needs other cells first", 0), 0u);
  EXPECT_TRUE(Dump().Get("sudoku")->Get("hintReason")->Get("redirected")->AsBool());
}

}  // namespace
}  // namespace sudoku_test
