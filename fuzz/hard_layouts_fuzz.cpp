// The hard mode's obstacle layouts: any text is read or refused; an accepted layout lies on
// the board it was read for.
#include "block/hard_layouts.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int matrixN : {8, 10}) {
    std::string error;
    auto layouts = block::DificultyData::Parse(fuzz::Text(data, size), matrixN, &error);
    if (!layouts) continue;
    for (const auto& level : layouts->levels)
      for (const auto& cell : level.eblocks)
        fuzz::Require(cell.i >= 0 && cell.i < matrixN && cell.j >= 0 && cell.j < matrixN, "obstacles lie on the board");
  }
  return 0;
}
