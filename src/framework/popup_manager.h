#pragma once
// The popups of the Sudoku mode by id: shows them, keeps the open ones (most recent last) and
// closes the top one for the back key. Configured in the scene with popupInfos; each popup is
// initialised (hidden) when the manager starts, and popups added later with AddPopup at once.
#include <string>
#include <vector>

#include "framework/popup.h"
#include "framework/singleton_component.h"

namespace quorvel {

class PopupManager : public SingletonComponent<PopupManager> {
 public:
  struct PopupInfo {
    std::string popupId;
    // A popup object of the same scene (not a child): popups and their manager are built
    // together and end together with the scene; RemovePopup takes one out earlier.
    Popup* popup = nullptr;
  };
  std::vector<PopupInfo> popupInfos;

  void Show(const std::string& id, const PopupData& inData, PopupClosed closed);
  void Show(const std::string& id, const PopupData& inData) { Show(id, inData, nullptr); }
  // For buttons: also an interstitial occasion for "new_game" (and the "new_game" count) and
  // for "settings".
  void Show(const std::string& id);
  // Closes the most recent open popup the back key's way (Popup::Cancel: as cancelled, unless
  // the popup only goes on) and shows the banner; false when none.
  bool CloseActivePopup();
  Popup* GetPopupById(const std::string& id) const;
  // The id a popup was configured with ("" when unknown).
  std::string IdOf(const Popup* popup) const;
  void OnPopupHiding(Popup* popup);

  const std::vector<Popup*>& ActivePopups() const { return activePopups_; }
  void AddPopup(const std::string& id, Popup* popup);
  void RemovePopup(Popup* popup);

  void OnFirstFrame() override { InitializePopups(); }
  void OnDestroyed() override;

 private:
  void InitializePopups();
  std::vector<Popup*> activePopups_;  // of popupInfos, open ones in order; cleared with them
  bool initialized_ = false;
};

}  // namespace quorvel
