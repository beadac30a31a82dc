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

TEST(HintReasonTest, EveryReasonNamesTheRightDigitAndItsProofOnShippedPuzzles) {
  struct Group {
    const char* id;
    int needsMoreThanSingles;  // some first-move hint needs a stronger technique: 1 yes, 0 no, -1 either
  };
  for (const Group g : {Group{"easy", 0}, Group{"medium", 1}, Group{"expert", 1}, Group{"mini", -1}}) {
    bool stronger = false;
    for (const PuzzleData& p : Shipped(g.id, 3))
      for (int r = 0; r < p.boardSize; ++r)
        for (int c = 0; c < p.boardSize; ++c) {
          if (p.GetCellType(r, c) != CellType::Blank) continue;
          const HintReason why = ExplainHint(p, r, c);
          const std::string at = std::string(g.id) + " " + std::to_string(r) + "," + std::to_string(c);
          ASSERT_FALSE(why.redirected) << at << ": graded puzzles need no guessing";
          EXPECT_EQ(std::make_pair(why.row, why.col), std::make_pair(r, c)) << at;
          EXPECT_EQ(why.number, p.GetCorrectNumber(r, c)) << at;
          EXPECT_NE(why.text.find(std::to_string(why.number)), std::string::npos) << at << ": " << why.text;
          EXPECT_FALSE(why.headline.empty());
          const bool singles = why.technique == "hidden-single" || why.technique == "naked-single";
          stronger = stronger || !singles;
          if (!singles) {
            EXPECT_NE(why.text.find("rules out"), std::string::npos) << at << ": " << why.text;
          }
          // The proof is filled cells, each a peer of the cell or of its unit's other cells.
          for (const auto& [pr, pc] : why.cells) EXPECT_NE(p.GetNumber(pr, pc), -1) << at;
        }
    if (g.needsMoreThanSingles >= 0) {
      EXPECT_EQ(stronger, g.needsMoreThanSingles == 1) << g.id;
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
  EXPECT_EQ(why.text.rfind("Your cell needs guessing for now", 0), 0u) << why.text;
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
  const std::vector<Case> cases = {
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
  std::map<std::string, int> seen;
  for (const char* group : {"medium", "hard", "expert"})
    for (const PuzzleData& p : Shipped(group, 4))
      for (int r = 0; r < p.boardSize; ++r)
        for (int c = 0; c < p.boardSize; ++c) {
          if (p.GetCellType(r, c) != CellType::Blank) continue;
          const HintReason why = ExplainHint(p, r, c);
          for (const Case& k : cases) {
            if (why.headline.rfind(k.title + " ", 0) != 0) continue;
            const std::string at = std::string(group) + " " + std::to_string(r) + "," + std::to_string(c) + ": " +
                                   why.text;
            ++seen[k.title];
            ASSERT_EQ(why.candidates.size(), static_cast<size_t>(p.boardSize * p.boardSize)) << at;
            if (k.inHouse) {
              ASSERT_FALSE(why.patternHouse.empty()) << at;
              EXPECT_EQ(why.headline.rfind(k.title + " in " + why.patternHouse + " rules out", 0), 0u) << at;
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
        }
  for (const char* must : {"Pointing", "Claiming", "Naked pair", "Hidden pair", "X-wing"})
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
  TapCell(0, 7);
  EXPECT_FALSE(card->ActiveSelf());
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
  EXPECT_EQ(Board().hintHeadline->text()->text.rfind("Your cell needs guessing", 0), 0u);
  EXPECT_TRUE(Dump().Get("sudoku")->Get("hintReason")->Get("redirected")->AsBool());
}

}  // namespace
}  // namespace sudoku_test
