/*
 * Sets up and clears a headless game for tests of the block screens. SetUp empties the shared hook
 * tables and puts recorders in them that append to `log`, then registers the scenes; StartGame
 * creates the engine, and only then can a scene be loaded or a sound query read `game`. PlayMode
 * loads "Game" and runs frames until the board is ready. TearDown resets the same tables, because
 * they outlive the fixture the recorders point into.
 */
#include "block_ui/screens_fixture.h"

#include <stdlib.h>

#include <filesystem>

#include "app/game_scene.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "block/panel_keys.h"
#include "block_ui/game_screens.h"
#include "block_ui/menu_scene.h"
#include "block_ui/ui_hooks.h"
#include "block_ui/ui_kit.h"
#include "effects/music_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/scenes.h"

namespace screens_test {

namespace {
void RegisterScenes() {
  eng::scenes::Register(1, "Menu", block_ui::BuildMenuScene);
  // The screens alone, on the layer the controller hit-tests.
  eng::scenes::Register(2, "Game", [] { block_ui::BuildGameScreens(nullptr, eng::layers::Block); });
  eng::scenes::Register(3, "Sudoku", [] { eng::CreateObject("SudokuStandIn"); });
}
}  // namespace

void ScreensTest::SetUp() {
  eng::log::SetQuiet(true);
  block::Hooks().Reset();
  block_ui::UiHooks& ui = block_ui::UiHooksInstance();
  ui.Reset();
  ServiceLog* l = &log;
  services.emplace();
  ui.leaderboardRequest = [l](int kind) { l->leaderboard.push_back(kind); };
  block::Hooks().clockPause = [l](bool paused) { l->clockPauses.push_back(paused); };
  block::Hooks().clockStart = [l](float seconds) { l->clockStarts.push_back(seconds); };

  block::Data::idTypeGame = rules::Mode::Classic;
  block::Data::Init();
  // These are statics shared by the whole test program, so a pause or game over left by an earlier
  // test would carry into this one.
  block::Data::isPauseGame = block::Data::isGameOver = block::Data::isPlayEffect = false;
  block::ClosePanels();
  block::Data::isSound = block::Data::isMusic = 1;
  RegisterScenes();
}

void ScreensTest::StartGame(const std::string& dataDir) {
  eng::headless::Options o;
  o.dataDir = dataDir;
  game = std::make_unique<eng::headless::HeadlessGame>(o);
}

const std::string& ScreensTest::KeptDataDir() {
  if (keptDir_.empty()) {
    // The folder is made on the first call only; later calls return the same path, so several
    // sessions can share it.
    keptTmp_.emplace("tessera-screens");
    keptDir_ = keptTmp_->str();
  }
  return keptDir_;
}

void ScreensTest::TearDown() {
  // The engine goes first, so the kept folder is not removed under a running session.
  game.reset();
  keptTmp_.reset();
  block_ui::UiHooksInstance().Reset();
  block::Hooks().Reset();
  services.reset();
}

void ScreensTest::SetTutorialDone() {
  eng::prefs::Typed().SetInt(block::Data::KEY_HELP, block::Data::HELP_DONE);
  eng::prefs::Typed().Flush();
}

// Call it before PlayMode, which loads "Game" by name; SetUp has put the screens alone under this
// id.
void ScreensTest::UseWholeGame() { eng::scenes::Register(2, "Game", game_scene::Build); }

void ScreensTest::PlayMode(rules::Mode mode) {
  block::Data::InitStatic();  // as the menu does before any mode starts
  block::Data::idTypeGame = mode;
  block::Data::Init();
  block::BlockHooks& h = block::Hooks();
  // SetUp's recorders are swapped for the defaults before the load. Left in place, they could
  // become `next` below and log each call twice. Calls made during the load itself are not
  // recorded.
  const block::BlockHooks defaults;
  h.clockPause = defaults.clockPause;
  h.clockStart = defaults.clockStart;
  game->LoadScene("Game");
  // The clock's calls are recorded and still reach whatever clock the scene has.
  ServiceLog* l = &log;
  h.clockPause = [l, next = h.clockPause](bool paused) {
    l->clockPauses.push_back(paused);
    next(paused);
  };
  h.clockStart = [l, next = h.clockStart](float seconds) {
    l->clockStarts.push_back(seconds);
    next(seconds);
  };
  for (int f = 0; f < 600 && !(block::Manager::instance && block::Manager::instance->Loaded()); ++f) game->Frame();
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(block::Manager::instance && block::Manager::instance->Loaded());
}

std::vector<double> ScreensTest::SoundTimes(const std::string& name) const {
  std::vector<double> times;
  for (const auto& s : game->Backend().Sounds()) {
    // "Sounds/score.wav" gives "score". Without a slash, npos + 1 wraps to 0 and the whole path is
    // kept.
    std::string stem = s.path.substr(s.path.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    if (stem == name) times.push_back(s.time);
  }
  return times;
}

int ScreensTest::MusicStarts(const std::string& name) const {
  int n = 0;
  for (const auto& s : game->Backend().MusicStarts()) {
    std::string stem = s.path.substr(s.path.find_last_of('/') + 1);
    n += stem.substr(0, stem.find('.')) == name;
  }
  return n;
}

bool ScreensTest::RevivePlaying() const {
  const effects::MusicManager* m = effects::MusicManager::instance;
  return m && m->IsPlaying(m->audioSourceSave);
}

int ScreensTest::SoundCount(const std::string& name) const { return static_cast<int>(SoundTimes(name).size()); }

bool ScreensTest::Shown(const std::string& objectName) const {
  // The search goes on past a hidden object, since a shown one may have the same name.
  for (eng::SceneObject* o : eng::AllObjects())
    if (o->name == objectName && block_ui::IsShown(o)) return true;
  return false;
}

}  // namespace screens_test
