/*
 * Reads the amount on the first frame and again whenever the currency manager reports this label's
 * id.
 */
#include "sudoku/currency/currency_text.h"

#include "sudoku/currency/currency_manager.h"

namespace quorvel {

void CurrencyText::OnFirstFrame() {
  Refresh();
  if (CurrencyManager::Exists())
    CurrencyManager::Instance()->OnCurrencyChanged.AddListener(&object(), [this](const std::string& id) {
      if (id == currencyId) Refresh();
    });
}

void CurrencyText::Refresh() {
  eng::Text* t = object().text();
  if (!t || !CurrencyManager::Exists()) return;
  const int amount = CurrencyManager::Instance()->GetAmount(currencyId);
  // GetAmount also gives 0 for an unknown currency, which then shows the zero text when that is
  // enabled.
  t->text = amount == 0 && displayZeroString ? zeroString : std::to_string(amount);
}

}  // namespace quorvel
