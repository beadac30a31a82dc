#pragma once
// One configured currency of the Sudoku mode ("hints"): what a player starts with and what
// the popup says and gives when it runs out.
#include <string>

namespace quorvel {

struct CurrencyInfo {
  std::string id;
  int startingAmount = 0;
  bool showNotEnoughPopup = false;
  std::string popupTitleText;
  std::string popupMessageText;
  bool firstButtonFlag = false;  // travel with the popup's data; the popup does not use them
  bool secondButtonFlag = false;
  std::string rewardButtonText;
  int rewardAmount = 0;  // what one rewarded advert gives
};

}  // namespace quorvel
