#pragma once
// The player's currencies in the Sudoku mode (one: "hints"), kept in the save file's
// "currency_manager" section. Hints are spent by the board's hint button and earned by
// completing puzzles and by watching a rewarded advert from the popup shown when they run out.
//
// A scene singleton: created with the Sudoku scene, after the save manager. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "framework/event.h"
#include "framework/saveable.h"
#include "framework/singleton_component.h"
#include "sudoku/currency/currency_info.h"

namespace quorvel {

class CurrencyManager : public SingletonComponent<CurrencyManager>, public ISaveable {
 public:
  // Configured.
  std::string notEnoughPopupId;
  std::vector<CurrencyInfo> currencyInfos;

  Event<const std::string& /*currencyId*/> OnCurrencyChanged;

  int GetAmount(const std::string& currencyId);
  // Subtracts when enough is held; otherwise may open the not-enough popup. Nothing changes
  // on failure.
  bool TrySpend(const std::string& currencyId, int amount);
  void Give(const std::string& currencyId, int amount);
  void Give(const std::string& data);  // "id;amount"
  void ChangeCurrency(const std::string& currencyId, int amount);
  void SetStartingValues();
  const CurrencyInfo* GetCurrencyInfo(const std::string& currencyId) const;
  bool CheckCurrencyExists(const std::string& currencyId);
  const std::map<std::string, int>& Amounts() const { return currencyAmounts_; }

  std::string SaveId() const override { return "currency_manager"; }
  eng::Json Save() override;

  // Takes the configuration first (the scene sets it before the component is created).
  explicit CurrencyManager(std::vector<CurrencyInfo> infos = {}, std::string popupId = {})
      : notEnoughPopupId(std::move(popupId)), currencyInfos(std::move(infos)) {}
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  // Reads the saved amounts; false when the section is damaged (the file is then kept aside).
  bool LoadAmounts(const eng::Json& section);

  std::map<std::string, int> currencyAmounts_;
};

}  // namespace quorvel
