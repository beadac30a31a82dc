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
  PuzzleBoard& b = *board_;
  const int n = b.activePuzzleData->boardSize;
  // A digit key is its button: a used-up number's dimmed button takes no key either.
  for (int k = 1; k <= 9 && k <= n; ++k)
    if (eng::input::KeyPressed(std::to_string(k)) && k <= static_cast<int>(b.numberButtons.size()) &&
        b.numberButtons[k - 1]->IsVisible())
      b.SetNumber(k);
  for (const Move& m : kMoves)
    if (eng::input::KeyPressed(m.key)) b.MoveSelection(m.dRow, m.dCol);
  if (eng::input::BackspacePressed()) b.Erase();
  for (const Action& a : kActions)
    if (eng::input::KeyPressed(a.key)) {
      a.run(b);
      // An action may open something over the board (the pause card, the out-of-hints popup).
      if (!NothingOver()) return;
    }
}

}  // namespace quorvel::Sudoku
