/*
 * Fills one leaderboard row and lays it out from right to left: score, then the verified mark,
 * then whatever width remains for the name. The full name is kept and fitted afresh whenever the
 * score, name or verified state changes, so those setters can run in any order. Missing labels are
 * skipped.
 */
#include "leaderboard/hi_score.h"

#include <algorithm>

#include "platform/ui.h"

namespace leaderboard {

namespace {

// A room without a size means no fitting. Otherwise fitting starts from room.size, not the label's
// current size, so repeated calls don't keep shrinking the text.
void Write(eng::SceneObject* label, const std::string& text, HiScore::TextRoom room = {}) {
  if (!label || !label->text()) return;
  eng::Text& t = *label->text();
  if (room.size <= 0) {
    t.text = text;
    return;
  }
  const widgets::FittedText fit = widgets::FitText(text, room, t.bold);
  t.text = fit.text;
  t.size = fit.size;
}

}  // namespace

void HiScore::setScore(int score) {
  score_ = score;
  Write(txtScore, std::to_string(score));
  FitName();  // the name's room ends where the score begins
}

void HiScore::setStt(int stt) {
  if (!txtStt) return;
  stt_ = stt;
  Write(txtStt, "#" + std::to_string(stt), sttRoom);
}

void HiScore::SetName(const std::string& name) {
  name_ = name;
  FitName();
}

void HiScore::FitName() {
  if (!txtName || !txtName->text()) return;
  TextRoom room = nameRoom;
  if (txtScore && txtScore->text()) {
    const eng::Text& s = *txtScore->text();
    // The score's x is its right edge. With x 3.0, width 0.8 and a 0.3 mark, the mark's centre is
    // 1.97 and the name must end by 1.82 − 0.22 = 1.6.
    float right = txtScore->LocalPosition().x - eng::TextWidth(s.text, s.size, s.bold);
    if (mark && verified_ && mark->sprite()) {
      // The mark sits a small gap before the score, at the score's height.
      const float size = mark->sprite()->size.x;
      const eng::Vec3 at = mark->LocalPosition();
      mark->SetLocalPosition({right - kMarkGap - size * 0.5f, txtScore->LocalPosition().y, at.z});
      right -= kMarkGap + size;
    }
    // The floor keeps the width positive when a long score leaves no space.
    if (room.size > 0) room.width = std::max(0.1f, right - kColumnGap - txtName->LocalPosition().x);
  }
  Write(txtName, name_, room);
}

void HiScore::SetVerified(bool on) {
  verified_ = on;
  if (mark) mark->SetActive(on);
  FitName();
}

std::string HiScore::ShownName() const { return txtName && txtName->text() ? txtName->text()->text : std::string(); }

void HiScore::SetHighlighted(bool on) {
  highlighted_ = on;
  if (highlight) highlight->SetActive(on);
  if (txtScore && txtScore->text()) txtScore->text()->color = on ? ownScoreColour : scoreColour;
}

void SetRowName(HiScore* row, const std::string& name) {
  if (row) row->SetName(name);
}

}  // namespace leaderboard
