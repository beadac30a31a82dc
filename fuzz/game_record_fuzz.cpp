// The saved block game and the tutorial layouts (one record format): any text is read or
// refused, a record that passes the checks writes itself back as a record that reads back equal.
#include "block/game_data.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto record = block::GameData::Parse(fuzz::Text(data, size), &error);
  if (!record) {
    fuzz::Require(!error.empty(), "a refused record gives its reason");
    return 0;
  }
  for (int matrixN : {8, 10}) {
    if (!record->Check(matrixN, 40).empty()) continue;
    auto again = block::GameData::Parse(record->ToJson(), &error);
    fuzz::Require(again.has_value(), "a checked record reads back");
    fuzz::Require(again->Check(matrixN, 40).empty(), "a checked record checks again");
    fuzz::Require(again->cells == record->cells && again->blocks == record->blocks && again->score == record->score &&
                      again->countStep == record->countStep,
                  "a checked record reads back equal");
  }
  return 0;
}
