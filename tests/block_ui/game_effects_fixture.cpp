#include "block_ui/game_effects_fixture.h"

#include "backend/headless/headless_backend.h"
#include "block/data.h"
#include "block/hooks.h"
#include "block_ui/ui_hooks.h"
#include "platform/log.h"

namespace effects_test {

void EffectsTest::SetUp() {
  eng::log::SetQuiet(true);
  block::Hooks().Reset();
  block_ui::UiHooksInstance().Reset();
  services.emplace();
  block::Data::isSound = 1;
  block::Data::isMusic = 1;
  block::Data::idTypeGame = rules::Mode::Classic;
  block::Data::Init();
}

void EffectsTest::TearDown() {
  game.reset();
  block_ui::UiHooksInstance().Reset();
  block::Hooks().Reset();
  services.reset();
  block::Data::isSound = 1;
  block::Data::isMusic = 1;
}

void EffectsTest::Start(const std::string& settingsJson) {
  eng::headless::Options o;
  o.settingsJson = settingsJson;
  game = std::make_unique<eng::headless::HeadlessGame>(o);
}

int EffectsTest::Played(const std::string& name) const {
  int n = 0;
  for (const auto& s : game->Backend().Sounds()) {
    std::string stem = s.path.substr(s.path.find_last_of('/') + 1);
    n += stem.substr(0, stem.find('.')) == name;
  }
  return n;
}

int EffectsTest::PlayedTotal() const { return static_cast<int>(game->Backend().Sounds().size()); }

}  // namespace effects_test
