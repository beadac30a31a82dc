#include "leaderboard/hi_score.h"

#include <algorithm>

namespace {

size_t Utf8Length(const std::string& s) {
  return static_cast<size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void Write(eng::SceneObject* label, const std::string& text, HiScore::TextRoom room = {}) {
  if (!label || !label->text()) return;
  eng::Text& t = *label->text();
  t.text = text;
  if (room.size <= 0) return;
  const size_t n = Utf8Length(text);
  const size_t fit = static_cast<size_t>(std::max(0, room.chars));
  t.size = fit > 0 && n > fit ? room.size * static_cast<float>(fit) / static_cast<float>(n) : room.size;
}

}  // namespace

void HiScore::setScore(int score) {
  score_ = score;
  Write(txtScore, std::to_string(score));
}

void HiScore::setStt(int stt) {
  if (!txtStt) return;
  stt_ = stt;
  Write(txtStt, "#" + std::to_string(stt), sttRoom);
}

std::string HiScore::Name() const { return txtName && txtName->text() ? txtName->text()->text : std::string(); }

void SetRowName(HiScore* row, const std::string& name) {
  if (row) Write(row->txtName, name, row->nameRoom);
}
