#pragma once
// The hard mode's preset obstacle layouts, read from the text resource "emptyblock":
// {"levels": [{"i": 0, "j": 0, "eblocks": [{"i": row, "j": column}, ...]}, ...]}.
// In a layout entry i and j are unused; in an obstacle entry eblocks is unused.
#include <optional>
#include <string>
#include <vector>

namespace block {

struct DificultyData {
  struct EmptyCellData {
    int i = 0;
    int j = 0;
    std::vector<EmptyCellData> eblocks;
  };
  std::vector<EmptyCellData> levels;

  // nullopt (and the reason) when the text is not JSON of this shape, or an obstacle lies
  // off a board of matrixN cells.
  static std::optional<DificultyData> Parse(const std::string& text, int matrixN, std::string* error = nullptr);
};

}  // namespace block
