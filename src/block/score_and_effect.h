#pragma once
// The score label and the praise caption of a clear: the label of the placed piece's colour
// shows the points where the piece cleared its lines; two or more lines (and, one time in
// two, a single line) also show a praise caption above it.
#include <array>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace block {

class ScoreAndEffect : public eng::Component {
 public:
  static inline ScoreAndEffect* instance = nullptr;

  std::array<eng::SceneObject*, 6> scores{};  // label objects by jewel colour
  std::array<eng::Text*, 6> txtScores{};      // their texts
  std::vector<std::string> effects;           // captions: entry n - 2 for n lines
  eng::ObjRef effect;                         // the caption object
  eng::Sprite* sprEffect = nullptr;           // its sprite: use only while `effect` lives
  float captionHeight = 0.8f;                 // drawn height of every caption

  void OnCreate() override;
  void OnDestroyed() override;
  void SetActive(int row, int typeBlockID, eng::Vec3 po, int score);

 private:
  void ShowCaption(int entry, eng::Vec3 at);
  static void HideLater(eng::SceneObject* obj, float delay, eng::SceneObject* owner);
};

}  // namespace block
