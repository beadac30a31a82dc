// A whole puzzle solved by a script, as a bot or a bug report would drive the game: from the
// start-up scene through the menu's SUDOKU tile, cell and number taps by the automation
// commands, to the completion popup, read back from `dump`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/boot.h"
#include "backend/headless/headless_backend.h"
#include "engine/engine.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "puzzle_fixtures.h"
#include "sdk/demo_reset.h"
#include "sudoku/scene/sudoku_mode.h"
#include "support/temp_dir.h"

namespace sudoku_test {
namespace {
namespace fs = std::filesystem;
using namespace quorvel::Sudoku;

TEST(SudokuAutomationTest, ScriptSolvesAPuzzleFromTheMenu) {
  eng::log::SetQuiet(true);
  const test::TempDir tmp("tessera-sudoku-script");
  ASSERT_TRUE(tmp.Ok());
  const fs::path dir = tmp.path();
  // One easy puzzle, so the script knows its solution before the game deals it.
  const std::string file = PuzzleText(3, 3, [](int r, int c) { return (r + c) % 4 != 0; });
  const auto puzzle = PuzzleData::FromFile(file, 0, "easy");
  ASSERT_TRUE(puzzle);
  SetConfigSource([file] {
    SudokuConfig cfg = ReadSudokuConfig(
        *eng::Json::Parse(R"({"groups":[{"id":"easy","displayName":"Easy","folder":"e"}],
      "currencies":[{"id":"hints","startingAmount":3}]})"),
        [file](const std::string&) {
          return std::vector<std::pair<std::string, std::string>>{{"0.txt", file}};
        });
    return cfg;
  });

  const fs::path dump = dir / "end.json";
  std::ostringstream script;
  script << "wait 4\nclick sudokuGame\nwait 2\n";
  int open = 0;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      if (puzzle->GetCellType(r, c) == CellType::Blank) {
        script << "sudoku cell " << r << ' ' << c << "\nsudoku number " << puzzle->GetCorrectNumber(r, c) << "\n";
        ++open;
      }
  script << "wait 1\ndump " << dump.string() << "\nquit\n";
  ASSERT_GT(open, 15);
  std::ofstream(dir / "script.txt") << script.str();

  eng::headless::HeadlessBackend backend;
  eng::engine::Config cfg;
  cfg.seed = 3;
  cfg.dataDir = (dir / "data").string();
  cfg.script = (dir / "script.txt").string();
  cfg.maxFrames = 60 * 120;
  cfg.prefs = {"typed:BlockVartelblock_vartel_help=int:4"};  // the tutorial is done: every tile shows
  sdk::demo::ResetAll();
  std::string err;
  ASSERT_TRUE(eng::engine::Start(backend, cfg, &err)) << err;
  app::Boot();
  eng::scenes::Load(0);
  eng::engine::Run();
  SetConfigSource(nullptr);

  std::ifstream in(dump);
  const auto j = eng::Json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(j) << "no dump";
  const eng::Json* s = j->Get("sudoku");
  ASSERT_TRUE(s && s->IsObject()) << j->Dump();
  ASSERT_EQ(s->Get("popups")->Size(), 1u) << s->Dump();
  EXPECT_EQ(s->Get("popups")->At(0).Get("id")->AsString(), "puzzle_complete");
  EXPECT_EQ(s->Get("groups")->At(0).Get("completed")->AsInt(), 1);
  EXPECT_EQ(s->Get("hints")->AsInt(), 4);
  EXPECT_TRUE(s->Get("grid")->IsNull()) << "no puzzle in progress until the popup closes";
}

}  // namespace
}  // namespace sudoku_test
