/*
 * Offers a rewarded advert when a currency has run out. OnShowing fills the texts and stores the
 * currency id and the reward amount; the button starts the advert and hides the popup. The grant
 * arrives later through OnRewardAdGranted, and CompleteMethod pays out from the two stored values,
 * so they must still be those of the showing that led to the advert.
 */
#include "sudoku/popups/not_enough_currency_popup.h"

#include "platform/services.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/popups/popup_data.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel {

NotEnoughCurrencyPopup* NotEnoughCurrencyPopup::instance = nullptr;

void NotEnoughCurrencyPopup::OnCreate() {
  // The first popup created keeps the slot; a later one doesn't replace it.
  if (!instance) instance = this;
}

void NotEnoughCurrencyPopup::OnDestroyed() {
  // Only the holder clears the slot, so destroying another popup leaves the pointer to the
  // registered one intact.
  if (instance == this) instance = nullptr;
}

void NotEnoughCurrencyPopup::OnShowing(const PopupData& in) {
  using Sudoku::DataAt;
  // Items 3 and 4 of the input are not read. A missing or wrongly typed item gives an empty text,
  // or 0 for the amount.
  currencyId = DataAt<std::string>(in, 0);
  Sudoku::ui::SetText(titleText.get(), DataAt<std::string>(in, 1));
  Sudoku::ui::SetText(messageText.get(), DataAt<std::string>(in, 2));
  Sudoku::ui::SetText(rewardButtonText.get(), DataAt<std::string>(in, 5));
  rewardAmount = DataAt<int>(in, 6);
}

void NotEnoughCurrencyPopup::OnRewardAdButtonClick() {
  eng::service::Ads().ShowRewarded("hint");
  Hide(false);
}

void NotEnoughCurrencyPopup::CompleteMethod(bool completed) {
  if (completed && CurrencyManager::Exists()) CurrencyManager::Instance()->Give(currencyId, rewardAmount);
}

// The grant's own id and amount are ignored: what is given is the amount from the popup's input
// data.
void NotEnoughCurrencyPopup::OnRewardAdGranted(const std::string&, int) { CompleteMethod(true); }

void NotEnoughCurrencyPopup::ShowRewardButton(bool on) {
  if (eng::SceneObject* b = rewardButton.get()) b->SetActive(on);
}

NotEnoughCurrencyPopup* BuildNotEnoughCurrencyPopup(eng::SceneObject* parent) {
  using namespace Sudoku;
  const SudokuConfig* cfg = GameManager::Exists() ? &GameManager::Instance()->Config() : nullptr;
  auto text = [cfg](const char* key) { return cfg ? cfg->Text(key) : std::string(key); };
  ui::PopupFrame f = ui::MakePopupFrame(parent, "NotEnoughCurrencyPopup", "panel_short");
  auto* p = f.root->AddComponent<NotEnoughCurrencyPopup>();
  p->animContainer = f.panel;
  eng::SceneObject* panel = f.panel;
  ui::Picture(panel, "Icon", "icon_bulb", {0.9f, 0.9f}, {0, 1.75f, -0.1f}, "panel_icon");
  p->titleText = ui::Label(panel, "Title", "", 0.46f, {0, 0.95f, -0.1f}, "panel_text");
  p->messageText = ui::Label(panel, "Message", "", 0.28f, {0, 0.3f, -0.1f}, "panel_label", eng::Align::Center, false);
  ui::ButtonLook watch = ui::ThemedLook();
  watch.label = "WATCH VIDEO";
  // The video mark at the left end, the words in the room beside it.
  watch.labelSize = 0.33f;
  watch.labelOffset = {0.28f, 0.03f};
  watch.icon = "icon_video";
  watch.iconSize = {0.46f, 0.46f};
  watch.iconOffset = {-1.72f, 0.03f};
  // Named for what it says in the shipped configuration, so `click WATCH VIDEO` finds it.
  p->rewardButton = ui::Button(panel, "WATCH VIDEO", watch, {0, -0.65f, -0.1f}, [p] { p->OnRewardAdButtonClick(); });
  // OnShowing overwrites this label with input item 5, while the button object keeps the name it
  // was built with.
  p->rewardButtonText = p->rewardButton->FindChild("Label");
  ui::ButtonLook close = ui::ThemedLook();
  close.label = text("popup.close");
  close.faceTheme = "tool_button";
  close.labelTheme = "tool_text";
  close.size = {3.4f, 0.95f};
  ui::Button(panel, text("popup.close"), close, {0, -2.0f, -0.1f}, [p] { p->Hide(true); });
  return p;
}

}  // namespace quorvel
