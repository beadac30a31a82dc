#include "sudoku/board/board_keys.h"

#include <string>

#include "framework/popup_manager.h"
#include "framework/screen_manager.h"
#include "platform/ads.h"
#include "platform/input.h"
#include "sudoku/board/number_button.h"
#include "sudoku/board/puzzle_board.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/puzzle/puzzle_data.h"

namespace quorvel::Sudoku {
namespace {

struct Move {
  const char* key;
  int dRow, dCol;
};
constexpr Move kMoves[] = {{"up", -1, 0},   {"w", -1, 0}, {"down", 1, 0},  {"s", 1, 0},
                           {"left", 0, -1}, {"a", 0, -1}, {"right", 0, 1}, {"d", 0, 1}};

struct Action {
  const char* key;
  void (*run)(PuzzleBoard&);
};
const Action kActions[] = {
    {"delete", [](PuzzleBoard& b) { b.Erase(); }},
    {"n", [](PuzzleBoard& b) { b.ToggleNotes(); }},
    {"ctrl+z", [](PuzzleBoard& b) { b.Undo(); }},
    {"u", [](PuzzleBoard& b) { b.Undo(); }},
    {"h", [](PuzzleBoard& b) { b.Hint(); }},
    {"space", [](PuzzleBoard&) { GameManager::Instance()->Pause(); }},
    {"p", [](PuzzleBoard&) { GameManager::Instance()->Pause(); }},
};

bool NothingOver() {
  // No puzzle in progress: a finished one is still on the board under its wave and card.
  if (!GameManager::Exists() || !GameManager::Instance()->ActivePuzzleData() || !ScreenManager::Exists()) return false;
  if (ScreenManager::Instance()->CurrentScreenId() != ids::kGameScreen) return false;
  if (PopupManager::Exists() && !PopupManager::Instance()->ActivePopups().empty()) return false;
  return eng::ads::ShowingOverlay() == eng::ads::Overlay::None;
}
}  // namespace

void BoardKeys::OnFrame() {
  if (!board_ || !board_->activePuzzleData || !NothingOver()) return;
  // In the order typed: a digit typed after an arrow goes into the cell the arrow reached,
  // even when a fast typist's keys land in one frame.
  for (const std::string& key : eng::input::KeysInOrder()) {
    Press(key);
    // A key may finish the puzzle or open something over the board (the pause card, the
    // out-of-hints popup): the keys after it are not for the board.
    if (!board_->activePuzzleData || !NothingOver()) return;
  }
}

void BoardKeys::Press(const std::string& key) {
  PuzzleBoard& b = *board_;
  const int n = b.activePuzzleData->boardSize;
  // A digit key is its button: a used-up number's dimmed button takes no key either.
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
    const int k = key[0] - '0';
    if (k <= n && k <= static_cast<int>(b.numberButtons.size()) && b.numberButtons[k - 1]->IsVisible()) b.SetNumber(k);
    return;
  }
  for (const Move& m : kMoves)
    if (key == m.key) return b.MoveSelection(m.dRow, m.dCol);
  if (key == "backspace") return b.Erase();
  for (const Action& a : kActions)
    if (key == a.key) return a.run(b);
}

}  // namespace quorvel::Sudoku
