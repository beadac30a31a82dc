#pragma once
// The whole block game in the timed mode on the headless backend, past its entrance, with the
// tutorial and the mode's tip already seen, so the clock runs from the start.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/headless_game.h"
#include "rules/mode_table.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace clock_test {

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh engine on `dataDir` (a folder of the test's own by default) in `mode`; runs
  // frames until the controller has loaded the game.
  void StartMode(rules::Mode mode, const std::string& dataDir = "");
  // Seconds of virtual time, frame by frame.
  void Advance(double seconds) { game->Advance(seconds); }
  // The clock's sounds so far ("ReliveCountdown" and "Countdown"), by name.
  std::vector<std::string> ClockSounds() const;
  int Played(const std::string& name) const;
  // The number the clock shows.
  std::string Shown() const;
  float BarWidth() const;
  const std::string& OwnDataDir();

  std::unique_ptr<eng::headless::HeadlessGame> game;
  std::optional<test::FakeServices> services;

 private:
  std::optional<test::TempDir> tmp_;
  std::string dir_;
};

}  // namespace clock_test
