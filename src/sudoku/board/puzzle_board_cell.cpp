/*
 * Builds the layered template of a board cell and paints the state the board gives it.
 * MakeCellTemplate creates the pictures, texts and note slots once; Layout and SetupNotesContainer
 * then fit them to the cell size and box shape, and have to run before AddNote, which sizes its
 * text from both. After that the number, background, proof and note setters each change one
 * aspect, and because the foreground colours depend on several of these, they meet in
 * PaintForeground and NoteColor. MarkNotes comes last, since it colours the notes according to
 * what the slots then hold.
 */
#include "sudoku/board/puzzle_board_cell.h"

#include <algorithm>

#include "platform/ui.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {
namespace {
// The number of slots built per cell, and so the largest note a cell can hold: enough for a 4 x 4
// box. Smaller boxes hide the rest.
constexpr int kMaxNotes = 16;
constexpr float kBorder = 0.05f;  // box borders, world units
constexpr float kLine = 0.018f;   // thin grid lines

// Switches only the drawing of the object's own sprite and text; the object stays active. An empty
// reference is skipped, so a partly built cell can be painted too.
void Show(const eng::ObjRef& r, bool on) {
  if (eng::SceneObject* o = r.get()) {
    if (o->sprite()) o->sprite()->visible = on;
    if (o->text()) o->text()->visible = on;
  }
}

void Tint(const eng::ObjRef& r, eng::Color c) {
  if (eng::SceneObject* o = r.get()) {
    if (o->sprite()) o->sprite()->tint = c;
    if (o->text()) o->text()->color = c;
  }
}
}  // namespace

// A more negative z lies nearer the viewer: background, proof, conflict, note marks, notes, wave,
// number, borders. Layout repeats these depths when it moves the parts, so a change of order has
// to be made in both places. The sizes here last only until the first Layout.
eng::SceneObject* MakeCellTemplate(eng::SceneObject* parent) {
  eng::SceneObject* root = eng::CreateObject("cell", parent);
  root->layer = eng::layers::UI;
  root->AddCollider({0.75f, 0.75f});
  root->AddComponent<eng::Button>();
  auto* cell = root->AddComponent<PuzzleBoardCell>();
  cell->cellBackground = ui::Picture(root, "background", "cell", {0.75f, 0.75f}, {0, 0, 0});
  cell->gridLineLeft = ui::Picture(root, "grid_left", "line", {kLine, 0.75f}, {0, 0, -0.01f});
  cell->gridLineTop = ui::Picture(root, "grid_top", "line", {0.75f, kLine}, {0, 0, -0.01f});
  cell->conflictMark = ui::Picture(root, "conflict", "cell", {0.75f, 0.75f}, {0, 0, -0.004f});
  // The proof fill stands in for the cell's own (opaque, under the conflict mark).
  cell->proofMark = ui::Picture(root, "proof", "cell", {0.75f, 0.75f}, {0, 0, -0.003f});
  cell->waveMark = ui::Picture(root, "wave", "cell", {0.75f, 0.75f}, {0, 0, -0.025f});
  eng::SceneObject* marks = ui::Node(root, "note_marks", {0, 0, -0.015f});
  // Marks and slots share their index: entry k of both lists belongs to number k + 1. MarkNotes
  // and SetupNotesContainer pair them that way.
  for (int k = 0; k < kMaxNotes; ++k)
    cell->noteMarks.emplace_back(ui::Picture(marks, "mark", "cell", {0.2f, 0.2f}, {}));
  cell->notesContainer = ui::Node(root, "notes", {0, 0, -0.02f});
  for (int k = 0; k < kMaxNotes; ++k) cell->noteTextObjs.emplace_back(ui::Node(cell->notesContainer.get(), "text_obj"));
  cell->numberText = ui::Label(root, "number", "", 0.5f, {0, 0, -0.03f}, {});
  cell->hintMark = ui::Picture(root, "hint_mark", "hint_marker", {0.16f, 0.16f}, {0, 0, -0.03f});
  cell->incorrectMark = ui::Picture(root, "wrong_mark", "line", {0.3f, 0.05f}, {0, 0, -0.03f});
  // Borders last: they lie over the neighbours' edges.
  cell->borderLeft = ui::Picture(root, "border_left", "line", {kBorder, 0.8f}, {0, 0, -0.05f});
  cell->borderRight = ui::Picture(root, "border_right", "line", {kBorder, 0.8f}, {0, 0, -0.05f});
  cell->borderTop = ui::Picture(root, "border_top", "line", {0.8f, kBorder}, {0, 0, -0.05f});
  cell->borderBottom = ui::Picture(root, "border_bottom", "line", {0.8f, kBorder}, {0, 0, -0.05f});
  // The marks that stand for a passing state start hidden, so a fresh cell shows none before its
  // setter turns it on.
  Show(cell->hintMark, false);
  Show(cell->incorrectMark, false);
  Show(cell->conflictMark, false);
  Show(cell->proofMark, false);
  Show(cell->waveMark, false);
  for (const eng::ObjRef& m : cell->noteMarks) Show(m, false);
  return root;
}

