/*
 * Turns a puzzle into cells and number buttons and carries the player's moves back into it. Setup
 * fills the board from object pools; SetNumber, Erase, Undo and Hint change the PuzzleData first,
 * after which ResetCell redraws the cells touched and CheckBoard tests for completion and updates
 * the number pad. Completing the puzzle may replace it in the middle of a call, so
 * activePuzzleData has to be looked at again after CheckBoard. The selected cell, the notes switch
 * and the current hint reason are state these methods share.
 */
#include "sudoku/board/puzzle_board.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "framework/save_manager.h"
#include "framework/sound_manager.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/time.h"
#include "sudoku/board/hint_card.h"
#include "sudoku/board/number_button.h"
#include "sudoku/board/puzzle_board_cell.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/puzzle/board_marks.h"
#include "sudoku/puzzle/puzzle_data.h"
#include "sudoku/theme/theme_manager.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {
namespace {
constexpr int kMistakesToLose = 5;
// The completion wave: its front reaches the farthest ring in kWaveSpread seconds, each cell
// glows for kWaveGlow, so the whole wave is over in under a second.
constexpr float kWaveSpread = 0.55f;
constexpr float kWaveGlow = 0.35f;

// Callers handle null: without a manager the board still plays, shows wrong numbers and clears
// notes, but counts no mistakes.
GameManager* Manager() { return GameManager::Exists() ? GameManager::Instance() : nullptr; }
}  // namespace

void PuzzleBoard::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  eng::SceneObject* grid = gridContainer.get();
  eng::SceneObject* numbers = numberContainer.get();
  cellPool_ = std::make_unique<ObjectPool>(MakeCellTemplate, 1, grid);
  notePool_ = std::make_unique<ObjectPool>(MakeNoteTextTemplate, 1,
                                           ObjectPool::CreatePoolContainer(&object(), "note_pool"));
  numberPool_ = std::make_unique<ObjectPool>(MakeNumberButtonTemplate, 1, numbers);
  const eng::ObjRef self(&object());
  // A changed theme or setting redraws by a full Setup, which also moves the selection to the top
  // left cell, drops a shown hint reason and cancels a running wave.
  auto rebuild = [this] {
    if (activePuzzleData) Setup(activePuzzleData);
  };
  if (GameManager* gm = Manager())
    gm->OnGameSettingChanged.AddListener(&object(), [rebuild](const std::string&) { rebuild(); });
  ThemeManager::Get().OnThemeChanged.AddListener(&object(), rebuild);
  PaintNotesSwitch();
}

void PuzzleBoard::PlayCompletionWave(int row, int col, std::function<void()> done) {
  if (ui::ReduceMotion() || activeCells.empty()) {
    if (done) done();
    return;
  }
  // A non-empty waveDone_ is what marks the wave as running, so a missing callback becomes one
  // that does nothing.
  waveDone_ = done ? std::move(done) : [] {};
  waveRow_ = row;
  waveCol_ = col;
  waveTime_ = 0;
  eng::app::RequestFrame();
}

void PuzzleBoard::OnFrame() {
  if (!waveDone_) return;
  waveTime_ += eng::time::UnscaledDeltaTime();
  const int n = static_cast<int>(activeCells.size());
  // The 1 keeps the division below from dividing by zero on a one-cell board. On a 9x9 board with
  // the wave starting at row 2, column 3, farthest is 6; a cell three rings out starts to glow at
  // 0.275 s, peaks at 0.45 s and is dark by 0.625 s.
  const int farthest = std::max({waveRow_, n - 1 - waveRow_, waveCol_, n - 1 - waveCol_, 1});
  const bool over = waveTime_ >= kWaveSpread + kWaveGlow;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < static_cast<int>(activeCells[r].size()); ++c) {
      const int ring = std::max(std::abs(r - waveRow_), std::abs(c - waveCol_));
      const float phase = (waveTime_ - kWaveSpread * static_cast<float>(ring) / static_cast<float>(farthest)) /
                          kWaveGlow;
      activeCells[r][c]->SetWave(over || phase <= 0 || phase >= 1 ? 0.0f : std::sin(phase * 3.14159265f));
    }
  if (!over) {
    eng::app::RequestFrame();
    return;
  }
  // Emptied before the call, since done may start another wave, and clearing waveDone_ afterwards
  // would lose it.
  std::function<void()> done = std::move(waveDone_);
  waveDone_ = nullptr;
  done();
}

