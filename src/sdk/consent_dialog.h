#pragma once
// The wrapper's own consent dialog: one question, two answers. The answer arrives on a
// later frame than the tap.
#include <functional>

namespace sdk::demo {

void OpenConsentDialog(std::function<void(bool personalised)> onAnswer);
bool ConsentDialogOpen();

}  // namespace sdk::demo
