#pragma once
// Shared by the screen builders: a screen object with the themed background, and the
// configured text of a key.
#include <string>

#include "platform/scene.h"

namespace quorvel::Sudoku {

// A full-view screen object named "Screen_<id>" with its rectangle, transparency group and
// the theme's background colour.
eng::SceneObject* MakeThemedScreenObject(eng::SceneObject* parent, const std::string& id);
std::string ConfigText(const std::string& key);

}  // namespace quorvel::Sudoku
