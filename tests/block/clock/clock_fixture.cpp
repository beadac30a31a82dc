/*
 * Starts the whole block game on the headless backend for the clock tests and reads back what the
 * clock shows and plays. SetUp installs the fake services and the scene, StartMode then builds an
 * engine and loads that scene, and the readers look at the live clock or the backend's sound log.
 * StartMode may run more than once in a test, each time replacing the engine.
 */
#include "block/clock/clock_fixture.h"

#include <stdlib.h>

#include <filesystem>

#include "backend/headless/headless_backend.h"
#include "block/block_scene.h"
#include "block/clock/time_count.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block/manager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "support/tip_key.h"

namespace clock_test {

namespace {
// "a/Countdown.x" gives "Countdown"; with no slash, npos + 1 wraps to 0 and the name is kept from
// its start.
std::string Stem(const std::string& path) {
  std::string s = path.substr(path.find_last_of('/') + 1);
  return s.substr(0, s.find('.'));
}
}  // namespace

void ClockTest::SetUp() {
  eng::log::SetQuiet(true);
  block::Hooks().Reset();
  services.emplace();
  eng::scenes::Register(2, "Game", block_test::BlockScene);
}

void ClockTest::TearDown() {
  // The game goes first, while the services and its data folder still exist.
  game.reset();
  block::Hooks().Reset();
  services.reset();
  tmp_.reset();
}

const std::string& ClockTest::OwnDataDir() {
  // Created once per test, so a second StartMode on this folder finds the first one's save.
  if (dir_.empty()) {
    tmp_.emplace("tessera-clock");
    dir_ = tmp_->str();
  }
  return dir_;
}

void ClockTest::StartMode(rules::Mode mode, const std::string& dataDir) {
  // Destroyed before the new engine is built; the assignment below alone would let the two
  // overlap.
  game.reset();
  eng::headless::Options o;
  o.dataDir = dataDir;
  game = std::make_unique<eng::headless::HeadlessGame>(o);
  auto& typed = eng::prefs::Typed();
  typed.SetInt(block::Data::KEY_HELP, block::Data::HELP_DONE);
  typed.SetBool(test::TipKey(rules::Mode::Timed), true);
  typed.SetBool(test::TipKey(rules::Mode::Bomb), true);
  typed.Flush();
  block::Data::InitStatic();
  block::Data::idTypeGame = mode;
  block::Data::Init();
  game->LoadScene("Game");
  // The controller loads the game (and starts the clock) 2.2 s after its first frame.
  if (mode != rules::Mode::Timed) {
    game->Advance(2.5);
    return;
  }
  // Stops on the first frame the clock runs, so tests can time the first tick from here; after 600
  // frames it gives up without failing.
  for (int i = 0; i < 600 && !(block::TimeCount::instance && block::TimeCount::instance->Ticking()); ++i) game->Frame();
}

std::vector<std::string> ClockTest::ClockSounds() const {
  std::vector<std::string> out;
  for (const auto& s : game->Backend().Sounds()) {
    const std::string n = Stem(s.path);
    if (n == "Countdown" || n == "ReliveCountdown") out.push_back(n);
  }
  return out;
}

int ClockTest::Played(const std::string& name) const {
  int n = 0;
  for (const auto& s : game->Backend().Sounds()) n += Stem(s.path) == name;
  return n;
}

std::string ClockTest::Shown() const {
  auto* t = block::TimeCount::instance ? block::TimeCount::instance->txtTime.get() : nullptr;
  return t && t->text() ? t->text()->text : "";
}

float ClockTest::BarWidth() const {
  auto* b = block::TimeCount::instance ? block::TimeCount::instance->sprRender.get() : nullptr;
  // -1 tells a missing bar from one of zero width.
  return b && b->sprite() ? b->sprite()->size.x : -1.0f;
}

}  // namespace clock_test
