// What the score server spends checking a game: replaying a 1,000-placement classic game and a
// 300-placement timed game with the rules library (CPU time per replay), and reading a record.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "rules/game.h"
#include "rules/game_record.h"
#include "rules/replay.h"
#include "rules/sample_game.h"

namespace {

// Both files are parsed from the assets folder on each call, so callers load once before their
// timed loop. A file that cannot be opened reads as empty input, and parse throws.
rules::RuleData LoadRuleData() {
  auto read = [](const char* name) {
    std::ifstream in(std::string(TESSERA_ASSETS_DIR) + "/data/" + name);
    return nlohmann::json::parse(in);
  };
  const nlohmann::json pieces = read("pieces.json"), layouts = read("emptyblock.json");
  rules::RuleData d;
  for (const auto& t : pieces["templates"]) {
    rules::PieceShape s;
    // The template's first cell becomes the origin, so every template needs at least one cell.
    const int c0 = t["cells"][0][0], r0 = t["cells"][0][1];
    // The file gives column before row, and the shape stores row before column: [2,1],[3,1]
    // becomes (0,0),(0,1).
    for (const auto& c : t["cells"]) s.cells.emplace_back(c[1].get<int>() - r0, c[0].get<int>() - c0);
    d.pieces.push_back(s);
  }
  for (const auto& level : layouts["levels"]) {
    rules::HardLayoutCells cells;
    for (const auto& e : level["eblocks"]) cells.emplace_back(e["i"].get<int>(), e["j"].get<int>());
    d.hardLayouts.push_back(cells);
  }
  return d;
}

// The record is built before the loop, so only the replay is timed.
void Replay(benchmark::State& state, rules::Mode mode, int placements) {
  const rules::RuleData data = LoadRuleData();
  const rules::GameRecord record = rules::SampleGame(mode, 42, placements, data);
  int places = 0;
  // Entries of other kinds are left out, so the counter shows the placements really replayed,
  // whatever number was asked for.
  for (const auto& e : record.entries) places += e.kind == rules::GameRecord::Kind::Place;
  for (auto _ : state) {
    const rules::ReplayResult r = rules::Replay(record, data);
    if (!r.ok) state.SkipWithError(r.error.c_str());
    // Keeps the compiler from dropping a replay whose score is otherwise unused.
    benchmark::DoNotOptimize(r.score);
  }
  state.counters["placements"] = places;
  state.counters["record_bytes"] = static_cast<double>(record.ToBytes().size());
}

void BM_ReplayClassic1000(benchmark::State& state) { Replay(state, rules::Mode::Classic, 1000); }
void BM_ReplayTimed300(benchmark::State& state) { Replay(state, rules::Mode::Timed, 300); }

void BM_ReadRecordText(benchmark::State& state) {
  const rules::RuleData data = LoadRuleData();
  // Sampling and writing the text happen once here, leaving only FromText inside the loop.
  const std::string text = rules::SampleGame(rules::Mode::Classic, 42, 1000, data).ToText();
  for (auto _ : state) benchmark::DoNotOptimize(rules::GameRecord::FromText(text));
  state.counters["text_bytes"] = static_cast<double>(text.size());
}

}  // namespace

// Process CPU time includes work on other threads, not just the benchmark's own.
BENCHMARK(BM_ReplayClassic1000)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ReplayTimed300)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ReadRecordText)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
