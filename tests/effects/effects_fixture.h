#pragma once
// A headless engine with the effects module alone (no game, no screens): the keepers and
// players driven directly, what they play recorded by the headless backend. Links only the
// effects and the headless backend. Header-only, so the tests of the modules above (the block
// screens' GameEffectsTest) build on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/headless/headless_backend.h"
#include "backend/headless/headless_game.h"
#include "effects/effect_settings.h"
#include "platform/log.h"

namespace effects_test {

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::SetQuiet(true);
    effects::EffectSettings::isSound = 1;
    effects::EffectSettings::isMusic = 1;
    effects::EffectSettings::scaleBlockTypeGame = 1;
  }
  void TearDown() override {
    game.reset();
    effects::EffectSettings::isSound = 1;
    effects::EffectSettings::isMusic = 1;
  }
  void Start(const std::string& settingsJson = "") {
    eng::headless::Options o;
    o.settingsJson = settingsJson;
    game = std::make_unique<eng::headless::HeadlessGame>(o);
  }
  // Plays of "Sounds/<name>".
  int Played(const std::string& name) const {
    int n = 0;
    for (const auto& s : game->Backend().Sounds()) {
      std::string stem = s.path.substr(s.path.find_last_of('/') + 1);
      n += stem.substr(0, stem.find('.')) == name;
    }
    return n;
  }
  int PlayedTotal() const { return static_cast<int>(game->Backend().Sounds().size()); }

  std::unique_ptr<eng::headless::HeadlessGame> game;
};

}  // namespace effects_test
