#pragma once
// A label showing the amount of one currency, kept up to date as it changes. Zero may read as
// a configured text instead (for example "+" on the hint button: none left, get more).
#include <string>

#include "platform/scene.h"

namespace quorvel {

class CurrencyText : public eng::Component {
 public:
  std::string currencyId;
  bool displayZeroString = false;
  std::string zeroString;
  void OnFirstFrame() override;
  void Refresh();
};

}  // namespace quorvel
