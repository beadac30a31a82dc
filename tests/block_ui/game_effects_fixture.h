#pragma once
// The effects as the block game's screens drive them: the effects' own fixture
// (tests/effects/effects_fixture.h) with the block game's switches, hooks and mode set and the
// services provided by fakes.
#include <optional>

#include "effects/effects_fixture.h"
#include "support/fake_services.h"

namespace effects_test {

class GameEffectsTest : public EffectsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::optional<test::FakeServices> services;
};

}  // namespace effects_test
