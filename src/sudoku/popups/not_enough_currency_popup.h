#pragma once
// Shown when a currency runs out (no hints left): title, message and a button that plays a
// rewarded advert of type "hint"; the reward gives the configured amount of the currency.
// Input data: [currency id, title, message, flag, flag, reward-button text, reward amount].
#include <string>

#include "framework/popup.h"

namespace quorvel {

class NotEnoughCurrencyPopup : public Popup {
 public:
  static NotEnoughCurrencyPopup* instance;  // the one popup, reachable from the ad grant

  eng::ObjRef titleText, messageText, rewardButton, rewardButtonText;
  std::string currencyId;
  int rewardAmount = 0;

  void OnRewardAdButtonClick();
  void CompleteMethod(bool completed);
  void OnRewardAdGranted(const std::string& rewardId, int amount);
  void OnRewardAdLoaded() { ShowRewardButton(true); }
  void OnRewardAdClosed() { ShowRewardButton(true); }

  void OnCreate() override;
  void OnDestroyed() override;

 protected:
  void OnShowing(const PopupData& inData) override;

 private:
  void ShowRewardButton(bool on);
};

NotEnoughCurrencyPopup* BuildNotEnoughCurrencyPopup(eng::SceneObject* parent);

}  // namespace quorvel
