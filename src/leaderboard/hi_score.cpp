#include "leaderboard/hi_score.h"

#include <algorithm>

#include "platform/ui.h"

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026

// Drops the last UTF-8 character.
void PopCharacter(std::string& s) {
  while (!s.empty()) {
    const bool lead = (static_cast<unsigned char>(s.back()) & 0xC0) != 0x80;
    s.pop_back();
    if (lead) break;
  }
}

void Write(eng::SceneObject* label, const std::string& text, HiScore::TextRoom room = {}) {
  if (!label || !label->text()) return;
  eng::Text& t = *label->text();
  if (room.size <= 0) {
    t.text = text;
    return;
  }
  const FittedText fit = FitText(text, room, t.bold);
  t.text = fit.text;
  t.size = fit.size;
}

}  // namespace

FittedText FitText(const std::string& text, HiScore::TextRoom room, bool bold) {
  if (room.width <= 0) return {text, room.size};
  const float full = eng::TextWidth(text, room.size, bold);
  if (full <= room.width) return {text, room.size};
  const float shrunk = room.size * room.width / full;
  const float least = room.size * HiScore::kMinShrink;
  if (shrunk >= least) return {text, shrunk};
  std::string cut = text;
  while (!cut.empty()) {
    PopCharacter(cut);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();  // no gap before the ellipsis
    if (eng::TextWidth(cut + kEllipsis, least, bold) <= room.width) return {cut + kEllipsis, least};
  }
  return {kEllipsis, least};
}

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
  if (room.size > 0 && txtScore && txtScore->text()) {
    const eng::Text& s = *txtScore->text();
    const float scoreLeft = txtScore->LocalPosition().x - eng::TextWidth(s.text, s.size, s.bold);
    room.width = std::max(0.1f, scoreLeft - kColumnGap - txtName->LocalPosition().x);
  }
  Write(txtName, name_, room);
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
