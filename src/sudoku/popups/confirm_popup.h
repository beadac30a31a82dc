#pragma once
// "confirm_new": asks before a new puzzle replaces the one in progress. Its yes button closes
// it not cancelled, its no button and the back key cancelled; the caller acts in the callback.
#include "framework/popup.h"

namespace quorvel::Sudoku {

class ConfirmPopup : public Popup {};

ConfirmPopup* BuildConfirmPopup(eng::SceneObject* parent);

}  // namespace quorvel::Sudoku