void PuzzleBoard::OnDestroyed() {
  // The pools' objects go with the scene; the pools themselves only forget them.
  cellPool_.reset();
  notePool_.reset();
  numberPool_.reset();
}

// Lets go of a puzzle the board only points to. The cells stay drawn, but the moves that check
// activePuzzleData then do nothing; a different puzzle on the board is left alone.
void PuzzleBoard::Forget(const PuzzleData* puzzleData) {
  if (activePuzzleData == puzzleData) activePuzzleData = nullptr;
}

void PuzzleBoard::Clear() {
  // Notes come from their own pool, so they are taken off the cells before cells and notes go
  // back.
  for (auto& row : activeCells)
    for (PuzzleBoardCell* cell : row) cell->RemoveAllNotes();
  if (cellPool_) cellPool_->ReturnAllObjectsToPool();
  if (notePool_) notePool_->ReturnAllObjectsToPool();
  if (numberPool_) numberPool_->ReturnAllObjectsToPool();
  activeCells.clear();
  numberButtons.clear();
  selectedCellRow = selectedCellCol = -1;
}

void PuzzleBoard::Setup(PuzzleData* puzzleData) {
  if (!initialized_) Initialize();
  activePuzzleData = puzzleData;
  // Must come before Clear, which empties the cell list that the proof marks are removed through.
  ClearHintReason();
  // Drops a running wave without calling its done.
  waveDone_ = nullptr;
  Clear();
  ++setupCount_;
  PaintNotesSwitch();
  // A null puzzle leaves the board empty.
  if (!puzzleData) return;
  const int n = puzzleData->boardSize;

  // Number buttons 1..n in one row.
  const float slot = numberRowWidth / static_cast<float>(n);
  for (int k = 1; k <= n; ++k) {
    eng::SceneObject* o = numberPool_->GetObject(numberContainer.get());
    auto* b = o->GetComponent<NumberButton>();
    b->Setup(k);
    b->OnListItemClicked = [this](int, const std::any& data) { SetNumber(std::any_cast<int>(data)); };
    // With a row 7.2 wide and nine numbers, slot is 0.8, each button is min(0.74, 0.76) = 0.74
    // wide and the first is centred at -3.2.
    const float w = std::min(0.74f, slot - 0.04f);
    o->sprite()->size = {w, 0.9f};
    ui::FitEdge(o);
    o->collider()->size = {w, 0.9f};
    o->SetLocalPosition({-numberRowWidth / 2 + slot * (k - 0.5f), 0, 0});
    numberButtons.push_back(b);
  }

  const float side = gridWidth / static_cast<float>(n);
  activeCells.assign(n, {});
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      eng::SceneObject* o = cellPool_->GetObject(gridContainer.get());
      o->SetLocalPosition({-gridWidth / 2 + side * (c + 0.5f), gridWidth / 2 - side * (r + 0.5f), 0});
      auto* cell = o->GetComponent<PuzzleBoardCell>();
      o->name = "Cell" + std::to_string(r) + "_" + std::to_string(c);
      cell->Index = r * n + c;
      // The type must match the any_cast in the handler exactly, or the cast throws.
      cell->Data = std::pair<int, int>(r, c);
      cell->OnListItemClicked = [this](int, const std::any& data) {
        const auto [row, col] = std::any_cast<std::pair<int, int>>(data);
        OnCellClicked(row, col);
      };
      activeCells[r].push_back(cell);
      cell->Layout(side);
      cell->SetUnselected();
      cell->SetupNotesContainer(puzzleData->boxRows, puzzleData->boxCols);
      ResetCell(r, c, false);
      // The line between two boxes belongs to the cell on its right or below, so just the last
      // column and row ask for a far border. On a 6x6 board with boxes of 2 rows and 3 columns,
      // left holds for columns 0 and 3, top for rows 0, 2 and 4.
      const bool left = c % puzzleData->boxCols == 0, top = r % puzzleData->boxRows == 0;
      cell->SetBorders(left, c == n - 1, top, r == n - 1);
      cell->SetGridLines(!left, !top);
    }
  selectedCellRow = selectedCellCol = 0;
  UpdateSelectedCells();
  for (NumberButton* b : numberButtons) b->SetVisible(true);
  // Comes last, since it writes the counts and dimming into the buttons built above.
  CheckBoard();
}

