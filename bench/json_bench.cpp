// The worst shapes of outside JSON within the 4 MB a web answer may have: one object with as
// many members as fit, and the same members inside a leaderboard answer, a remote ad
// configuration and a preferences file. Reading must stay linear in the text's size, so each
// of these costs about what any other 4 MB costs (a deep array, a long string).
//
//   build/<dir>/bench/bench_json_bench
#include <benchmark/benchmark.h>

#include <string>

#include "leaderboard/leader_board_data.h"
#include "platform/json.h"
#include "services/ad_configuration.h"
#include "services/rest_api.h"

namespace {

constexpr size_t kBodyCap = 4 * 1024 * 1024;

// {"m0":0,"m1":0,...} up to just under `cap` bytes, placed inside `prefix` ... `suffix`.
std::string WideObject(const std::string& prefix, const std::string& suffix, size_t cap = kBodyCap) {
  std::string text = prefix + "{";
  for (int k = 0;; ++k) {
    std::string member = (k ? ",\"m" : "\"m") + std::to_string(k) + "\":0";
    if (text.size() + member.size() + suffix.size() + 1 > cap) break;
    text += member;
  }
  return text + "}" + suffix;
}

void Run(benchmark::State& state, const std::string& text, bool (*read)(const std::string&)) {
  for (auto _ : state) benchmark::DoNotOptimize(read(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_WideObject4MB(benchmark::State& state) {
  Run(state, WideObject("", ""), [](const std::string& t) { return eng::Json::Parse(t).has_value(); });
}
BENCHMARK(BM_WideObject4MB)->Unit(benchmark::kMillisecond);

void BM_LongArray4MB(benchmark::State& state) {
  std::string text = "[0";
  while (text.size() + 3 < kBodyCap) text += ",0";
  text += "]";
  Run(state, text, [](const std::string& t) { return eng::Json::Parse(t).has_value(); });
}
BENCHMARK(BM_LongArray4MB)->Unit(benchmark::kMillisecond);

void BM_LeaderboardAnswer4MB(benchmark::State& state) {
  Run(state, WideObject("{\"score\":1,\"pre_player\":[],\"x\":", "}"),
      [](const std::string& t) { return leaderboard::LeaderBoardData::Parse(t).has_value(); });
}
BENCHMARK(BM_LeaderboardAnswer4MB)->Unit(benchmark::kMillisecond);

void BM_AdConfiguration4MB(benchmark::State& state) {
  Run(state, WideObject("{\"android\":", "}"), [](const std::string& t) {
    auto doc = Pelloride::ParseBody(t);
    const eng::Json* android = doc ? doc->Get("android") : nullptr;
    return android && !AdConfiguration::FromAndroid(*android).AppID().empty();
  });
}
BENCHMARK(BM_AdConfiguration4MB)->Unit(benchmark::kMillisecond);

// Writing a store of that shape back (a flush of a preferences file read from disk).
void BM_WriteWideObject4MB(benchmark::State& state) {
  const eng::Json doc = *eng::Json::Parse(WideObject("", ""));
  for (auto _ : state) benchmark::DoNotOptimize(doc.Dump(2));
}
BENCHMARK(BM_WriteWideObject4MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
