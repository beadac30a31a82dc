#pragma once
// One number button under the Sudoku board; its list-item Data is the number. It shows how
// many of its number are still to place. A used-up number's button keeps its place in the row,
// dimmed, and takes no taps (the row never closes up); a hidden button is fully transparent,
// takes no taps and lets taps through.
#include "framework/list_items.h"

namespace quorvel::Sudoku {

class NumberButton : public ClickableListItem {
 public:
  eng::ObjRef label, countLabel;
  void Setup(int number);
  void SetVisible(bool visible);
  // Remaining of this number on the board; -1 shows no count.
  void SetRemaining(int remaining);
  void SetUsedUp(bool usedUp);
  bool IsVisible() const { return visible_ && !usedUp_; }
  bool IsUsedUp() const { return usedUp_; }
  int Remaining() const { return remaining_; }
  int Number() const { return number_; }

 private:
  void Paint();
  bool visible_ = true;
  bool usedUp_ = false;
  int remaining_ = -1;
  int number_ = 0;
};

eng::SceneObject* MakeNumberButtonTemplate(eng::SceneObject* parent);

}  // namespace quorvel::Sudoku
