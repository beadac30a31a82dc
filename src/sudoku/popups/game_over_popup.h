#pragma once
// Shown on the fifth mistake. Its continue button plays a rewarded advert of type "task";
// when the reward comes the popup closes as cancelled and the player goes back to the main
// screen, where the kept puzzle can be continued. Its other button deals a new puzzle of the
// same group (closing not cancelled) after an interstitial occasion.
#include "framework/popup.h"

namespace quorvel::Sudoku {

class GameOverPopup : public Popup {
 public:
  eng::ObjRef ContinueButton;
  eng::ObjRef button;
  eng::ObjRef difficultyText;
  bool taskrewarded = false;  // a "task" advert was asked for from this popup

  void TaskOnClick();
  void RestartInterAds();
  void CompleteMethod(bool completed);
  void OnFirstFrame() override;

 protected:
  void OnShowing(const PopupData& inData) override;
};

GameOverPopup* BuildGameOverPopup(eng::SceneObject* parent);

}  // namespace quorvel::Sudoku
