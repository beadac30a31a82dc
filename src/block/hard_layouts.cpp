/*
 * Turns the layout text into DificultyData in one pass. The first fault stops the reading and
 * returns no data at all, with the reason in errorOut if the caller gave one, so a caller never
 * gets half a list. Layouts keep the order of the text.
 */
#include "block/hard_layouts.h"

#include <algorithm>
#include <cstdint>

#include "platform/json.h"

namespace block {

namespace {
// The layout's own i and j are not used by play; kept within 32 bits.
int Narrow(const eng::Json* v) {
  // A missing value becomes 0, and one beyond 32 bits stops at the nearest limit instead of
  // wrapping.
  return v ? static_cast<int>(std::clamp<int64_t>(v->AsInt(), INT32_MIN, INT32_MAX)) : 0;
}
}  // namespace

std::optional<DificultyData> DificultyData::Parse(const std::string& text, int matrixN, std::string* errorOut) {
  auto fail = [&](const std::string& why) -> std::optional<DificultyData> {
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
    entry.i = Narrow(level.Get("i"));
    entry.j = Narrow(level.Get("j"));
    // A layout without this list is accepted and simply has no obstacles.
    if (const eng::Json* cells = level.Get("eblocks")) {
      if (!cells->IsArray()) return fail("\"eblocks\" is not a list");
      for (const auto& c : cells->AsArray()) {
        const eng::Json* i = c.Get("i");
        const eng::Json* j = c.Get("j");
        if (!i || !j || !i->IsInt() || !j->IsInt()) return fail("an obstacle has no integer i and j");
        // Checked before narrowing: a row of 2^32 would otherwise wrap onto the board.
        const int64_t ci = i->AsInt(), cj = j->AsInt();
        // With matrixN 8, rows and columns 0 to 7 pass and 8 is refused. Repeated obstacles are
        // not looked for.
        if (ci < 0 || ci >= matrixN || cj < 0 || cj >= matrixN)
          return fail("obstacle (" + std::to_string(ci) + ", " + std::to_string(cj) + ") is off the board");
        EmptyCellData cell;
        cell.i = static_cast<int>(ci);
        cell.j = static_cast<int>(cj);
        entry.eblocks.push_back(cell);
      }
    }
    d.levels.push_back(std::move(entry));
  }
  return d;
}

}  // namespace block
