// The human techniques, from the easiest up, and what each is worth. The grader tries them in
// this order and goes back to the first after every step, so a puzzle is credited only with
// what it really needs.
#pragma once

#include <array>
#include <string_view>

#include "board.h"

namespace sudoku {

enum class Technique {
  HiddenSingle,
  NakedSingle,
  Pointing,
  Claiming,
  NakedPair,
  HiddenPair,
  NakedTriple,
  HiddenTriple,
  XWing,
  XYWing,
  XYZWing,
  WWing,
  Swordfish,
  NakedQuad,
  HiddenQuad,
  Jellyfish,
  SimpleColouring,
  XChain,
  XYChain,
  AlternatingChain,
  Count
};
inline constexpr int kTechniqueCount = static_cast<int>(Technique::Count);

// The difficulty groups. A puzzle's band is the band of the hardest technique it needs;
// Unsolved means no technique here finishes it (it needs guessing).
enum class Band { Easy, Medium, Hard, Expert, Unsolved };

struct TechniqueInfo {
  Technique id;
  std::string_view name;  // as printed by the tool
  Band band;
  double weight;          // its place on the numeric rating scale
  bool (*apply)(Board&);  // one step; false when it finds nothing
};

const std::array<TechniqueInfo, kTechniqueCount>& techniques();
inline const TechniqueInfo& info(Technique t) { return techniques()[static_cast<int>(t)]; }

std::string_view bandName(Band b);
// "easy", "medium", "hard", "expert" (and "mini" is not a band of techniques: see generator.h).
bool parseBand(std::string_view name, Band& out);

// The steps themselves, one file per family.
bool hiddenSingle(Board& b);
bool nakedSingle(Board& b);
bool pointing(Board& b);
bool claiming(Board& b);
bool nakedPair(Board& b);
bool nakedTriple(Board& b);
bool nakedQuad(Board& b);
bool hiddenPair(Board& b);
bool hiddenTriple(Board& b);
bool hiddenQuad(Board& b);
bool xWing(Board& b);
bool swordfish(Board& b);
bool jellyfish(Board& b);
bool xyWing(Board& b);
bool xyzWing(Board& b);
bool wWing(Board& b);
bool simpleColouring(Board& b);
bool xChain(Board& b);
bool xyChain(Board& b);
bool alternatingChain(Board& b);

}  // namespace sudoku
