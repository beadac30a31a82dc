#pragma once
// Music and sound-effect switches of the Sudoku mode, read from and written to the sound
// manager (which saves them with the save file).
#include "framework/popup.h"
#include "sudoku/widgets/toggle_slider.h"

namespace quorvel {

class SettingsPopup : public Popup {
 public:
  // On rows of the popup's panel (children of its object), set by the builder.
  ToggleSlider* musicToggle = nullptr;
  ToggleSlider* soundToggle = nullptr;
  void OnMusicValueChanged(bool value);
  void OnSoundEffectsValueChanged(bool value);
  void OnFirstFrame() override;

 private:
  bool subscribed_ = false;
};

SettingsPopup* BuildSoundSettingsPopup(eng::SceneObject* parent);

}  // namespace quorvel