// A completed puzzle stays on screen under its popup but takes no more input.
bool PuzzleBoard::Playing() const {
  GameManager* gm = Manager();
  return activePuzzleData && (!gm || gm->ActivePuzzleData() == activePuzzleData);
}

// Also guards the dereference of activePuzzleData in the moves below. The test against activeCells
// refuses a puzzle whose cells are not built.
bool PuzzleBoard::SelectionInside() const {
  return activePuzzleData && activePuzzleData->Contains(selectedCellRow, selectedCellCol) &&
         selectedCellRow < static_cast<int>(activeCells.size());
}

void PuzzleBoard::OnCellClicked(int row, int col) {
  if (!activePuzzleData || !activePuzzleData->Contains(row, col)) return;
  if (row == selectedCellRow && col == selectedCellCol) return;
  ClearHintReason();
  selectedCellRow = row;
  selectedCellCol = col;
  UpdateSelectedCells();
}

void PuzzleBoard::MoveSelection(int dRow, int dCol) {
  if (!activePuzzleData || activeCells.empty()) return;
  ClearHintReason();
  const int n = activePuzzleData->boardSize;
  if (!SelectionInside()) {
    selectedCellRow = selectedCellCol = 0;
  } else {
    // The added n is needed because % keeps the sign in C++: up from row 0 of 9 gives -1 % 9 = -1,
    // then 8.
    selectedCellRow = ((selectedCellRow + dRow) % n + n) % n;
    selectedCellCol = ((selectedCellCol + dCol) % n + n) % n;
  }
  UpdateSelectedCells();
}

void PuzzleBoard::ClearHintReason() {
  if (HintCard* layout = hintCardLayout.get()) layout->Hide();
  else if (eng::SceneObject* card = hintCard.get()) card->SetActive(false);
  if (!hintShown_) return;
  hintShown_ = false;
  for (auto& row : activeCells)
    for (PuzzleBoardCell* cell : row) cell->SetProof(false);
}

// The switch belongs to the board, not the puzzle: Setup repaints it but does not turn it off.
void PuzzleBoard::ToggleNotes() {
  ClearHintReason();
  isNotesOn = !isNotesOn;
  PaintNotesSwitch();
  Play("note");
}

void PuzzleBoard::PaintNotesSwitch() {
  if (!noteOnColorId.empty()) noteOnColor = ui::ThemeColor(noteOnColorId);
  if (!noteOffColorId.empty()) noteOffColor = ui::ThemeColor(noteOffColorId);
  ui::SetText(notesSwitchText.get(), isNotesOn ? "ON" : "OFF");
  if (eng::SceneObject* t = notesSwitchText.get(); t && t->text() && !noteOnTextColorId.empty())
    t->text()->color = ui::ThemeColor(isNotesOn ? noteOnTextColorId : noteOffTextColorId);
  if (eng::SceneObject* bg = notesSwitchBackground.get())
    if (bg->sprite()) bg->sprite()->tint = isNotesOn ? noteOnColor : noteOffColor;
}

