#include "app/sudoku_scene.h"

#include "effects/music_manager.h"
#include "framework/popup_manager.h"
#include "framework/save_manager.h"
#include "framework/screen_manager.h"
#include "framework/sound_manager.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "sudoku/scene/sudoku_mode.h"

namespace app_scenes {
namespace {
using namespace eng;
using quorvel::SoundManager;

// The mode's sounds: the ids the board and the game manager ask for, the buttons' click and
// the calm music loop, each a clip of the sound generator.
const SoundManager::SoundInfo kSounds[] = {
    {"number-placed", "Sounds/number-placed", SoundManager::SoundType::SoundEffect, false, 0.9f},
    {"number-incorrect", "Sounds/number-incorrect", SoundManager::SoundType::SoundEffect, false, 0.9f},
    {"erased", "Sounds/erased", SoundManager::SoundType::SoundEffect, false, 0.8f},
    {"note", "Sounds/note", SoundManager::SoundType::SoundEffect, false, 0.7f},
    {"hint-placed", "Sounds/hint-placed", SoundManager::SoundType::SoundEffect, false, 0.9f},
    {"puzzle-complete", "Sounds/puzzle-complete", SoundManager::SoundType::SoundEffect, false, 1.0f},
    {"lose", "Sounds/lose", SoundManager::SoundType::SoundEffect, false, 1.0f},
    {"button", "Sounds/sudoku_button", SoundManager::SoundType::SoundEffect, false, 0.8f},
    {"music", "Sounds/music_sudoku", SoundManager::SoundType::Music, true, 0.45f},
};

struct Managers {
  quorvel::ScreenManager* screens;
  quorvel::PopupManager* popups;
  SceneObject* ui;
};

Managers BuildManagers() {
  // The block game's background music outlives its scenes; it rests while the Sudoku plays its
  // own loop, and the menu starts it again on the way back.
  if (effects::MusicManager* m = effects::MusicManager::instance) m->Pause(m->audioSourceBG);
  // The save manager comes first: every saveable finds it when created, and at the scene's
  // end it saves before the others are taken down.
  CreateObject("SaveManager")->AddComponent<quorvel::SaveManager>();
  auto* sound = CreateObject("SoundManager")->AddComponent<SoundManager>();
  sound->soundInfos.assign(std::begin(kSounds), std::end(kSounds));
  auto* popups = CreateObject("PopupManager")->AddComponent<quorvel::PopupManager>();
  SceneObject* ui = CreateObject("SudokuUI");
  auto* screens = CreateObject("ScreenManager")->AddComponent<quorvel::ScreenManager>();
  return {screens, popups, ui};
}
}  // namespace

void BuildSudokuScene() {
  const Managers m = BuildManagers();
  quorvel::Sudoku::BuildSudokuMode(m.ui, m.screens, m.popups);
}

}  // namespace app_scenes
