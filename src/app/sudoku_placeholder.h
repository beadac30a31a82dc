#pragma once
// The start-up title scene and the stand-ins for scenes whose modules are not built yet.
namespace app_scenes {
void BuildStartup();            // title, pulsing "Loading", then "Menu" after 2 s
void BuildMenuPlaceholder();
void BuildGamePlaceholder();
void BuildSudokuPlaceholder();
}  // namespace app_scenes
