#pragma once
// "paused": a card the size of the board laid over it, so a paused puzzle cannot be studied
// with the clock stopped. It shows the time and a resume button; the back key, Space and P
// resume too. The game manager opens it (Pause) and resumes when it closes, however it closes.
#include "framework/popup.h"

namespace quorvel::Sudoku {

class PausePopup : public Popup {
 public:
  eng::ObjRef timeText;
  void OnFrame() override;

 protected:
  void OnShowing(const PopupData& inData) override;

 private:
  long shownFrame_ = 0;
};

// The board's centre on the game screen, where the card lies.
PausePopup* BuildPausePopup(eng::SceneObject* parent, float boardY, float boardWidth);

}  // namespace quorvel::Sudoku
