#pragma once
// A settings row: a label on the left and a sliding switch on the right, themed. The switch's
// object is named `name` (tap it with `click NAME`: a tap flips it).
#include <string>

#include "platform/scene.h"
#include "sudoku/widgets/toggle_slider.h"

namespace quorvel::Sudoku {

ToggleSlider* BuildToggleRow(eng::SceneObject* parent, const std::string& name, const std::string& label, float y,
                             const std::string& onWord, const std::string& offWord);

}  // namespace quorvel::Sudoku
