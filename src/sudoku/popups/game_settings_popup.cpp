/*
 * Shows three game switches and one button per theme, and hands each change straight to the
 * managers, with no confirm step. The builder lays out the controls; the first frame copies the
 * manager's current settings into the switches and then connects them to SetGameSetting. The theme
 * mark works the other way round: a button only asks ThemeManager for its theme, and OnFrame moves
 * the mark to whichever index is active.
 */
#include "sudoku/popups/game_settings_popup.h"

#include "platform/ui.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/theme/theme_manager.h"
#include "sudoku/ui/sudoku_ui.h"
#include "sudoku/widgets/toggle_row.h"

namespace quorvel::Sudoku {

void GameSettingsPopup::OnFirstFrame() {
  // The flag keeps a repeated call from adding a second set of listeners, which would report each
  // change twice. Without a GameManager nothing is connected and the flag stays false.
  if (subscribed_ || !GameManager::Exists()) return;
  GameManager* gm = GameManager::Instance();
  // Set now, without animation, and subscribed only then (a switch set before its own first
  // frame does not apply its default there).
  mistakesToggle->defaultIsOn = gm->showIncorrectNumbers;
  notesToggle->defaultIsOn = gm->removeNumbersFromNotes;
  numbersToggle->defaultIsOn = gm->hideAllPlacedNumbers;
  mistakesToggle->SetToggle(gm->showIncorrectNumbers, false);
  notesToggle->SetToggle(gm->removeNumbersFromNotes, false);
  numbersToggle->SetToggle(gm->hideAllPlacedNumbers, false);
  subscribed_ = true;
  mistakesToggle->OnValueChanged.AddListener(&object(), [this](bool v) { OnMistakesToggleChanged(v); });
  notesToggle->OnValueChanged.AddListener(&object(), [this](bool v) { OnNotesToggleChanged(v); });
  numbersToggle->OnValueChanged.AddListener(&object(), [this](bool v) { OnNumbersToggleChanged(v); });
}

void GameSettingsPopup::OnFrame() {
  // The chosen theme's button is marked (an outline ring), whichever way the theme changed.
  const int active = ThemeManager::Exists() ? ThemeManager::Instance()->ActiveThemeIndex() : -1;
  // The marks are touched only when the index changes. An index of -1, used when there is no
  // ThemeManager, matches no button.
  if (active == paintedTheme_) return;
  paintedTheme_ = active;
  for (size_t i = 0; i < themeButtons.size(); ++i)
    if (eng::SceneObject* b = themeButtons[i].get())
      if (eng::SceneObject* ring = b->FindChild("Selected")) ring->SetActive(static_cast<int>(i) == active);
}

void GameSettingsPopup::OnMistakesToggleChanged(bool value) { GameManager::Get().SetGameSetting("mistakes", value); }
void GameSettingsPopup::OnNotesToggleChanged(bool value) { GameManager::Get().SetGameSetting("notes", value); }
void GameSettingsPopup::OnNumbersToggleChanged(bool value) { GameManager::Get().SetGameSetting("numbers", value); }

GameSettingsPopup* BuildGameSettingsPopup(eng::SceneObject* parent) {
  const SudokuConfig* cfg = GameManager::Exists() ? &GameManager::Instance()->Config() : nullptr;
  auto text = [cfg](const char* key) { return cfg ? cfg->Text(key) : std::string(key); };
  ui::PopupFrame f = ui::MakePopupFrame(parent, "GameSettingsPopup", "panel_tall");
  auto* p = f.root->AddComponent<GameSettingsPopup>();
  p->animContainer = f.panel;
  eng::SceneObject* panel = f.panel;
  ui::Label(panel, "Title", text("settings.title"), 0.46f, {0, 3.05f, -0.1f}, "panel_text");
  const std::string on = text("toggle.on"), off = text("toggle.off");
  p->mistakesToggle = BuildToggleRow(panel, "MistakesToggle", text("settings.mistakes"), 2.0f, on, off);
  p->notesToggle = BuildToggleRow(panel, "NotesToggle", text("settings.notes"), 1.05f, on, off);
  p->numbersToggle = BuildToggleRow(panel, "NumbersToggle", text("settings.numbers"), 0.1f, on, off);
  ui::Label(panel, "ThemeCaption", text("settings.theme"), 0.3f, {-2.45f, -0.7f, -0.1f}, "panel_text", eng::Align::Left,
            false);
  if (ThemeManager::Exists()) {
    const auto& themes = ThemeManager::Instance()->Themes();
    // The cards share 5 units of width, and the floor of 1 avoids a division by zero when there
    // are no themes. Four themes give w = 1.25: cards 1.0 wide, centred at -1.875, -0.625, 0.625
    // and 1.875.
    const float w = 5.0f / static_cast<float>(std::max<size_t>(1, themes.size()));
    for (size_t i = 0; i < themes.size(); ++i) {
      // Each theme's button shows the theme's own board colours, whatever theme is active.
      const Theme& t = themes[i];
      // Ids and colours are matched by position, so the search stops at the end of the shorter
      // list; an id with no colour gives white.
      auto color = [&](const std::string& id) {
        const auto& ids = ThemeManager::Instance()->itemIds;
        for (size_t k = 0; k < ids.size() && k < t.themeColors.size(); ++k)
          if (ids[k] == id) return t.themeColors[k];
        return eng::Color::White();
      };
      ui::ButtonLook look = ui::ThemedLook();
      look.image = "button_square";
      look.size = {w - 0.25f, 1.25f};
      // The face and label theme ids are cleared because both colours are set by hand below, from
      // this card's theme and not the active one.
      look.faceTheme.clear();
      look.label = t.name;
      // The name shrinks to fit its card ("High contrast" is wider than the others).
      const float room = w - 0.25f - 0.16f;
      const float natural = eng::TextWidth(t.name, 0.2f, true);
      // Takes text width to grow in step with its size. With 0.84 of room, a name 1.05 wide at
      // size 0.2 is set at 0.2 * 0.84 / 1.05 = 0.16.
      look.labelSize = natural > room ? 0.2f * room / natural : 0.2f;
      look.labelTheme.clear();
      look.labelOffset = {0, -0.3f};
      // Captured by value, since the click handler outlives this loop.
      const int index = static_cast<int>(i);
      eng::SceneObject* b = ui::Button(panel, "Theme " + t.name, look, {-2.5f + w * (i + 0.5f), -1.6f, -0.1f},
                                       [index] { ThemeManager::Get().SetActiveTheme(index); });
      b->sprite()->tint = color("cell_default");
      b->FindChild("Label")->text()->color = color("text_clue");
      ui::Picture(b, "Swatch1", "cell", {0.34f, 0.34f}, {-0.2f, 0.2f, -0.01f}, {}, color("cell_selected_primary"));
      ui::Picture(b, "Swatch2", "cell", {0.34f, 0.34f}, {0.2f, 0.2f, -0.01f}, {}, color("text_placed"));
      // A thin bar just below the card, whose lower edge is at -0.625. It starts hidden, and
      // OnFrame, which finds it by this name, shows it for the active theme.
      eng::SceneObject* ring = ui::Picture(b, "Selected", "line", {w - 0.8f, 0.08f}, {0, -0.72f, -0.01f}, "panel_icon");
      ring->SetActive(false);
      // Added in theme order, one per theme, because OnFrame compares a button's position here
      // with the active theme's index.
      p->themeButtons.emplace_back(b);
    }
  }
  ui::ButtonLook close = ui::ThemedLook();
  close.label = text("popup.close");
  close.size = {3.4f, 1.0f};
  ui::Button(panel, text("popup.close"), close, {0, -3.05f, -0.1f}, [p] { p->Hide(false); });
  return p;
}

}  // namespace quorvel::Sudoku
