/*
 * Maps ids to popups and keeps a list of the open ones that also serves the back key. Show adds a
 * popup once the popup itself accepts; removal comes from the popup, whose OnHiding calls
 * OnPopupHiding. Both lists hold plain pointers, so a popup destroyed early must leave through
 * RemovePopup, which its OnDestroyed calls.
 */
#include "framework/popup_manager.h"

#include <algorithm>

#include "platform/back_key.h"
#include "platform/log.h"
#include "platform/services.h"

namespace quorvel {

void PopupManager::InitializePopups() {
  if (initialized_) return;
  initialized_ = true;
  activePopups_.clear();
  for (auto& info : popupInfos)
    if (info.popup && !info.popup->isInitialized) info.popup->Initialize();
}

void PopupManager::AddPopup(const std::string& id, Popup* popup) {
  if (!popup) return;
  popupInfos.push_back({id, popup});
  // Before initialisation the entry just waits in popupInfos for InitializePopups.
  if (initialized_ && !popup->isInitialized) popup->Initialize();
}

void PopupManager::RemovePopup(Popup* popup) {
  std::erase_if(popupInfos, [popup](const PopupInfo& info) { return info.popup == popup; });
  std::erase(activePopups_, popup);
  eng::back_key::Close(popup);
}

void PopupManager::OnDestroyed() {
  // The back-key handlers capture this manager, so they must go before it does.
  for (Popup* p : activePopups_) eng::back_key::Close(p);
  activePopups_.clear();
  SingletonComponent::OnDestroyed();
}

Popup* PopupManager::GetPopupById(const std::string& id) const {
  for (const auto& info : popupInfos)
    if (info.popupId == id) return info.popup;
  return nullptr;
}

std::string PopupManager::IdOf(const Popup* popup) const {
  for (const auto& info : popupInfos)
    if (info.popup == popup) return info.popupId;
  return {};
}

void PopupManager::Show(const std::string& id, const PopupData& inData, PopupClosed closed) {
  InitializePopups();  // a popup asked for before the manager's first frame
  Popup* popup = GetPopupById(id);
  if (!popup) {
    eng::log::Error("[PopupController] Popup with id " + id + " does not exist");
    return;
  }
  // False unless the popup was Hidden, so a second request does not list it twice.
  if (popup->Show(inData, std::move(closed))) {
    eng::service::Ads().HideBanner();
    activePopups_.push_back(popup);
    // An open popup has the back key before the screen under it: it closes the back key's way.
    eng::back_key::Open(popup, 0, [this] {
      return CloseActivePopup() ? eng::back_key::Answer::Closes : eng::back_key::Answer::GoesOn;
    });
  }
}

void PopupManager::Show(const std::string& id) {
  Show(id, {}, nullptr);
  if (id == "new_game") {
    eng::service::Ads().InterstitialOccasion();
    eng::service::Analytics().RegisterEventBet("new_game", 1);
  } else if (id == "settings") {
    eng::service::Ads().InterstitialOccasion();
  }
}

bool PopupManager::CloseActivePopup() {
  if (activePopups_.empty()) return false;
  // Cancel by default ends in OnPopupHiding, which takes the popup off the list, so nothing is
  // popped here.
  activePopups_.back()->Cancel();
  eng::service::Ads().ShowBanner();
  return true;
}

void PopupManager::OnPopupHiding(Popup* popup) {
  // Searches from the newest. For B in [A, B, C], next(it).base() is the forward iterator to B
  // itself, while it.base() would point at C.
  if (auto it = std::find(activePopups_.rbegin(), activePopups_.rend(), popup); it != activePopups_.rend())
    activePopups_.erase(std::next(it).base());
  eng::back_key::Close(popup);
}

}  // namespace quorvel
