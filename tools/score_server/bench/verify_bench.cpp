// Verified submissions on one core: a seed issued, then a game's record from it proved (signature,
// single use, replay), as the server does for GET /seed and POST /verify, without the HTTP layer
// or the store's write. Games of 100 and 1,000 placements.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "proof.hpp"
#include "rules/game.h"
#include "rules/game_record.h"
#include "rules/sample_game.h"

namespace {

using namespace score_server;

const rules::RuleData& data() {
  static const rules::RuleData d = *load_rule_data(TESSERA_SOURCE_ASSETS, nullptr);
  return d;
}

void BM_IssueAndVerify(benchmark::State& state) {
  ProofService proofs(std::string(32, 'b'), data());
  const int placements = static_cast<int>(state.range(0));
  std::int64_t accepted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto seed = nlohmann::json::parse(proofs.issue("mode=8").body);
    const std::uint64_t value = std::stoull(seed.at("value").get<std::string>());
    const std::string body =
        nlohmann::json{{"seed", seed.at("seed")},
                       {"record", rules::SampleGame(rules::Mode::Classic, value, placements, data()).ToText()},
                       {"game", "tessera_classic"},
                       {"mode", "Normal"},
                       {"name", "Bench"},
                       {"device", "bench-device"}}
            .dump();
    state.ResumeTiming();
    accepted += std::holds_alternative<Submission>(proofs.verify(body)) ? 1 : 0;
  }
  if (accepted != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("a proof was refused");
  state.counters["verified_per_s"] = benchmark::Counter(static_cast<double>(accepted), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_IssueAndVerify)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
