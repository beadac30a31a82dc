// A seeded run is repeatable: the same seed and the same script, played by the real frame loop
// from the start-up scene through the menu into a bomb-mode game (dealing, bombs, rockets and
// the demo adverts all draw from the seeded source: the game's own stream from a seed drawn from
// it), end on the same board, tray and score.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/boot.h"
#include "backend/headless/headless_backend.h"
#include "block_ui/ui_hooks.h"
#include "engine/engine.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "sdk/demo_reset.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// Menu, bomb mode, then drops over a spread of cells; some do not fit and go back, as a
// player's would. Two drops per tray slot in turn, so dealt pieces get used.
std::string Script(const fs::path& dumpFile) {
  std::ostringstream s;
  s << "wait 3\nclick buttonBomb\nwait 5\n";
  for (int k = 0; k < 36; ++k)
    s << "place " << k % 3 << ' ' << (k * 5) % 8 << ' ' << (k * 3 + k / 8) % 8 << "\nwait 1.2\n";
  s << "dump " << dumpFile.string() << "\nquit\n";
  return s.str();
}

uint64_t Fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

struct Outcome {
  std::string state;  // the compared fields of the final dump, as JSON text
  uint64_t hash = 0;
  int64_t score = 0;
};

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.Ok());
    dir = tmp.path();
    eng::log::SetQuiet(true);
  }
  void TearDown() override { block_ui::UiHooksInstance().Reset(); }

  // One launch of the program on a fresh data folder, as main() wires it.
  Outcome Play(uint64_t seed, const std::string& run) {
    const fs::path runDir = dir / run;
    fs::create_directories(runDir);
    const fs::path dump = runDir / "end.json";
    eng::headless::HeadlessBackend backend;
    eng::engine::Config cfg;
    cfg.seed = seed;
    cfg.dataDir = (runDir / "data").string();
    cfg.script = (runDir / "script.txt").string();
    cfg.maxFrames = 60 * 120;
    cfg.prefs = {"typed:BlockVartelblock_vartel_help=int:4", "typed:BlockVartelblock_tip_boomb=bool:true"};
    std::ofstream(cfg.script) << Script(dump);
    sdk::demo::ResetAll();
    std::string err;
    EXPECT_TRUE(eng::engine::Start(backend, cfg, &err)) << err;
    app::Boot();
    eng::scenes::Load(0);
    eng::engine::Run();

    std::ifstream in(dump);
    const auto j = eng::Json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    Outcome out;
    if (!j) {
      ADD_FAILURE() << "no dump from run " << run;
      return out;
    }
    eng::Json kept = eng::Json::MakeObject();
    for (const char* key : {"scene", "score", "board", "colors", "tray", "bombs", "rockets", "countStep", "flags"})
      kept.Set(key, j->Get(key) ? *j->Get(key) : eng::Json());
    out.state = kept.Dump();
    out.hash = Fnv1a(out.state);
    out.score = j->Get("score") ? j->Get("score")->AsInt() : 0;
    return out;
  }

  test::TempDir tmp{"tessera-replay"};
  fs::path dir;
};

// The hash of seed 7's final state. It changes only when a change to the game meant to change
// what a seeded game plays (its rules, its draws from the random source, the script's moves):
// then check the new state by eye and pin the new hash with the change.
constexpr uint64_t kPinnedHash = 0x89fa5f4e9a77759f;

TEST_F(ReplayTest, SameSeedAndScriptGiveTheSameGameAnotherSeedAnother) {
  const Outcome first = Play(7, "first");
  const Outcome again = Play(7, "again");
  ASSERT_GT(first.score, 0) << "the script placed nothing: " << first.state;
  EXPECT_EQ(first.hash, again.hash) << first.state << "\n" << again.state;
  EXPECT_EQ(first.hash, kPinnedHash) << "seed 7 now plays another game (0x" << std::hex << first.hash << std::dec
                                     << "): " << first.state;

  // The compared state does depend on the seed.
  const Outcome other = Play(8, "other");
  EXPECT_NE(first.hash, other.hash) << first.state;
}

}  // namespace
