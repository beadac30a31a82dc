#pragma once
// The block game's panels on the back key's stack (platform/back_key.h): a panel has the key
// while it is open, known by its popup id (Data::POPUP_*), and answers a press with `close`;
// the front-most answers first. Data::IdPopup() is the front-most panel's id.
#include <functional>

namespace block {

// Puts panel `id` in front (taking it from where it was when it was open already).
void OpenPanel(int id, std::function<void()> close);
void ClosePanel(int id);  // nothing when it is not open
// Every panel: a game that starts or replays has none open.
void ClosePanels();

}  // namespace block
