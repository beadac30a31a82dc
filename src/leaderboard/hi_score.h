#pragma once
// One row of the leaderboard: rank (only the player's own row has a rank text), name, score.
#include <string>

#include "platform/scene.h"

class HiScore : public eng::Component {
 public:
  // Text objects of the row, set by the panel builder (children of the row, so they live and
  // die with it). txtStt may be null.
  eng::SceneObject* txtStt = nullptr;
  eng::SceneObject* txtName = nullptr;
  eng::SceneObject* txtScore = nullptr;

  void setScore(int score);
  void setStt(int stt);

  // What the row shows (automation).
  std::string Name() const;
  int Score() const { return score_; }
  int Stt() const { return stt_; }

 private:
  int score_ = 0;
  int stt_ = 0;
};

// Writes a name into a row.
void SetRowName(HiScore* row, const std::string& name);
