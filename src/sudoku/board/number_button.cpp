/*
 * Builds the number button and keeps its look in step with its state. Hidden and used up are
 * stored separately and combined in Paint, so their setters may be called in either order.
 */
#include "sudoku/board/number_button.h"

#include "framework/canvas_group.h"
#include "platform/ui.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {
namespace {
constexpr float kUsedUpAlpha = 0.3f;
}

eng::SceneObject* MakeNumberButtonTemplate(eng::SceneObject* parent) {
  ui::ButtonLook look = ui::ThemedLook();
  look.image = "button_square";
  look.size = {0.7f, 0.84f};
  look.faceTheme = "number_button";
  look.label = " ";
  look.labelSize = 0.52f;
  look.labelTheme = "number_text";
  look.labelOffset = {0, 0.09f};
  eng::SceneObject* b = ui::Button(parent, "number", look, {}, nullptr);
  auto* nb = b->AddComponent<NumberButton>();
  nb->label = b->FindChild("Label");
  nb->countLabel = ui::Label(b, "Count", "", 0.2f, {0, -0.27f, -0.02f}, "number_text", eng::Align::Center, false);
  return b;
}

void NumberButton::Setup(int number) {
  number_ = number;
  // The board's click handler reads this back as an int, so the type must stay int.
  Data = number;
  object().name = "Number" + std::to_string(number);
  ui::SetText(label.get(), std::to_string(number));
  // Buttons come from a pool, so the state of an earlier puzzle is reset before painting.
  usedUp_ = false;
  remaining_ = -1;
  visible_ = true;
  Paint();
}

void NumberButton::SetVisible(bool visible) {
  visible_ = visible;
  Paint();
}

void NumberButton::SetRemaining(int remaining) {
  remaining_ = remaining;
  ui::SetText(countLabel.get(), remaining < 0 ? "" : std::to_string(remaining));
}

void NumberButton::SetUsedUp(bool usedUp) {
  usedUp_ = usedUp;
  Paint();
}

void NumberButton::Paint() {
  CanvasGroup* cg = CG();
  cg->SetVisible(visible_);
  // Applied after SetVisible, whose result it overrides; a hidden button stays hidden even when
  // used up.
  if (visible_ && usedUp_) {
    cg->SetAlpha(kUsedUpAlpha);
    cg->SetInteractable(false);
  }
}

}  // namespace quorvel::Sudoku