eng::SceneObject* MakeNoteTextTemplate(eng::SceneObject* parent) {
  eng::SceneObject* o = ui::Label(parent, "note", "", 0.2f, {0, 0, 0}, {}, eng::Align::Center, false);
  return o;
}

// Offsets are measured from the cell's centre. With side 0.75 the hint mark is 0.165 wide and
// centred at 0.2475, which leaves 0.045 between it and the right and top edges.
void PuzzleBoardCell::Layout(float side) {
  side_ = side;
  object().collider()->size = {side, side};
  const float h = side / 2;
  auto size = [](const eng::ObjRef& r, eng::Vec2 s, eng::Vec3 p) {
    if (eng::SceneObject* o = r.get()) {
      o->sprite()->size = s;
      o->SetLocalPosition(p);
    }
  };
  size(cellBackground, {side, side}, {0, 0, 0});
  size(conflictMark, {side, side}, {0, 0, -0.004f});
  size(proofMark, {side, side}, {0, 0, -0.003f});
  size(waveMark, {side, side}, {0, 0, -0.025f});
  size(gridLineLeft, {kLine, side}, {-h, 0, -0.01f});
  size(gridLineTop, {side, kLine}, {0, h, -0.01f});
  // Each border is centred on the edge and longer than the side by one border width, half at each
  // end, so two borders that meet fill the corner.
  size(borderLeft, {kBorder, side + kBorder}, {-h, 0, -0.05f});
  size(borderRight, {kBorder, side + kBorder}, {h, 0, -0.05f});
  size(borderTop, {side + kBorder, kBorder}, {0, h, -0.05f});
  size(borderBottom, {side + kBorder, kBorder}, {0, -h, -0.05f});
  size(hintMark, {side * 0.22f, side * 0.22f}, {h - side * 0.17f, h - side * 0.17f, -0.03f});
  size(incorrectMark, {side * 0.42f, side * 0.06f}, {0, -side * 0.33f, -0.03f});
  if (eng::SceneObject* t = numberText.get()) t->text()->size = side * 0.6f;
  // The slots depend on side_, stored above, so they are placed again with the last known box
  // shape, 3 x 3 at first.
  SetupNotesContainer(boxRows_, boxCols_);
}

// Changes the value and the digits only. Colour, marks and notes stay as they were, so the caller
// also picks a text state and clears the notes.
void PuzzleBoardCell::SetNumber(int n) {
  Number = n;
  ui::SetText(numberText.get(), std::to_string(n));
}

// Number -1 means empty. The text colour call also hides the hint and incorrect marks; conflict,
// proof, wave and background are left to their own setters.
void PuzzleBoardCell::SetBlank() {
  Number = -1;
  ui::SetText(numberText.get(), "");
  SetTextColor(placedTextColor, false, false, false);
  textState_ = "blank";
  RemoveAllNotes();
}

// The item id is kept, not just painted, so that PaintForeground can bring the colour back when a
// highlight or proof fill goes away.
void PuzzleBoardCell::SetTextColor(const std::string& itemId, bool bold, bool hint, bool incorrect) {
  textColorId_ = itemId;
  if (eng::SceneObject* t = numberText.get()) t->text()->bold = bold;
  Show(hintMark, hint);
  Show(incorrectMark, incorrect);
  PaintForeground();
}

// The number and its marks in their own colours, except on a highlighted or proof cell, whose
// strong fill takes one colour that stands out on it; the notes likewise on the selected cell.
void PuzzleBoardCell::PaintForeground() {
  // Proof wins over the highlight because its fill covers the background.
  const bool onHighlight = proof_ || backgroundState_ == "highlighted";
  const eng::Color strong = ui::ThemeColor(proof_ ? textOnProofColor : textOnHighlightColor);
  Tint(numberText, onHighlight ? strong : ui::ThemeColor(textColorId_));
  Tint(hintMark, onHighlight ? strong : ui::ThemeColor(hintGivenTextColor));
  Tint(incorrectMark, onHighlight ? strong : ui::ThemeColor(incorrectTextColor));
  const eng::Color note = NoteColor();
  // Only the hue is replaced: each note keeps its alpha, so notes dimmed by MarkNotes stay dimmed.
  // The note on the same-number mark does get the common colour here, and needs a MarkNotes call
  // afterwards to regain its own.
  for (const eng::ObjRef& r : noteTextObjs)
    if (eng::SceneObject* slot = r.get())
      for (eng::SceneObject* n : slot->Children())
        if (n->text()) n->text()->color = eng::Color(note.r, note.g, note.b, n->text()->color.a);
}

