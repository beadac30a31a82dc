#pragma once
// Shown when a puzzle is solved: the group's name, the time, the best time (with a marker on
// a new best) and the hints earned. Its button closes it, after which the next puzzle of the
// same group is dealt. Input data: [display name, time, best time, new best].
#include "framework/popup.h"

namespace quorvel::Sudoku {

class PuzzleCompletePopup : public Popup {
 public:
  eng::ObjRef difficultyNameText, puzzleTimeText, bestTimeText, newBestIndicator, awardedHintsText;
  void CloseWinPopup();
  // The back key goes on as the button does: the finished board has nothing more to offer.
  void Cancel() override { CloseWinPopup(); }

 protected:
  void OnShowing(const PopupData& inData) override;
};

PuzzleCompletePopup* BuildPuzzleCompletePopup(eng::SceneObject* parent);

}  // namespace quorvel::Sudoku
