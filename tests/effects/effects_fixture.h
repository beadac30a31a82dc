#pragma once
// A headless engine with the effects module alone (no game, no screens): the keepers and
// players driven directly, what they play recorded by the headless backend. Links only the
// effects and the headless backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/headless/headless_game.h"

namespace effects_test {

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Start(const std::string& settingsJson = "");
  int Played(const std::string& name) const;  // plays of "Sounds/<name>"
  int PlayedTotal() const;

  std::unique_ptr<eng::headless::HeadlessGame> game;
};

}  // namespace effects_test