void PuzzleBoard::SetNumber(int number) {
  if (!SelectionInside()) {
    eng::log::Warning("[PuzzleBoard] SetNumber(int number) : Could not set number.");
    return;
  }
  PuzzleData& p = *activePuzzleData;
  if (number < 1 || number > p.boardSize) {
    eng::log::Warning(
        "[PuzzleBoard] SetNumber(int number) : The given number is out of bounds for the board, number: " +
        std::to_string(number) + ", bounds:[1," + std::to_string(p.boardSize) + "]");
    return;
  }
  const int row = selectedCellRow, col = selectedCellCol;
  const CellType type = p.GetCellType(row, col);
  // Clues and hinted digits are fixed. A finished puzzle is refused here too, while arrows and
  // taps can still move its selection.
  if (type == CellType::Clue || type == CellType::Hint || !Playing()) return;
  ClearHintReason();
  GameManager* gm = Manager();
  const bool showIncorrect = !gm || gm->showIncorrectNumbers;

  // One undo step covers the number and the notes it clears around it, so a single Undo brings
  // both back.
  p.BeginUndo();
  if (isNotesOn) {
    Play(p.ToggleNote(row, col, number) ? "number-placed" : "erased");
  } else {
    bool mistake = gm && gm->numberMistake;
    if (p.SetPlacedNumber(row, col, number)) {
      // Runs after the number is in, because it reads the cell's type to tell a wrong number from
      // a right one.
      RemoveNotesForPlacedNumber(row, col, number);
      // The puzzle may be completed (and replaced) by the check: the cell's type is read first.
      const bool incorrect = p.GetCellType(row, col) == CellType::Incorrect;
      CheckBoard();
      if (showIncorrect && incorrect) {
        Play("number-incorrect");
        mistake = true;
      } else {
        Play("number-placed");
      }
    } else {
      mistake = false;  // the same number again changes nothing and counts nothing
    }
    if (mistake && gm) {
      ++gm->checkMistake;
      eng::log::Info("DEM SO NUMNER SAI!!!!!!!!!!!!" + std::to_string(gm->checkMistake));
      // The count stays at its limit while the game-over popup shows it; the popup's closing
      // clears it.
      if (gm->checkMistake >= kMistakesToLose) {
        // The fifth mistake opens the popup. If one more is made while the count still stands at
        // 5, it goes to 6, is put back to 5 here and the popup is called for again.
        gm->checkMistake = kMistakesToLose;
        eng::log::Info("Game OVER");
        gm->ActiveGameOverPopup();
      }
    }
  }
  p.EndUndo();
  // If the check put another puzzle on the board, row and col no longer refer to this one, so
  // nothing is redrawn.
  if (activePuzzleData == &p) ResetCell(row, col, true);
  SaveManager::Changed();
}

void PuzzleBoard::RemoveNotesForPlacedNumber(int row, int col, int number) {
  GameManager* gm = Manager();
  PuzzleData& p = *activePuzzleData;
  if (gm && !gm->removeNumbersFromNotes) return;
  // A number shown as wrong leaves the notes alone. With that marking off they are cleared as for
  // a right number, as notes left standing would give the mistake away.
  if ((!gm || gm->showIncorrectNumbers) && p.GetCellType(row, col) == CellType::Incorrect) return;
  const int n = p.boardSize;
  // A hint cannot be undone, so neither can the notes it clears: they leave the history too.
  const bool forGood = p.GetCellType(row, col) == CellType::Hint;
  auto remove = [&](int r, int c) {
    // Redraws just the cells that lost a note; the row, column and box overlap, so some cells are
    // asked twice.
    if (forGood ? p.RemoveNoteForGood(r, c, number) : p.RemoveNote(r, c, number)) ResetCell(r, c, false);
  };
  for (int c = 0; c < n; ++c) remove(row, c);
  for (int r = 0; r < n; ++r) remove(r, col);
  // Rounds down to the box's first cell: with 3x3 boxes, row 4 and column 7 give br = 3 and bc =
  // 6.
  const int br = (row / p.boxRows) * p.boxRows, bc = (col / p.boxCols) * p.boxCols;
  for (int r = br; r < br + p.boxRows; ++r)
    for (int c = bc; c < bc + p.boxCols; ++c) remove(r, c);
}

void PuzzleBoard::Erase() {
  if (!SelectionInside() || !Playing()) return;
  PuzzleData& p = *activePuzzleData;
  const CellType type = p.GetCellType(selectedCellRow, selectedCellCol);
  if (type == CellType::Clue || type == CellType::Hint) return;
  ClearHintReason();
  p.BeginUndo();
  p.RemoveNumbers(selectedCellRow, selectedCellCol);
  p.EndUndo();
  ResetCell(selectedCellRow, selectedCellCol, true);
  CheckBoard();
  Play("erased");
  SaveManager::Changed();
}

