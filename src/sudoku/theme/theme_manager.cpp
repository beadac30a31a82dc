/*
 * Colours are found by position: an id's place in itemIds is the index into the active theme's
 * themeColors. OnCreate takes the default theme's index, then the saved one if it is in range, so
 * the save manager must already exist for the choice to be restored. Elements join on their first
 * frame and leave when destroyed. SetActiveTheme stores the index, asks for a save, repaints the
 * joined elements and raises OnThemeChanged last, so its listeners run after that repaint.
 */
#include "sudoku/theme/theme_manager.h"

#include <algorithm>

#include "framework/graphic.h"
#include "framework/save_manager.h"
#include "platform/log.h"

namespace quorvel::Sudoku {

void ThemeManager::OnCreate() {
  SingletonComponent<ThemeManager>::OnCreate();
  activeThemeIndex_ = DefaultIndex();
  SaveManager* sm = SaveManager::Instance();
  if (!sm) return;
  sm->Register(this);
  if (const eng::Json* section = sm->LoadSave(this)) {
    // An index outside the theme list counts as no section.
    const int64_t i = section->Get("active_theme_index") ? section->Get("active_theme_index")->AsInt(-1) : 0;
    // With three themes, 0 to 2 are taken; 3 or -1 leaves the default index chosen above.
    if (i >= 0 && i < static_cast<int64_t>(themes.size())) activeThemeIndex_ = static_cast<int>(i);
  }
}

void ThemeManager::OnDestroyed() {
  SaveManager::Unregister(this);
  SingletonComponent<ThemeManager>::OnDestroyed();
}

int ThemeManager::DefaultIndex() const {
  for (size_t i = 0; i < themes.size(); ++i)
    if (themes[i].defaultTheme) return static_cast<int>(i);
  // Also the answer for an empty list, where ActiveTheme's range check then gives null.
  return 0;
}

const Theme* ThemeManager::ActiveTheme() const {
  return activeThemeIndex_ >= 0 && activeThemeIndex_ < static_cast<int>(themes.size()) ? &themes[activeThemeIndex_]
                                                                                       : nullptr;
}

bool ThemeManager::GetItemColor(const std::string& itemId, eng::Color& color) const {
  // Set before the checks, so ItemColor can ignore the result and still return white.
  color = eng::Color::White();
  const Theme* theme = ActiveTheme();
  const auto it = std::find(itemIds.begin(), itemIds.end(), itemId);
  if (!theme || it == itemIds.end()) return false;
  const size_t i = static_cast<size_t>(it - itemIds.begin());
  // A theme built in code may hold fewer colours than there are ids.
  if (i >= theme->themeColors.size()) return false;
  color = theme->themeColors[i];
  return true;
}

eng::Color ThemeManager::ItemColor(const std::string& itemId) const {
  eng::Color c;
  GetItemColor(itemId, c);
  return c;
}

void ThemeManager::Register(IThemeBehaviour* element) {
  // A second registration is ignored, so an element repaints once per change.
  if (std::find(elements_.begin(), elements_.end(), element) == elements_.end()) elements_.push_back(element);
}

void ThemeManager::Unregister(IThemeBehaviour* element) { std::erase(elements_, element); }

void ThemeManager::SetActiveTheme(int themeIndex) {
  if (themeIndex == activeThemeIndex_ || themeIndex < 0 || themeIndex >= static_cast<int>(themes.size())) return;
  activeThemeIndex_ = themeIndex;
  SaveManager::Changed(SaveManager::When::Now);
  const auto elements = elements_;  // an element may unregister while it repaints
  // The copy fixes who is called; the look-up in the live list skips an element that an earlier
  // repaint removed, whose pointer may no longer be valid.
  for (IThemeBehaviour* e : elements)
    if (std::find(elements_.begin(), elements_.end(), e) != elements_.end()) e->NotifyThemeChanged();
  OnThemeChanged.Invoke();
}

void ThemeManager::SetActiveTheme(const Theme& theme) {
  // A copy of a theme is matched by name; the first match wins, and an unknown theme changes
  // nothing.
  for (size_t i = 0; i < themes.size(); ++i)
    if (&themes[i] == &theme || themes[i].name == theme.name) return SetActiveTheme(static_cast<int>(i));
}

eng::Json ThemeManager::Save() {
  eng::Json out = eng::Json::MakeObject();
  out.Set("active_theme_index", activeThemeIndex_);
  return out;
}

// --- elements

void ThemeBehaviour::OnFirstFrame() {
  if (!ThemeManager::Exists()) return;
  ThemeManager* tm = ThemeManager::Instance();
  // With themes off the element never joins and keeps the colour it was built with.
  if (!tm->Enabled()) return;
  tm->Register(this);
  registered_ = true;
  Paint();
}

void ThemeBehaviour::OnDestroyed() {
  if (registered_ && ThemeManager::Exists()) ThemeManager::Instance()->Unregister(this);
  registered_ = false;
}

void ThemeBehaviour::Paint() {
  if (!ThemeManager::Exists()) return;
  eng::Color c;
  // On failure the white in c is not applied, so the object keeps its present colour.
  if (ThemeManager::Instance()->GetItemColor(id, c)) ApplyColor(c);
  else eng::log::Warning("[ThemeBehaviour] Could not find theme id \"" + id + "\", gameObject: " + object().name);
}

void ThemeGraphicBehaviour::OnCreate() {
  // Looked up once, so the sprite or text must be on the object by now.
  hasGraphic_ = HasGraphic(object());
  if (!hasGraphic_) eng::log::Error("[ThemeGraphicBehaviour] " + object().name + " has no graphic to colour");
}

void ThemeGraphicBehaviour::ApplyColor(eng::Color color) {
  // Fades work on transparency groups, so the theme's colour (alpha included) is the graphic's.
  if (hasGraphic_) SetGraphicColor(object(), color);
}

}  // namespace quorvel::Sudoku
