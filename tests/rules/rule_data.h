#pragma once
// The game's own piece templates and hard layouts, read from the asset files as the rules
// take them: a piece's cells as (row, column) offsets from its first cell.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "rules/game.h"

namespace rules_test {

inline nlohmann::json ReadAsset(const std::string& name) {
  std::ifstream in(std::string(TESSERA_ASSETS_DIR) + "/data/" + name);
  return nlohmann::json::parse(in);
}

inline rules::RuleData GameRuleData() {
  rules::RuleData d;
  const nlohmann::json pieces = ReadAsset("pieces.json"), layouts = ReadAsset("emptyblock.json");
  for (const auto& t : pieces["templates"]) {
    rules::PieceShape shape;
    const auto& cells = t["cells"];
    const int c0 = cells[0][0], r0 = cells[0][1];
    for (const auto& c : cells) shape.cells.emplace_back(c[1].get<int>() - r0, c[0].get<int>() - c0);
    d.pieces.push_back(shape);
  }
  for (const auto& level : layouts["levels"]) {
    rules::HardLayoutCells cells;
    for (const auto& e : level["eblocks"]) cells.emplace_back(e["i"].get<int>(), e["j"].get<int>());
    d.hardLayouts.push_back(cells);
  }
  return d;
}

}  // namespace rules_test
