#pragma once
// "new_game": one button per puzzle group that has puzzles to deal; a tap deals a new puzzle
// of that group, after asking when it would replace a puzzle in progress.
#include <vector>

#include "framework/popup.h"

namespace quorvel::Sudoku {

class NewGamePopup : public Popup {
 public:
  std::vector<eng::ObjRef> groupButtons;
};

NewGamePopup* BuildNewGamePopup(eng::SceneObject* parent);

}  // namespace quorvel::Sudoku
