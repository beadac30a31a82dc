/*
 * Builds the rules library's data from the game's resources on the first call and keeps it for
 * later ones. A resource that is missing or fails to parse leaves its list empty.
 */
#include "block/rule_data.h"

#include "block/hard_layouts.h"
#include "block/piece_templates.h"
#include "platform/resources.h"

namespace block {

namespace {

rules::RuleData Load() {
  rules::RuleData d;
  for (const PieceShape& shape : piece_templates::Load()) {
    rules::PieceShape s;
    // Cells become (row, column) offsets from the first cell: [2, 1], [3, 1] turn into (0, 0), (0,
    // 1).
    const auto [c0, r0] = shape.cells.front();
    for (auto [c, r] : shape.cells) s.cells.emplace_back(r - r0, c - c0);
    d.pieces.push_back(s);
  }
  int size = 0;
  for (const rules::ModeRow& m : rules::AllModes())
    if (m.rules.hardLayouts) size = m.board.size;
  if (auto text = eng::resources::LoadText("emptyblock")) {
    if (auto layouts = DificultyData::Parse(*text, size)) {
      for (const auto& level : layouts->levels) {
        rules::HardLayoutCells cells;
        for (const auto& e : level.eblocks) cells.emplace_back(e.i, e.j);
        d.hardLayouts.push_back(cells);
      }
    }
  }
  return d;
}

}  // namespace

const rules::RuleData& GameRuleData() {
  static const rules::RuleData data = Load();
  return data;
}

}  // namespace block
