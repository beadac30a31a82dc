#include "block/panel_keys.h"

#include <array>
#include <utility>

#include "platform/back_key.h"

namespace block {
namespace {

// One owner per popup id: a panel is closed by its id from wherever it is asked (the
// controller opens the game-over panel's key, the panel closes it).
constexpr int kPanelIds = 16;
const void* Owner(int id) {
  static std::array<char, kPanelIds> owners{};
  return &owners[static_cast<size_t>(id) % kPanelIds];
}

}  // namespace

void OpenPanel(int id, std::function<void()> close) {
  eng::back_key::Open(Owner(id), id, [close = std::move(close)] {
    close();
    return eng::back_key::Answer::Closes;
  });
}

void ClosePanel(int id) { eng::back_key::Close(Owner(id)); }

void ClosePanels() { eng::back_key::ClosePanels(); }

}  // namespace block