// Proof is tested first, as its fill also hides the selection colour. A highlighted cell gives its
// notes the ordinary note colour.
eng::Color PuzzleBoardCell::NoteColor() const {
  if (proof_) return ui::ThemeColor(textOnProofColor);
  return ui::ThemeColor(backgroundState_ == "primary" ? textOnSelectedColor : noteTextColor);
}

void PuzzleBoardCell::SetTextClue() { SetTextColor(clueTextColor, true, false, false), textState_ = "clue"; }
void PuzzleBoardCell::SetTextPlaced() { SetTextColor(placedTextColor, false, false, false), textState_ = "placed"; }
void PuzzleBoardCell::SetTextHint() { SetTextColor(hintGivenTextColor, false, true, false), textState_ = "hint"; }
void PuzzleBoardCell::SetTextIncorrect() {
  SetTextColor(incorrectTextColor, false, false, true), textState_ = "incorrect";
}

void PuzzleBoardCell::SetBackground(const std::string& itemId, const char* state) {
  Tint(cellBackground, ui::ThemeColor(itemId));
  // Compared before the state is overwritten, or a change would never be noticed. The background
  // is tinted on each call, the number and notes only when the state differs.
  const bool repaint = backgroundState_ != state;
  backgroundState_ = state;
  if (repaint) PaintForeground();
}

void PuzzleBoardCell::SetUnselected() { SetBackground(defaultColor, "default"); }
void PuzzleBoardCell::SetSelectedPrimary() { SetBackground(selectedPrimaryColor, "primary"); }
void PuzzleBoardCell::SetSelectedSecondary() { SetBackground(selectedSecondaryColor, "secondary"); }
void PuzzleBoardCell::SetHighlighted() { SetBackground(highlightedColor, "highlighted"); }

void PuzzleBoardCell::SetBorders(bool left, bool right, bool top, bool bottom) {
  Show(borderLeft, left), Show(borderRight, right), Show(borderTop, top), Show(borderBottom, bottom);
  const eng::Color c = ui::ThemeColor("box_line");
  for (const eng::ObjRef* r : {&borderLeft, &borderRight, &borderTop, &borderBottom}) Tint(*r, c);
}

void PuzzleBoardCell::SetGridLines(bool left, bool top) {
  Show(gridLineLeft, left), Show(gridLineTop, top);
  const eng::Color c = ui::ThemeColor("grid_line");
  Tint(gridLineLeft, c), Tint(gridLineTop, c);
}

// Numbers run left to right, then down. With side 0.75 and a 3 x 3 box the margin is 0.045 and a
// slot 0.22 square; number 6 has k = 5, so row 1, column 2, and its centre is at x = 0.22, y = 0.
// The lower bound of 1 keeps the divisions valid.
void PuzzleBoardCell::SetupNotesContainer(int boxRows, int boxCols) {
  boxRows_ = std::max(1, boxRows);
  boxCols_ = std::max(1, boxCols);
  // boxCols columns by boxRows rows of slots inside a small inner margin.
  const float margin = side_ * 0.06f;
  const float w = (side_ - 2 * margin) / boxCols_, h = (side_ - 2 * margin) / boxRows_;
  const int slots = boxRows_ * boxCols_;
  for (int k = 0; k < static_cast<int>(noteTextObjs.size()); ++k) {
    eng::SceneObject* slot = noteTextObjs[k].get();
    if (!slot) continue;
    slot->SetActive(k < slots);  // extra slots of a larger board stay hidden
    const int r = k / boxCols_, c = k % boxCols_;
    const eng::Vec3 at{-side_ / 2 + margin + w * (c + 0.5f), side_ / 2 - margin - h * (r + 0.5f), 0};
    // The text sits 4% of a slot lower than the mark, which keeps the exact centre.
    slot->SetLocalPosition({at.x, at.y - h * 0.04f, 0});
    if (eng::SceneObject* m = k < static_cast<int>(noteMarks.size()) ? noteMarks[k].get() : nullptr) {
      m->SetLocalPosition(at);
      m->sprite()->size = {w * 0.94f, h * 0.94f};
    }
  }
}

// Numbers without a slot are ignored. An existing note is not looked for, so callers add a number
// once.
void PuzzleBoardCell::AddNote(int number, ObjectPool& pool) {
  if (number < 1 || number > static_cast<int>(noteTextObjs.size())) return;
  eng::SceneObject* slot = noteTextObjs[number - 1].get();
  if (!slot) return;
  eng::SceneObject* note = pool.GetObject(slot);
  if (!note) return;
  note->SetLocalPosition({0, 0, 0});
  note->text()->text = std::to_string(number);
  // Set on each use, since a pooled text may still have the dimmed colour of its last cell.
  note->text()->color = NoteColor();
  // Notes fill most of their slot: at 540 x 960 a 9 x 9 note is about 15 pixels tall.
  const float slotH = (side_ * 0.88f) / boxRows_, slotW = (side_ * 0.88f) / boxCols_;
  // The 0.88 above is the side less the two 6% margins of SetupNotesContainer, so they change
  // together. In a box of 2 rows and 3 columns with side 0.75, a slot is 0.33 high and 0.22 wide;
  // the width limits the text to 0.253 * 0.98, about 0.248.
  note->text()->size = std::min(slotH, slotW * 1.15f) * 0.98f;
}

