/*
 * Supplies the pooled number buttons: the template builds a themed button once, and Setup gives a
 * pooled copy its number, name and text.
 */
#include "sudoku/board/number_button.h"

#include "platform/ui.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {

eng::SceneObject* MakeNumberButtonTemplate(eng::SceneObject* parent) {
  ui::ButtonLook look;
  look.image = "button_square";
  look.size = {0.7f, 0.84f};
  look.faceTheme = "number_button";
  look.label = " ";
  look.labelSize = 0.52f;
  look.labelTheme = "number_text";
  eng::SceneObject* b = ui::Button(parent, "number", look, {}, nullptr);
  auto* nb = b->AddComponent<NumberButton>();
  nb->label = b->FindChild("Label");
  return b;
}

void NumberButton::Setup(int number) {
  number_ = number;
  // The board reads this back with any_cast<int>, so it has to stay an int.
  Data = number;
  object().name = "Number" + std::to_string(number);
  ui::SetText(label.get(), std::to_string(number));
  // A reused button may have been hidden in its last use.
  SetVisible(true);
}

void NumberButton::SetVisible(bool visible) {
  visible_ = visible;
  CG()->SetVisible(visible);
}

}  // namespace quorvel::Sudoku
