#pragma once
// The colour themes of the Sudoku mode: every theme-aware element (the board's cells, the
// screens' backgrounds, labels and buttons) asks it for the colour of an item id in the
// active theme. Switching theme repaints every registered element, in registration order,
// and then raises OnThemeChanged (the board rebuilds itself on it). The active theme is kept
// in the save file's "theme_manager" section.
//
// A scene singleton, created after the save manager. Main thread only.
#include <string>
#include <vector>

#include "framework/event.h"
#include "framework/saveable.h"
#include "framework/singleton_component.h"
#include "platform/math.h"
#include "sudoku/theme/theme_data.h"

namespace quorvel::Sudoku {

class IThemeBehaviour {
 public:
  virtual ~IThemeBehaviour() = default;
  virtual void NotifyThemeChanged() = 0;
};

class ThemeManager : public SingletonComponent<ThemeManager>, public ISaveable {
 public:
  explicit ThemeManager(ThemeSet set = {})
      : themesEnabled(set.themesEnabled), itemIds(std::move(set.itemIds)), themes(std::move(set.themes)) {}

  bool themesEnabled = true;
  std::vector<std::string> itemIds;
  std::vector<Theme> themes;
  Event<> OnThemeChanged;

  bool Enabled() const { return themesEnabled; }
  const std::vector<Theme>& Themes() const { return themes; }
  int ActiveThemeIndex() const { return activeThemeIndex_; }
  const Theme* ActiveTheme() const;

  // The colour of itemId in the active theme; opaque white and false when unknown.
  bool GetItemColor(const std::string& itemId, eng::Color& color) const;
  eng::Color ItemColor(const std::string& itemId) const;  // the same, colour only
  void Register(IThemeBehaviour* element);
  void Unregister(IThemeBehaviour* element);
  void SetActiveTheme(int themeIndex);
  void SetActiveTheme(const Theme& theme);

  std::string SaveId() const override { return "theme_manager"; }
  eng::Json Save() override;

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  int DefaultIndex() const;
  int activeThemeIndex_ = 0;
  std::vector<IThemeBehaviour*> elements_;  // each unregisters itself in its OnDestroyed
};

// A theme-aware element with one colour item id. On its first frame it registers and paints
// itself when a theme manager exists and themes are enabled.
class ThemeBehaviour : public eng::Component, public IThemeBehaviour {
 public:
  explicit ThemeBehaviour(std::string itemId = {}) : id(std::move(itemId)) {}
  std::string id;
  void OnFirstFrame() override;
  void OnDestroyed() override;
  void NotifyThemeChanged() override { Paint(); }

 protected:
  virtual void ApplyColor(eng::Color color) = 0;

 private:
  void Paint();
  bool registered_ = false;
};

// Colours its own object's sprite (or text). An object with neither is logged when the
// component is created and ignores colour changes.
class ThemeGraphicBehaviour : public ThemeBehaviour {
 public:
  using ThemeBehaviour::ThemeBehaviour;
  void OnCreate() override;

 protected:
  void ApplyColor(eng::Color color) override;

 private:
  bool hasGraphic_ = false;
};

}  // namespace quorvel::Sudoku
