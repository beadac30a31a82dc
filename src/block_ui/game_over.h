#pragma once
// The game-over panel: the mode's title, the final score counted up with a ticking sound, the
// best score, the double-score button (a rewarded advert, once per opening), replay, home and
// rate. Opening it is an interstitial occasion and advances the store-review counter.
#include <string>

#include "block_ui/score_ticker.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "rules/mode_table.h"
#include "widgets/text_fit.h"

namespace block_ui {

class GameOver : public eng::Component {
 public:
  static inline GameOver* instance = nullptr;
  static inline const std::string KEY_REVIEW_COUNT = "inAppReveiwCurrentCount";
  static constexpr float COUNT_SECONDS = 2.0f;
  static constexpr float HIGH_SCORE_DELAY = 2.5f;

  eng::ObjRef txtScore, x2TextScore, txtHighScore;
  widgets::TextRoom scoreRoom, bestRoom, x2Room;  // a long number is drawn smaller to keep its place
  eng::ObjRef frame;
  eng::ObjRef backdrop;  // dims the play field behind the panel
  eng::ObjRef title, icon;
  eng::ObjRef x2Button;
  int inAppReveiwCurrentCount = 0;
  int showReveiwAtCount = 3;

  int Score() const { return score_; }
  int Best() const { return bestScore_; }
  void SetScoreShown(int value);  // the `Score` property
  void SetBestShown(int value);   // the `Best` property

  // What the panel shows for a mode: its title picture with that picture's width per unit of
  // height (the title keeps its natural proportions), and its mode tile.
  struct ModeArt {
    std::string title;
    float titleAspect;
    std::string icon;
  };
  static ModeArt ArtFor(rules::Mode mode);

  void OnCreate() override;
  void OnDestroyed() override;

  void SetActive(bool isActive, bool isHigh);
  void SetScore(int score);
  void SetBest(int bestScore);
  void ResetScore();
  void ReSetButton();
  void HomeButton();
  void On2XClick();
  void RateButton();
  void RankButton() {}

  bool IsOpen() const;
  bool X2Visible() const;
  void ShowX2Button(bool shown);

 private:
  void ShowModeTitle();
  int score_ = 0;
  int bestScore_ = 0;
  // Replay or home has been chosen on this opening: a second tap while the panel pulses
  // closed would start a second game over the first (a tray of six).
  bool choiceTaken_ = false;
  eng::tw::Tween scoreCount_, bestCount_, highScoreCall_;
  block_ui::ScoreTicker ticker_;
};

}  // namespace block_ui
