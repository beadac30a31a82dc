#pragma once
// The piece templates, read from the text resource "pieces":
//   {"templates": [{"id": 0, "name": "dot", "cells": [[0, 0]]}, ...]}
// `cells` lists each cell as [column, row] on the 0.85 authoring grid, child 0 first (the
// anchor). Ids must run 0, 1, 2 ... in order; every shape fits in a 5 x 5 box.
#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace block {

struct PieceShape {
  int id = 0;
  std::string name;
  std::vector<std::pair<int, int>> cells;  // (column, row), child 0 first
};

namespace piece_templates {

// nullopt (and the reason) when the text is not a valid template list.
std::optional<std::vector<PieceShape>> Parse(const std::string& text, std::string* error = nullptr);
// The shapes of the "pieces" resource; empty (with one log line) when it is missing or bad.
std::vector<PieceShape> Load();
// The scene template of one shape: a root on the pieces' hit-test layer with a collider
// covering its tray slot, one jewel child per cell, then the Block component.
eng::Template Build(const PieceShape& shape);

}  // namespace piece_templates

}  // namespace block
