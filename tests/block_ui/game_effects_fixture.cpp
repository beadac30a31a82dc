#include "block_ui/game_effects_fixture.h"

#include "block/data.h"
#include "block/hooks.h"
#include "block_ui/ui_hooks.h"

namespace effects_test {

void GameEffectsTest::SetUp() {
  EffectsTest::SetUp();  // the switches: Data's sound and music are the effects' settings
  block::Hooks().Reset();
  block_ui::UiHooksInstance().Reset();
  services.emplace();
  block::Data::idTypeGame = rules::Mode::Classic;
  block::Data::Init();
}

void GameEffectsTest::TearDown() {
  EffectsTest::TearDown();
  block_ui::UiHooksInstance().Reset();
  block::Hooks().Reset();
  services.reset();
}

}  // namespace effects_test
