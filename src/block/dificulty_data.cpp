/*
 * Turns JSON text into a list of board layouts, each with its own i and j and a list of obstacle
 * cells. Parsing is all or nothing: the first bad entry ends it with an empty result and a reason,
 * and the layouts read so far are dropped.
 */
#include "block/dificulty_data.h"

#include "platform/json.h"

std::optional<DificultyData> DificultyData::Parse(const std::string& text, int matrixN,
                                                  std::string* errorOut) {
  auto fail = [&](const std::string& why) -> std::optional<DificultyData> {
    // The reason is optional: a caller that passes null still gets the empty result.
    if (errorOut) *errorOut = why;
    return std::nullopt;
  };
  std::string error;
  auto json = eng::Json::Parse(text, &error);
  if (!json) return fail("not JSON: " + error);
  const eng::Json* levels = json->Get("levels");
  if (!levels || !levels->IsArray()) return fail("no \"levels\" list");
  DificultyData d;
  for (const auto& level : levels->AsArray()) {
    if (!level.IsObject()) return fail("a layout is not an object");
    EmptyCellData entry;
    // A layout without i or j gets 0 for it, whereas an obstacle below must have both.
    entry.i = static_cast<int>(level.Get("i") ? level.Get("i")->AsInt() : 0);
    entry.j = static_cast<int>(level.Get("j") ? level.Get("j")->AsInt() : 0);
    // A layout without this list is accepted and has no obstacles.
    if (const eng::Json* cells = level.Get("eblocks")) {
      if (!cells->IsArray()) return fail("\"eblocks\" is not a list");
      for (const auto& c : cells->AsArray()) {
        const eng::Json* i = c.Get("i");
        const eng::Json* j = c.Get("j");
        if (!i || !j || !i->IsInt() || !j->IsInt()) return fail("an obstacle has no integer i and j");
        EmptyCellData cell;
        cell.i = static_cast<int>(i->AsInt());
        cell.j = static_cast<int>(j->AsInt());
        // Indices run from 0 to matrixN - 1: on a board of 8, 7 passes and 8 is refused.
        if (cell.i < 0 || cell.i >= matrixN || cell.j < 0 || cell.j >= matrixN)
          return fail("obstacle (" + std::to_string(cell.i) + ", " + std::to_string(cell.j) + ") is off the board");
        entry.eblocks.push_back(cell);
      }
    }
    d.levels.push_back(std::move(entry));
  }
  return d;
}