void PuzzleBoardCell::RemoveNote(int number) {
  if (number < 1 || number > static_cast<int>(noteTextObjs.size())) return;
  if (eng::SceneObject* slot = noteTextObjs[number - 1].get()) {
    const std::vector<eng::SceneObject*> notes = slot->Children();  // returning re-parents them
    for (eng::SceneObject* n : notes) ObjectPool::ReturnObjectToPool(n);
  }
}

// Unlike RemoveNote, this also hides the marks and forgets the highlighted and dimmed notes, which
// otherwise wait for the next MarkNotes.
void PuzzleBoardCell::RemoveAllNotes() {
  for (int k = 1; k <= static_cast<int>(noteTextObjs.size()); ++k) RemoveNote(k);
  for (const eng::ObjRef& m : noteMarks) Show(m, false);
  highlightedNote_ = -1;
  dimmedNotes_.clear();
}

void PuzzleBoardCell::SetConflict(bool on) {
  conflict_ = on;
  Show(conflictMark, on);
  if (on) Tint(conflictMark, ui::ThemeColor(conflictColor));
}

// The number and notes change colour with the fill, but are repainted only when the flag really
// changes.
void PuzzleBoardCell::SetProof(bool on) {
  const bool repaint = proof_ != on;
  proof_ = on;
  Show(proofMark, on);
  if (on) Tint(proofMark, ui::ThemeColor(proofColor));
  if (repaint) PaintForeground();
}

// Strength becomes opacity, at most 0.75 at the crest: 0.4 gives 0.3. Zero or less hides the mark.
void PuzzleBoardCell::SetWave(float strength) {
  wave_ = strength;
  Show(waveMark, strength > 0);
  if (strength <= 0) return;
  const eng::Color c = ui::ThemeColor("accent");
  Tint(waveMark, eng::Color(c.r, c.g, c.b, 0.75f * strength));
}

// Works out everything afresh from the notes present, so earlier highlights and dimming vanish
// without a separate reset. Numbers start at 1, so a highlight of -1 matches none.
void PuzzleBoardCell::MarkNotes(int highlight, const std::vector<bool>& ruledOut) {
  highlightedNote_ = -1;
  dimmedNotes_.clear();
  const eng::Color noteColor = NoteColor();
  const eng::Color markColor = ui::ThemeColor(highlightedColor);
  const eng::Color onMark = ui::ThemeColor(textOnHighlightColor);
  for (int k = 0; k < static_cast<int>(noteTextObjs.size()); ++k) {
    eng::SceneObject* slot = noteTextObjs[k].get();
    const int number = k + 1;
    bool shown = false;
    // The list may be shorter than the slots; numbers past its end count as not ruled out.
    const bool dim = number <= static_cast<int>(ruledOut.size()) && ruledOut[number - 1];
    if (slot && slot->ActiveSelf())
      for (eng::SceneObject* note : slot->Children()) {
        if (!note->ActiveSelf() || !note->text()) continue;
        shown = true;
        // A ruled-out note stays readable but steps back.
        const eng::Color c = number == highlight ? onMark : noteColor;
        note->text()->color = dim ? eng::Color(c.r, c.g, c.b, c.a * 0.35f) : c;
      }
    // The mark needs a note to sit behind: highlighting 5 does nothing in a cell without a note 5.
    const bool mark = shown && number == highlight;
    if (k < static_cast<int>(noteMarks.size())) {
      Show(noteMarks[k], mark);
      if (mark) Tint(noteMarks[k], markColor);
    }
    if (mark) highlightedNote_ = number;
    if (shown && dim) dimmedNotes_.push_back(number);
  }
}

// Reads the slots themselves instead of a separate record, in ascending order; notes in slots
// hidden for a smaller box are left out.
std::vector<int> PuzzleBoardCell::ShownNotes() const {
  std::vector<int> out;
  for (int k = 0; k < static_cast<int>(noteTextObjs.size()); ++k)
    if (eng::SceneObject* slot = noteTextObjs[k].get(); slot && slot->ActiveSelf())
      for (eng::SceneObject* ch : slot->Children())
        if (ch->ActiveSelf()) out.push_back(k + 1);
  return out;
}

}  // namespace quorvel::Sudoku
