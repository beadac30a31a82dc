#pragma once
// One number button under the Sudoku board; its list-item Data is the number. A hidden
// button is fully transparent, takes no taps and lets taps through.
#include "framework/list_items.h"

namespace quorvel::Sudoku {

class NumberButton : public ClickableListItem {
 public:
  eng::ObjRef label;
  void Setup(int number);
  void SetVisible(bool visible);
  bool IsVisible() const { return visible_; }
  int Number() const { return number_; }

 private:
  bool visible_ = true;
  int number_ = 0;
};

eng::SceneObject* MakeNumberButtonTemplate(eng::SceneObject* parent);

}  // namespace quorvel::Sudoku
