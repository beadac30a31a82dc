#pragma once
// The Sudoku grid of the game screen and the only place where the player's input changes a
// puzzle: taps on cells select them, number buttons place numbers or toggle notes, and the
// tool buttons erase, undo and take hints. After each change the touched cells are redrawn,
// the board is checked for completion and for finished numbers, mistakes are counted and the
// sounds play by id through the sound manager.
//
// Owned by the game screen; the game manager initialises it once and hands it each puzzle
// with Setup. Cells, note texts and number buttons are pooled. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/object_pool.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "sudoku/puzzle/hint_reason.h"

namespace quorvel::Sudoku {

class PuzzleData;
class PuzzleBoardCell;
class NumberButton;
class HintCard;

class PuzzleBoard : public eng::Component {
 public:
  // Configured in the scene.
  eng::ObjRef gridContainer;  // cells are laid out in it, its width is `gridWidth`
  float gridWidth = 6.9f;
  eng::ObjRef numberContainer;  // number buttons in one row, `numberRowWidth` wide
  float numberRowWidth = 6.9f;
  eng::ObjRef notesSwitchText;        // the notes switch's label
  eng::ObjRef notesSwitchBackground;  // and its background image
  eng::Color noteOnColor = eng::Color::White();
  eng::Color noteOffColor = eng::Color::White();
  // When set, the two colours come from the theme (and follow a theme change).
  std::string noteOnColorId, noteOffColorId;
  std::string noteOnTextColorId, noteOffTextColorId;  // and the label's, on each
  // The card that says why the last hint's digit goes there, and its lines (the detail wraps
  // onto a second one when long); shown after a hint until the next action, the board making
  // room for it.
  eng::ObjRef hintCard, hintHeadline, hintDetail, hintDetail2;
  eng::CompRef<HintCard> hintCardLayout;

  // Owned by the game manager (which keeps a completed one until the next is dealt); replaced
  // by every Setup.
  PuzzleData* activePuzzleData = nullptr;
  std::vector<std::vector<PuzzleBoardCell*>> activeCells;
  std::vector<NumberButton*> numberButtons;  // cells and buttons: the board's own pooled children
  int selectedCellRow = -1, selectedCellCol = -1;
  bool isNotesOn = false;

  void Initialize();
  void Setup(PuzzleData* puzzleData);
  void Clear();

  // Offered to the game screen's controls.
  void ToggleNotes();
  void Erase();
  void Undo();
  void Hint();
  void SetNumber(int number);
  void OnCellClicked(int row, int col);
  // Moves the selection by rows and columns, wrapping at the edges (keys).
  void MoveSelection(int dRow, int dCol);

  void ResetCell(int row, int col, bool updateSelectedCells);
  void UpdateSelectedCells();
  void CheckBoard();
  // Marks drawn beside the numbers: conflicts, and on the notes the same-number highlight and
  // the dimming of ruled-out notes. Run with every selection update.
  void RefreshMarks();
  const std::vector<std::pair<int, int>>& Conflicts() const { return conflicts_; }
  // The last hint's reason while its card shows (none after the next action).
  const HintReason* LastHintReason() const { return hintShown_ ? &hintReason_ : nullptr; }
  // A tap on the card puts it away (the tools under it come back).
  void DismissHintReason() { ClearHintReason(); }

  // How many times Setup ran (tests: a setting or theme change rebuilds the board).
  int SetupCount() const { return setupCount_; }
  // The puzzle's "activePuzzle" was replaced (a new puzzle, or the shown one went away).
  void Forget(const PuzzleData* puzzleData);

  // The last digit's reward: a wave runs over the board, ring by ring from (row, col), within
  // a second; then `done` runs. With reduced motion (the block game's switch) `done` runs at once.
  void PlayCompletionWave(int row, int col, std::function<void()> done);
  bool WaveRunning() const { return waveDone_ != nullptr; }

  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void RemoveNotesForPlacedNumber(int row, int col, int number);
  void Play(const char* soundId);
  bool SelectionInside() const;
  bool Playing() const;
  void PaintNotesSwitch();
  void ClearHintReason();

  std::unique_ptr<ObjectPool> cellPool_, notePool_, numberPool_;
  std::vector<std::pair<int, int>> conflicts_;
  HintReason hintReason_;
  std::function<void()> waveDone_;
  int waveRow_ = 0, waveCol_ = 0;
  float waveTime_ = 0;
  bool hintShown_ = false;
  bool initialized_ = false;
  int setupCount_ = 0;
};

}  // namespace quorvel::Sudoku
