/*
 * Holds the table that ties each technique to its printed name, band, weight and step function,
 * and converts bands to and from text. The table is built on the first call and shared afterwards.
 */
#include "technique.h"

namespace sudoku {

const std::array<TechniqueInfo, kTechniqueCount>& techniques() {
  using T = Technique;
  // Rows must stay in the order of the Technique enum, because info() uses the enum value as the
  // index: XWing is 8 and must be the ninth row. Weights rise down the table and bands never fall,
  // so a later row is always rated harder.
  static const std::array<TechniqueInfo, kTechniqueCount> table = {{
      {T::HiddenSingle, "hidden single", Band::Easy, 1.0, hiddenSingle},
      {T::NakedSingle, "naked single", Band::Easy, 1.5, nakedSingle},
      {T::Pointing, "pointing", Band::Medium, 2.0, pointing},
      {T::Claiming, "claiming", Band::Medium, 2.2, claiming},
      {T::NakedPair, "naked pair", Band::Medium, 2.5, nakedPair},
      {T::HiddenPair, "hidden pair", Band::Medium, 2.8, hiddenPair},
      {T::NakedTriple, "naked triple", Band::Medium, 3.0, nakedTriple},
      {T::HiddenTriple, "hidden triple", Band::Medium, 3.2, hiddenTriple},
      {T::XWing, "x-wing", Band::Hard, 3.5, xWing},
      {T::XYWing, "xy-wing", Band::Hard, 3.8, xyWing},
      {T::XYZWing, "xyz-wing", Band::Hard, 4.0, xyzWing},
      {T::WWing, "w-wing", Band::Hard, 4.2, wWing},
      {T::Swordfish, "swordfish", Band::Hard, 4.4, swordfish},
      {T::NakedQuad, "naked quad", Band::Hard, 4.6, nakedQuad},
      {T::HiddenQuad, "hidden quad", Band::Hard, 4.8, hiddenQuad},
      {T::Jellyfish, "jellyfish", Band::Hard, 5.0, jellyfish},
      {T::SimpleColouring, "simple colouring", Band::Expert, 5.5, simpleColouring},
      {T::XChain, "x-chain", Band::Expert, 5.8, xChain},
      {T::XYChain, "xy-chain", Band::Expert, 6.2, xyChain},
      {T::AlternatingChain, "alternating inference chain", Band::Expert, 6.8, alternatingChain},
  }};
  return table;
}

std::string_view bandName(Band b) {
  switch (b) {
    case Band::Easy: return "easy";
    case Band::Medium: return "medium";
    case Band::Hard: return "hard";
    case Band::Expert: return "expert";
    case Band::Unsolved: break;
  }
  // Reached for Unsolved.
  return "guessing";
}

bool parseBand(std::string_view name, Band& out) {
  // Compares through bandName(), so both directions share one spelling. The match is exact,
  // "guessing" is refused, and a failure leaves `out` untouched.
  for (Band b : {Band::Easy, Band::Medium, Band::Hard, Band::Expert})
    if (bandName(b) == name) {
      out = b;
      return true;
    }
  return false;
}

}  // namespace sudoku
