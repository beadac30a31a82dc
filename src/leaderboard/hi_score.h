#pragma once
// One row of the leaderboard: rank (only the player's own row has a rank text), name, score,
// and a small mark before the score when the server proved it.
#include <string>

#include "platform/scene.h"
#include "widgets/text_fit.h"

namespace leaderboard {

class HiScore : public eng::Component {
 public:
  // Room of a text column (see widgets/text_fit.h): a text too wide is drawn smaller, down to
  // kMinShrink of the height, and beyond that it is cut and ends in an ellipsis, so it never
  // runs into the text beside it.
  using TextRoom = widgets::TextRoom;
  static constexpr float kMinShrink = widgets::kMinShrink;
  static constexpr float kColumnGap = 0.22f;  // between a name's end and its score's start
  static constexpr float kMarkGap = 0.08f;    // between the verified mark and its score

  // Text objects of the row, set by the panel builder (children of the row, so they live and
  // die with it). txtStt and highlight may be null.
  eng::SceneObject* txtStt = nullptr;
  eng::SceneObject* txtName = nullptr;
  eng::SceneObject* txtScore = nullptr;
  eng::SceneObject* highlight = nullptr;  // the bar that marks the player's own place
  eng::SceneObject* mark = nullptr;       // the verified mark (a square picture), or null
  eng::Color scoreColour = eng::Color::White(), ownScoreColour = eng::Color::White();
  // The rank's column is bounded by its width; the name's runs from its left edge to the
  // score's left edge (less kColumnGap), so the name's room follows the score's length.
  TextRoom sttRoom, nameRoom;

  void setScore(int score);
  void setStt(int stt);
  void SetName(const std::string& name);
  // Marks the row as the player's own place in the list (its bar and a gold score).
  void SetHighlighted(bool on);
  // Shows the verified mark just before the score; the name's room then ends before the mark.
  void SetVerified(bool on);

  // What the row holds (automation): the full name, and the text drawn for it.
  std::string Name() const { return name_; }
  std::string ShownName() const;
  int Score() const { return score_; }
  int Stt() const { return stt_; }
  bool Highlighted() const { return highlighted_; }
  bool Verified() const { return verified_; }

 private:
  void FitName();
  std::string name_;
  int score_ = 0;
  int stt_ = 0;
  bool highlighted_ = false;
  bool verified_ = false;
};

// Writes a name into a row, as it is (only its size, or an ellipsis, follows its width).
void SetRowName(HiScore* row, const std::string& name);

}  // namespace leaderboard
