/*
 * Turns the theme file into colour tables that are looked up by position. The list of item ids is
 * read first, since each theme's colours are then collected in that order. Faults in single
 * colours are logged and filled in, while a file that cannot be read at all yields an empty set.
 */
#include "sudoku/theme/theme_data.h"

#include <cstdlib>

#include "platform/log.h"
#include "platform/resources.h"

namespace quorvel::Sudoku {

// Reads two hex digits per channel: "#FF8000" gives 255, 128, 0 and keeps the preset alpha of 255,
// which a fourth pair would replace.
std::optional<eng::Color> ParseColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  int ch[4] = {0, 0, 0, 255};
  for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    char* end = nullptr;
    const std::string part = text.substr(i, 2);
    const long v = std::strtol(part.c_str(), &end, 16);
    // For a pair such as "1G" strtol stops after one character, and the whole text is refused.
    if (end != part.c_str() + 2) return std::nullopt;
    ch[k] = static_cast<int>(v);
  }
  return eng::Color::Rgb255(ch[0], ch[1], ch[2], ch[3]);
}

ThemeSet ReadThemes(const eng::Json& doc) {
  ThemeSet set;
  if (const eng::Json* e = doc.Get("themesEnabled")) set.themesEnabled = e->AsBool(true);
  for (const eng::Json& id : doc.Get("itemIds") ? doc.Get("itemIds")->AsArray() : eng::Json::Array{})
    if (id.IsString()) set.itemIds.push_back(id.AsString());
  for (const eng::Json& t : doc.Get("themes") ? doc.Get("themes")->AsArray() : eng::Json::Array{}) {
    Theme theme;
    theme.name = t.Get("name") ? t.Get("name")->AsString() : "";
    theme.defaultTheme = t.Get("defaultTheme") && t.Get("defaultTheme")->AsBool();
    const eng::Json* colors = t.Get("colors");
    // Walks the ids, not the theme's own entries. A missing colour still takes its slot; otherwise
    // all later colours would shift to the wrong id.
    for (const std::string& id : set.itemIds) {
      const eng::Json* c = colors ? colors->Get(id) : nullptr;
      const auto color = c ? ParseColor(c->AsString()) : std::nullopt;
      if (!color) eng::log::Error("[ThemeManager] Theme \"" + theme.name + "\" has no colour for \"" + id + "\"");
      theme.themeColors.push_back(color.value_or(eng::Color::White()));
    }
    set.themes.push_back(std::move(theme));
  }
  return set;
}

ThemeSet LoadThemes() {
  const auto text = eng::resources::LoadAsset("sudoku/themes.json");
  const auto doc = text ? eng::Json::Parse(*text) : std::nullopt;
  if (!doc || !doc->IsObject()) {
    eng::log::Error("[ThemeManager] sudoku/themes.json cannot be read; no themes");
    return {};
  }
  return ReadThemes(*doc);
}

}  // namespace quorvel::Sudoku
