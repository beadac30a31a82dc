/*
 * Connects two switches to the sound manager's music and sound-effect settings. The builder
 * creates the switches; OnFirstFrame copies the current settings into them and then subscribes,
 * after which each change goes straight to the sound manager. The builder must have set both
 * toggle pointers before the first frame runs.
 */
#include "sudoku/popups/settings_popup.h"

#include "framework/sound_manager.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/ui/sudoku_ui.h"
#include "sudoku/widgets/toggle_row.h"

namespace quorvel {

void SettingsPopup::OnFirstFrame() {
  // Without a sound manager the switches stay unconnected and subscribed_ stays false. Once it is
  // true, a repeated call can't add the listeners twice.
  if (subscribed_ || !SoundManager::Exists()) return;
  SoundManager* sm = SoundManager::Instance();
  musicToggle->SetToggle(sm->IsMusicOn(), false);
  soundToggle->SetToggle(sm->IsSoundEffectsOn(), false);
  subscribed_ = true;
  // Added after the SetToggle calls, so that taking over the stored values isn't reported back as
  // a change by the player.
  musicToggle->OnValueChanged.AddListener(&object(), [this](bool v) { OnMusicValueChanged(v); });
  soundToggle->OnValueChanged.AddListener(&object(), [this](bool v) { OnSoundEffectsValueChanged(v); });
}

void SettingsPopup::OnMusicValueChanged(bool value) {
  // Get() needs no check when called from the listener, which is added only after a sound manager
  // was found.
  SoundManager::Get().SetSoundTypeOnOff(SoundManager::SoundType::Music, value);
}

void SettingsPopup::OnSoundEffectsValueChanged(bool value) {
  SoundManager::Get().SetSoundTypeOnOff(SoundManager::SoundType::SoundEffect, value);
}

SettingsPopup* BuildSoundSettingsPopup(eng::SceneObject* parent) {
  using namespace Sudoku;
  const SudokuConfig* cfg = GameManager::Exists() ? &GameManager::Instance()->Config() : nullptr;
  auto text = [cfg](const char* key) { return cfg ? cfg->Text(key) : std::string(key); };
  ui::PopupFrame f = ui::MakePopupFrame(parent, "SoundSettingsPopup", "panel_short");
  auto* p = f.root->AddComponent<SettingsPopup>();
  p->animContainer = f.panel;
  eng::SceneObject* panel = f.panel;
  ui::Picture(panel, "Icon", "icon_speaker", {0.7f, 0.7f}, {0, 1.85f, -0.1f}, "panel_icon");
  ui::Label(panel, "Title", text("sound.title"), 0.46f, {0, 1.1f, -0.1f}, "panel_text");
  const std::string on = text("toggle.on"), off = text("toggle.off");
  p->musicToggle = BuildToggleRow(panel, "MusicToggle", text("sound.music"), 0.25f, on, off);
  p->soundToggle = BuildToggleRow(panel, "SoundToggle", text("sound.effects"), -0.7f, on, off);
  ui::ButtonLook close = ui::ThemedLook();
  close.label = text("popup.close");
  close.size = {3.4f, 1.0f};
  ui::Button(panel, text("popup.close"), close, {0, -1.9f, -0.1f}, [p] { p->Hide(false); });
  return p;
}

}  // namespace quorvel
