#pragma once
// The keyboard on the game screen (a desktop's, or a phone's): digits place or note in the
// selected cell, arrows and WASD move the selection (wrapping), Backspace and Delete erase, N
// toggles notes, Ctrl+Z and U undo, H asks for a hint, Space and P pause. Keys act only while
// the game screen is shown with nothing over it: no popup (the pause card is one), no advert.
// Keys are taken in the order typed, each as often as pressed.
#include <string>

#include "platform/scene.h"

namespace quorvel::Sudoku {

class PuzzleBoard;

class BoardKeys : public eng::Component {
 public:
  explicit BoardKeys(PuzzleBoard* board) : board_(board) {}
  void OnFrame() override;

 private:
  void Press(const std::string& key);
  PuzzleBoard* board_;  // on a child of this component's object (the game screen builds both)
};

}  // namespace quorvel::Sudoku
