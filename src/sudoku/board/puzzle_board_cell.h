#pragma once
// One cell of the Sudoku board on screen: background, number, 3 x 3 (box-shaped) notes grid,
// thick box borders and thin grid lines. Every colour comes from the theme manager by item
// id. Besides colour, a hint carries a small star in its corner and a wrong number a bar
// under it, and givens are bold while the player's numbers are not, so the kinds of number
// can be told apart without telling colours apart.
//
// A pooled object made by MakeCellTemplate; its list-item Data is the pair (row, col).
#include <string>
#include <vector>

#include "framework/list_items.h"
#include "framework/object_pool.h"

namespace quorvel::Sudoku {

class PuzzleBoardCell : public ClickableListItem {
 public:
  // Theme item ids.
  std::string clueTextColor = "text_clue";
  std::string placedTextColor = "text_placed";
  std::string hintGivenTextColor = "text_hint";
  std::string incorrectTextColor = "text_incorrect";
  std::string defaultColor = "cell_default";
  std::string selectedPrimaryColor = "cell_selected_primary";
  std::string selectedSecondaryColor = "cell_selected_secondary";
  std::string highlightedColor = "cell_highlighted";
  std::string noteTextColor = "text_note";
  std::string conflictColor = "cell_conflict";
  std::string textOnHighlightColor = "text_on_highlight";  // number, marks and notes on the highlight
  std::string textOnSelectedColor = "text_on_selected";    // notes in the selected cell
  std::string proofColor = "cell_proof";                   // a cell that proves the last hint
  std::string textOnProofColor = "text_on_proof";          // number, marks and notes on it

  eng::ObjRef numberText, cellBackground, notesContainer, hintMark, incorrectMark;
  eng::ObjRef borderLeft, borderRight, borderTop, borderBottom, gridLineLeft, gridLineTop;
  std::vector<eng::ObjRef> noteTextObjs;  // one slot per possible note, "text_obj"
  std::vector<eng::ObjRef> noteMarks;     // behind each slot: the same-number highlight
  eng::ObjRef conflictMark;               // over the background: the number repeats nearby
  eng::ObjRef proofMark;                  // over the background: the cell proves the last hint
  eng::ObjRef waveMark;                   // over everything but the number: the completion wave
  int Number = -1;

  // Sizes every part for a cell of `side` world units (the board calls it when it lays out).
  void Layout(float side);
  void SetNumber(int n);
  void SetBlank();
  void SetTextClue();
  void SetTextPlaced();
  void SetTextHint();
  void SetTextIncorrect();
  void SetUnselected();
  void SetSelectedPrimary();
  void SetSelectedSecondary();
  void SetHighlighted();
  void SetBorders(bool left, bool right, bool top, bool bottom);
  void SetGridLines(bool left, bool top);
  void SetupNotesContainer(int boxRows, int boxCols);
  void AddNote(int number, ObjectPool& pool);
  void RemoveNote(int number);
  void RemoveAllNotes();
  // The number repeats in its row, column or box.
  void SetConflict(bool on);
  bool InConflict() const { return conflict_; }
  void SetProof(bool on);
  // The completion wave passing over the cell: 0 (none) to 1 (its crest).
  void SetWave(float strength);
  float Wave() const { return wave_; }
  bool IsProof() const { return proof_; }
  // Paints the notes shown: the note `highlight` (-1 none) on the same-number highlight, and
  // each note k with ruledOut[k-1] dimmed.
  void MarkNotes(int highlight, const std::vector<bool>& ruledOut);
  int HighlightedNote() const { return highlightedNote_; }
  std::vector<int> DimmedNotes() const { return dimmedNotes_; }

  // What the cell shows now (automation and tests).
  std::vector<int> ShownNotes() const;
  std::string BackgroundState() const { return backgroundState_; }
  std::string TextState() const { return textState_; }

 private:
  void SetTextColor(const std::string& itemId, bool bold, bool hint, bool incorrect);
  void SetBackground(const std::string& itemId, const char* state);
  void PaintForeground();
  eng::Color NoteColor() const;
  std::string textColorId_ = "text_placed";
  float side_ = 0.75f;
  int boxRows_ = 3, boxCols_ = 3;
  std::string backgroundState_ = "default";
  std::string textState_ = "blank";
  bool conflict_ = false;
  bool proof_ = false;
  float wave_ = 0;
  int highlightedNote_ = -1;
  std::vector<int> dimmedNotes_;
};

// The template of a cell and of a pooled note text.
eng::SceneObject* MakeCellTemplate(eng::SceneObject* parent);
eng::SceneObject* MakeNoteTextTemplate(eng::SceneObject* parent);

}  // namespace quorvel::Sudoku