void PuzzleBoard::Undo() {
  if (!Playing()) return;
  std::vector<std::pair<int, int>> changed;
  if (!activePuzzleData->UndoLastMove(changed) || changed.empty()) return;
  ClearHintReason();
  // The selection jumps to the first cell changed, which shows the player what was undone.
  selectedCellRow = changed.front().first;
  selectedCellCol = changed.front().second;
  for (const auto& [r, c] : changed) ResetCell(r, c, true);
  CheckBoard();
  Play("erased");
  SaveManager::Changed();
}

void PuzzleBoard::Hint() {
  if (!SelectionInside() || !Playing()) return;
  PuzzleData& p = *activePuzzleData;
  const CellType type = p.GetCellType(selectedCellRow, selectedCellCol);
  if (type == CellType::Clue || type == CellType::Hint) return;
  // Without a currency manager, or when TrySpend refuses, the board stays as it is.
  const bool spent = CurrencyManager::Exists() && CurrencyManager::Instance()->TrySpend(ids::kHints, 1);
  if (spent) {
    // The reason first, on the board as it stands; it may choose another cell when the
    // selected one needs guessing for now.
    hintReason_ = ExplainHint(p, selectedCellRow, selectedCellCol);
    // Set before the redraw below, which reaches RefreshMarks and marks the proof from
    // hintReason_. A reason still shown from an earlier hint needs no clearing, as every cell's
    // mark is set anew there.
    hintShown_ = true;
    const int row = hintReason_.row, col = hintReason_.col;
    selectedCellRow = row;
    selectedCellCol = col;
    if (HintCard* layout = hintCardLayout.get()) {
      layout->Show(hintReason_.headline, hintReason_.detail);
    } else {
      ui::SetText(hintHeadline.get(), hintReason_.headline);
      ui::SetText(hintDetail.get(), hintReason_.detail);
      if (eng::SceneObject* card = hintCard.get()) card->SetActive(true);
    }
    p.ShowHint(row, col);
    // The hint's number clears its notes around it, as a placed number does.
    RemoveNotesForPlacedNumber(row, col, p.GetNumber(row, col));
    ResetCell(row, col, true);
    CheckBoard();
    Play("hint-placed");
    // Paid for: the puzzle with its hint is written at once, as the spent hint is.
    SaveManager::Changed(SaveManager::When::Now);
  }
  eng::service::Analytics().RegisterEventBet("hint", 1);
}

void PuzzleBoard::ResetCell(int row, int col, bool updateSelectedCells) {
  if (!activePuzzleData || row < 0 || col < 0 || row >= static_cast<int>(activeCells.size()) ||
      col >= static_cast<int>(activeCells[row].size()))
    return;
  PuzzleBoardCell* cell = activeCells[row][col];
  const PuzzleData& p = *activePuzzleData;
  cell->SetBlank();
  const CellType type = p.GetCellType(row, col);
  if (type == CellType::Blank) {
    for (int note : p.GetNotes(row, col)) cell->AddNote(note, *notePool_);
  } else {
    cell->SetNumber(p.GetNumber(row, col));
    GameManager* gm = Manager();
    switch (type) {
      case CellType::Clue: cell->SetTextClue(); break;
      case CellType::Placed: cell->SetTextPlaced(); break;
      case CellType::Hint: cell->SetTextHint(); break;
      default:
        // With marking off, a wrong number looks like any placed one.
        if (!gm || gm->showIncorrectNumbers) cell->SetTextIncorrect();
        else cell->SetTextPlaced();
        break;
    }
  }
  // Repaints the selection over the whole board, which is why Setup and the note clearing pass
  // false and leave it to a later call.
  if (updateSelectedCells) UpdateSelectedCells();
}

