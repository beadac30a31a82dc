#pragma once
// Reading a popup's input data: the value at a position when it has the expected type,
// else the type's empty value (a popup shown with wrong data shows blanks, never crashes).
#include <any>
#include <string>

#include "framework/popup.h"

namespace quorvel::Sudoku {

template <class T>
T DataAt(const PopupData& data, size_t i) {
  if (i < data.size())
    if (const T* v = std::any_cast<T>(&data[i])) return *v;
  return T{};
}

}  // namespace quorvel::Sudoku
