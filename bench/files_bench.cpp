// What a crash-safe save costs (the Sudoku saves after every move): eng::files::WriteAtomic of
// a save the size of a 9 × 9 puzzle in progress (about 6 KB) and of a large one (200 KB), with
// the flush to the disk that makes the new file survive a power cut, on the filesystem of
// $TMPDIR (or /tmp). The figure is the disk's as much as the code's: run it on the disk the
// data folder lives on.
//
//   build/<dir>/bench/bench_files_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/files.h"

namespace {

void BM_WriteAtomic(benchmark::State& state) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tessera-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = tmpl + "/save.json";
  const std::string contents(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state)
    if (!eng::files::WriteAtomic(path, contents)) state.SkipWithError("the write failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_WriteAtomic)->Arg(6 * 1024)->Arg(200 * 1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