void PuzzleBoard::UpdateSelectedCells() {
  if (!activePuzzleData) return;
  const PuzzleData& p = *activePuzzleData;
  // Each layer paints over the one before: plain, then row, column and box, the selected cell,
  // equal digits, and last the marks. With cell (4, 7) selected and 3x3 boxes, the box is rows 3
  // to 5 and columns 6 to 8.
  for (auto& row : activeCells)
    for (PuzzleBoardCell* cell : row) cell->SetUnselected();
  if (!SelectionInside()) return;
  const int sr = selectedCellRow, sc = selectedCellCol;
  const int br = sr / p.boxRows, bc = sc / p.boxCols;
  for (int r = 0; r < p.boardSize; ++r)
    for (int c = 0; c < p.boardSize; ++c)
      if (r == sr || c == sc || (r / p.boxRows == br && c / p.boxCols == bc)) activeCells[r][c]->SetSelectedSecondary();
  activeCells[sr][sc]->SetSelectedPrimary();
  const int shown = p.GetNumber(sr, sc);
  if (shown != -1) {
    for (int r = 0; r < p.boardSize; ++r)
      for (int c = 0; c < p.boardSize; ++c)
        if ((r != sr || c != sc) && p.GetNumber(r, c) == shown) activeCells[r][c]->SetHighlighted();
    activeCells[sr][sc]->SetHighlighted();  // the selected cell is painted last
  }
  RefreshMarks();
}

void PuzzleBoard::RefreshMarks() {
  if (!activePuzzleData) return;
  const PuzzleData& p = *activePuzzleData;
  conflicts_ = ConflictCells(p);
  std::vector<std::vector<bool>> conflict(p.boardSize, std::vector<bool>(p.boardSize, false));
  for (const auto& [r, c] : conflicts_) conflict[r][c] = true;
  const int highlight = SelectionInside() ? p.GetNumber(selectedCellRow, selectedCellCol) : -1;
  std::vector<bool> ruledOut(p.boardSize);
  for (int r = 0; r < static_cast<int>(activeCells.size()); ++r)
    for (int c = 0; c < static_cast<int>(activeCells[r].size()); ++c) {
      PuzzleBoardCell* cell = activeCells[r][c];
      cell->SetConflict(conflict[r][c]);
      // The proof: the filled cells the single rests on and the stronger step's pattern.
      const auto in = [&](const std::vector<std::pair<int, int>>& v) {
        return std::find(v.begin(), v.end(), std::make_pair(r, c)) != v.end();
      };
      const bool proof = hintShown_ && (in(hintReason_.cells) || in(hintReason_.pattern));
      // Set before filled cells are skipped below and for blank ones too, so that a blank cell in
      // the pattern is also marked.
      cell->SetProof(proof);
      if (p.GetCellType(r, c) != CellType::Blank) continue;
      // Index k - 1 stands for number k. The vector is reused from cell to cell, and every entry
      // is rewritten here.
      for (int k = 1; k <= p.boardSize; ++k) ruledOut[k - 1] = RuledOut(p, r, c, k);
      cell->MarkNotes(highlight, ruledOut);
    }
}

void PuzzleBoard::CheckBoard() {
  if (!activePuzzleData) return;
  std::vector<int> counts;
  const bool complete = activePuzzleData->CheckBoard(counts);
  if (complete) {
    if (GameManager* gm = Manager()) gm->ActivePuzzleCompleted();
    Play("puzzle-complete");
  }
  // ActivePuzzleCompleted may have led to Forget or to a Setup with another puzzle, so the pointer
  // is read again.
  if (!activePuzzleData) return;
  // The pad counts what is still to place; with "hide used-up numbers" a number whose every
  // cell holds it correctly is dimmed in its place (a wrong copy does not use it up).
  GameManager* gm = Manager();
  const bool dimUsedUp = !gm || gm->hideAllPlacedNumbers;
  const std::vector<int> remaining = RemainingPerNumber(*activePuzzleData);
  for (size_t k = 0; k < numberButtons.size() && k < remaining.size(); ++k) {
    numberButtons[k]->SetRemaining(remaining[k]);
    // Also turns a button back on when Erase or Undo frees a cell that held its number.
    numberButtons[k]->SetUsedUp(dimUsedUp && remaining[k] == 0);
  }
}

void PuzzleBoard::Play(const char* soundId) { SoundManager::Get().Play(soundId); }

}  // namespace quorvel::Sudoku
