#pragma once
// The game's settings: show mistakes, clear notes around a placed number, hide numbers that
// are all on the board, and the colour theme. Each switch takes the game manager's value when
// the popup first appears and only then reports its changes.
#include <vector>

#include "framework/popup.h"
#include "sudoku/widgets/toggle_slider.h"

namespace quorvel::Sudoku {

class GameSettingsPopup : public Popup {
 public:
  // On rows of the popup's panel (children of its object), set by the builder.
  ToggleSlider* mistakesToggle = nullptr;
  ToggleSlider* notesToggle = nullptr;
  ToggleSlider* numbersToggle = nullptr;
  std::vector<eng::ObjRef> themeButtons;

  void OnMistakesToggleChanged(bool value);
  void OnNotesToggleChanged(bool value);
  void OnNumbersToggleChanged(bool value);
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool subscribed_ = false;
  int paintedTheme_ = -1;
};

GameSettingsPopup* BuildGameSettingsPopup(eng::SceneObject* parent);

}  // namespace quorvel::Sudoku
