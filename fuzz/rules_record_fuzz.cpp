// The rules' game record (what a client sends the score server): any bytes or text are read or
// refused; an accepted record writes back to the same bytes, and replaying it (with a small set
// of pieces) ends with a verdict, never a crash.
#include "fuzz_support.h"
#include "rules/game_record.h"
#include "rules/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz::Text(data, size);
  static const rules::RuleData pieces = [] {
    rules::RuleData d;
    d.pieces = {{{{0, 0}}}, {{{0, 0}, {0, 1}}}, {{{0, 0}, {1, 0}, {1, 1}}}};
    d.hardLayouts.assign(rules::kHardLayoutsDealt, rules::HardLayoutCells{{0, 0}, {9, 9}});
    return d;
  }();
  if (auto r = rules::GameRecord::FromBytes(input)) {
    fuzz::Require(r->ToBytes() == input, "an accepted record writes back to its bytes");
    const rules::ReplayResult result = rules::Replay(*r, pieces);
    fuzz::Require(result.ok || !result.error.empty(), "a refused replay says why");
    fuzz::Require(result.score >= 0, "a replayed score is never negative");
  }
  if (auto r = rules::GameRecord::FromText(input))
    fuzz::Require(rules::GameRecord::FromText(r->ToText()) == r, "an accepted text reads back the same");
  return 0;
}
