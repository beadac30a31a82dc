#pragma once
// The effects as the block game's screens drive them: a headless engine with the game's
// switches and hooks reset, what is played recorded by the headless backend. (The effects'
// own tests, which link only the effects, have tests/effects/effects_fixture.h.)
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/headless/headless_game.h"
#include "support/fake_services.h"

namespace effects_test {

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Start(const std::string& settingsJson = "");
  int Played(const std::string& name) const;  // plays of "Sounds/<name>"
  int PlayedTotal() const;

  std::unique_ptr<eng::headless::HeadlessGame> game;
  std::optional<test::FakeServices> services;
};

}  // namespace effects_test
