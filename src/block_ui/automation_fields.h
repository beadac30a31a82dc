#pragma once
// The screens' fields of the automation `dump`: hud, panels, gameOver, menu and prefs.
namespace block_ui {
// Registers the fields once per process (later calls do nothing).
void RegisterBlockUiAutomation();
}  // namespace block_ui
