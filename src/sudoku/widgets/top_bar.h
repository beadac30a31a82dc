#pragma once
// The bar above every Sudoku screen. Its back button is see-through on the home screen and
// fades in (0.5 s, ease-out) when a screen is left for another, and out on the way home.
#include "platform/scene.h"

namespace quorvel::Sudoku {

class TopBar : public eng::Component {
 public:
  eng::ObjRef backButton;
  void OnFirstFrame() override;

 private:
  void Fade(float from, float to);
};

}  // namespace quorvel::Sudoku
