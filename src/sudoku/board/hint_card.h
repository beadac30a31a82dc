#pragma once
// The card that says why the last hint's digit goes where it goes. It lies between the mistake
// and time line and the board: while it shows, the board steps down and shrinks just enough to
// make room for it (its lower edge stays), so the card covers no text, cell or control; when
// it goes, the board comes back. The reason's second part wraps onto a third line when it is
// long, and the card grows with it. Main thread only.
#include <string>

#include "platform/scene.h"

namespace quorvel::Sudoku {

class HintCard : public eng::Animation {
 public:
  // Set by the game screen's builder.
  eng::ObjRef card;                       // the panel (its picture and collider are sized here)
  eng::ObjRef headline, detail, detail2;  // its lines: headline bold, the rest plain
  eng::ObjRef board;                      // the board's root, moved and scaled
  float top = 0;                          // the card's upper edge (under the mistake and time line)
  float boardY = 0, boardHeight = 0;      // the board's centre and framed height at full size
  float width = 0;                        // the card's width
  float textWidth = 0;                    // room for a line beside the bulb

  void Show(const std::string& headlineText, const std::string& detailText);
  void Hide();
  bool Shown() const { return shown_; }
  // The board's scale once it has settled (1 with no card).
  float TargetScale() const { return target_; }

  double Advance() override;

 private:
  void Apply(float scale);
  bool shown_ = false;
  float target_ = 1, scale_ = 1, from_ = 1, time_ = 0;
};

}  // namespace quorvel::Sudoku
