/*
 * Keeps one whole-number amount per currency id, loaded from the save section or set to the
 * configured starting amounts. An id counts as existing only when it is both configured and
 * present in the amounts map, and the spending and giving paths check this first. They then meet
 * in one method that stores the new amount, tells listeners and asks for a save. The save manager
 * must exist before creation for any amount to be loaded.
 */
#include "sudoku/currency/currency_manager.h"

#include <any>
#include <charconv>
#include <limits>

#include "framework/popup_manager.h"
#include "framework/save_manager.h"
#include "platform/log.h"

namespace quorvel {
namespace {
// The early return matters: for text of whitespace alone, substr would be called with npos as its
// start and throw.
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// A saved value as the log shows it: its JSON text, cut short.
std::string Shown(const eng::Json& value) {
  constexpr size_t kShown = 40;
  std::string text = value.Dump();
  return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

// Amounts stay inside the 32-bit range whatever is added.
int Clamped(int64_t v) {
  // The sum arrives in 64 bits, so it cannot overflow before it is limited: 2147483647 plus 5
  // stays 2147483647.
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void CurrencyManager::OnCreate() {
  SingletonComponent<CurrencyManager>::OnCreate();
  currencyAmounts_.clear();
  SaveManager* sm = SaveManager::Instance();
  if (!sm) {
    SetStartingValues();
    return;
  }
  sm->Register(this);
  if (const eng::Json* section = sm->LoadSave(this)) {
    // By the time this returns false the amounts in memory are already filled with usable values;
    // only the damaged file needs keeping.
    if (!LoadAmounts(*section)) sm->KeepFileAside();
  } else {
    SetStartingValues();
  }
}

// One bad amount does not stop the others from loading; it only turns the result false.
bool CurrencyManager::LoadAmounts(const eng::Json& section) {
  const eng::Json* amounts = section.Get("amounts");
  if (!amounts) return true;  // no amounts at all: no currency has one
  bool whole = amounts->IsObject();
  if (!whole) {
    eng::log::Error(
        "[CurrencyManager] The saved amounts are not an object; every currency starts at its starting amount");
    SetStartingValues();
    return false;
  }
  // A configured currency missing from the saved amounts has no amount at all. One whose amount
  // is not a whole number from 0 (the only kind ever written) is damage: it starts afresh.
  for (const auto& [id, value] : amounts->AsObject()) {
    const CurrencyInfo* info = GetCurrencyInfo(id);
    // An id that is no longer configured is not damage. It is left out of the map, so the next
    // save drops it.
    if (!info) continue;
    // The range is checked before the cast, so 3000000000 is refused instead of being narrowed
    // into a different number.
    if (value.IsInt() && value.AsInt() >= 0 && value.AsInt() <= std::numeric_limits<int>::max()) {
      currencyAmounts_[id] = static_cast<int>(value.AsInt());
      continue;
    }
    eng::log::Error("[CurrencyManager] The saved amount of \"" + id + "\" is " + Shown(value) +
                    ", not a whole number from 0; it starts at " + std::to_string(info->startingAmount));
    currencyAmounts_[id] = info->startingAmount;
    whole = false;
  }
  return whole;
}

void CurrencyManager::OnDestroyed() {
  SaveManager::Unregister(this);
  SingletonComponent<CurrencyManager>::OnDestroyed();
}

// Writes the same "amounts" object that LoadAmounts reads. A currency without an entry in the map
// is not written, and so still has none after loading.
eng::Json CurrencyManager::Save() {
  eng::Json amounts = eng::Json::MakeObject();
  for (const auto& [id, amount] : currencyAmounts_) amounts.Set(id, amount);
  eng::Json out = eng::Json::MakeObject();
  out.Set("amounts", std::move(amounts));
  return out;
}

// The pointer leads into currencyInfos and holds only while that vector is unchanged. With
// duplicate ids the first one wins.
const CurrencyInfo* CurrencyManager::GetCurrencyInfo(const std::string& currencyId) const {
  for (const CurrencyInfo& info : currencyInfos)
    if (info.id == currencyId) return &info;
  return nullptr;
}

bool CurrencyManager::CheckCurrencyExists(const std::string& currencyId) {
  if (GetCurrencyInfo(currencyId) && currencyAmounts_.count(currencyId)) return true;
  eng::log::Warning("[CurrencyManager] TrySpend : The given currencyId \"" + currencyId + "\" does not exist");
  return false;
}

// The check comes before operator[], which would otherwise add a zero entry for an unknown id, and
// Save would write it.
int CurrencyManager::GetAmount(const std::string& currencyId) {
  return CheckCurrencyExists(currencyId) ? currencyAmounts_[currencyId] : 0;
}

bool CurrencyManager::TrySpend(const std::string& currencyId, int amount) {
  if (!CheckCurrencyExists(currencyId)) return false;
  // A negative amount is refused here because negating it would add to the balance. With 3 held,
  // spending 3 leaves 0 and succeeds, while asking for 4 changes nothing.
  if (amount >= 0 && currencyAmounts_[currencyId] >= amount) {
    ChangeCurrency(currencyId, -amount);
    return true;
  }
  // Cannot be null: CheckCurrencyExists has already found this id among the configured ones.
  const CurrencyInfo* info = GetCurrencyInfo(currencyId);
  if (info->showNotEnoughPopup && PopupManager::Exists())
    PopupManager::Instance()->Show(
        notEnoughPopupId, {std::any(info->id), std::any(info->popupTitleText), std::any(info->popupMessageText),
                           std::any(info->firstButtonFlag), std::any(info->secondButtonFlag),
                           std::any(info->rewardButtonText), std::any(info->rewardAmount)});
  return false;
}

void CurrencyManager::Give(const std::string& currencyId, int amount) {
  if (CheckCurrencyExists(currencyId)) ChangeCurrency(currencyId, amount);
}

// Splits "hints;3" into the id and 3, then hands both to the other overload, which checks that the
// id exists.
void CurrencyManager::Give(const std::string& data) {
  const std::string text = Trim(data);
  const size_t sep = text.find(';');
  if (sep == std::string::npos || text.find(';', sep + 1) != std::string::npos) {
    eng::log::Error("[CurrencyManager] Give(string data) : Data format incorrect: \"" + data +
                    "\", should be \"id;amount\"");
    return;
  }
  const std::string amountText = Trim(text.substr(sep + 1));
  int amount = 0;
  // from_chars stops at the first character that does not fit, so "3x" parses as 3 and only the
  // end check rejects it. An overflowing number is caught by the error code.
  const auto [end, ec] = std::from_chars(amountText.data(), amountText.data() + amountText.size(), amount);
  if (amountText.empty() || ec != std::errc() || end != amountText.data() + amountText.size()) {
    eng::log::Error("[CurrencyManager] Give(string data) : Amount must be an integer, given data: \"" + data + "\"");
    return;
  }
  Give(text.substr(0, sep), amount);
}

// Does not check the id: operator[] would start an unknown one from 0, so callers check first. The
// amount is stored before the event, so a listener that calls GetAmount sees the new value.
void CurrencyManager::ChangeCurrency(const std::string& currencyId, int amount) {
  currencyAmounts_[currencyId] = Clamped(static_cast<int64_t>(currencyAmounts_[currencyId]) + amount);
  OnCurrencyChanged.Invoke(currencyId);
  // A hint paid or earned is written at once: a kill must not hand it back or take it away.
  SaveManager::Changed(SaveManager::When::Now);
}

// Overwrites configured ids only and leaves other entries alone. It neither raises the event nor
// asks for a save.
void CurrencyManager::SetStartingValues() {
  for (const CurrencyInfo& info : currencyInfos) currencyAmounts_[info.id] = info.startingAmount;
}

}  // namespace quorvel
