#pragma once
// The screens play the block game's named effects through here.
#include <string>

namespace block_ui {
void PlaySound(const std::string& name, float volume);
}
