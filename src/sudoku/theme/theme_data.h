#pragma once
// The colour themes of the Sudoku mode as data ("sudoku/themes.json"): an ordered list of
// colour item ids and, per theme, one colour for each id. A theme names its colours by id in
// the file; here they stand in the id order, as the theme manager looks them up by position.
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/math.h"

namespace quorvel::Sudoku {

struct Theme {
  std::string name;
  bool defaultTheme = false;
  std::vector<eng::Color> themeColors;  // one per item id, same order
};

struct ThemeSet {
  bool themesEnabled = true;
  std::vector<std::string> itemIds;
  std::vector<Theme> themes;
};

// "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
std::optional<eng::Color> ParseColor(const std::string& text);
// A colour the file leaves out or cannot be read is logged and stands as opaque white.
ThemeSet ReadThemes(const eng::Json& document);
ThemeSet LoadThemes();  // from the assets; an unreadable file is logged and gives no themes

}  // namespace quorvel::Sudoku
