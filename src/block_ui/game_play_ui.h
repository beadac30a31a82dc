#pragma once
// The in-game heads-up display: the running score and the mode's best, each counted to its new
// value in 2 s, and the entry point of the settings button, which pauses the game.
#include "platform/scene.h"
#include "platform/tween.h"
#include "widgets/text_fit.h"

namespace block_ui {

class GamePlayUI : public eng::Component {
 public:
  static inline GamePlayUI* instance = nullptr;
  static constexpr float COUNT_SECONDS = 2.0f;

  eng::ObjRef txtScore;
  eng::ObjRef txtBest;
  // Where each number may reach (its full size and width): a long one is drawn smaller, so the
  // score stays clear of the best's plate and the pause button, and the best on its plate.
  widgets::TextRoom scoreRoom;
  widgets::TextRoom bestRoom;

  int Score() const { return score_; }
  int Best() const { return bestScore_; }
  void SetScoreShown(int value);  // the `Score` property: stores and writes the value
  void SetBestShown(int value);   // the `Best` property

  void OnCreate() override;
  void OnDestroyed() override;

  void SetScore(int score);
  void SetBest(int bestScore);
  void ResetScore();
  void SettingClick();

 private:
  int score_ = 0;
  int bestScore_ = 0;
  eng::tw::Tween scoreCount_;
  eng::tw::Tween bestCount_;
};

}  // namespace block_ui
