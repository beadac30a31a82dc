#pragma once
// One row of the leaderboard: rank (only the player's own row has a rank text), name, score.
#include <string>

#include "platform/scene.h"

class HiScore : public eng::Component {
 public:
  // Room of a text column: its letter height and how many characters fit at that height. A
  // longer text is drawn smaller, so a long name never runs into the score beside it.
  struct TextRoom {
    float size = 0;
    int chars = 0;  // 0: no limit
  };

  // Text objects of the row, set by the panel builder (children of the row, so they live and
  // die with it). txtStt may be null.
  eng::SceneObject* txtStt = nullptr;
  eng::SceneObject* txtName = nullptr;
  eng::SceneObject* txtScore = nullptr;
  TextRoom sttRoom, nameRoom;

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

// Writes a name into a row, as it is (only its size follows its length).
void SetRowName(HiScore* row, const std::string& name);
