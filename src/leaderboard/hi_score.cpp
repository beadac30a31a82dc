#include "leaderboard/hi_score.h"

namespace {
void Write(eng::SceneObject* label, const std::string& text) {
  if (label && label->text()) label->text()->text = text;
}
}  // namespace

void HiScore::setScore(int score) {
  score_ = score;
  Write(txtScore, std::to_string(score));
}

void HiScore::setStt(int stt) {
  if (!txtStt) return;
  stt_ = stt;
  Write(txtStt, "#" + std::to_string(stt));
}

std::string HiScore::Name() const { return txtName && txtName->text() ? txtName->text()->text : std::string(); }

void SetRowName(HiScore* row, const std::string& name) {
  if (row) Write(row->txtName, name);
}
