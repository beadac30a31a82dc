#pragma once
// Start-up of the program once the engine runs. main() and every test that launches the whole
// program call these, so they wire the game the same way.
#include <optional>

#include "rules/mode_table.h"

namespace app {

// The services every game reaches (platform/services.h), the scene list, the services'
// automation fields and commands, the block game's reward grants, the desktop clipboard for
// shares and the leaderboard's hooks. Call after the engine has started and before the first scene
// loads; calling it again changes nothing.
void Boot();

// The first scene: the start-up scene, or with a mode the block game straight in that mode,
// as the menu would start it.
void LoadFirstScene(std::optional<rules::Mode> mode = std::nullopt);

}  // namespace app
