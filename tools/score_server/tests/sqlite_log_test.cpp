// The SQLite store's file under a stream of writes: the write-ahead log stays bounded
// (the store runs its own checkpoints), and every best is there after a restart.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "server_fixture.hpp"

namespace score_server::testing {
namespace {

class SqliteLogTest : public ScoreServerTest {};

INSTANTIATE_TEST_SUITE_P(Sqlite, SqliteLogTest, ::testing::Values(StoreKind::sqlite), store_name);

TEST_P(SqliteLogTest, TheLogStaysBoundedAndNothingIsLost) {
  constexpr LogLimits kLimits{/*pass_pages=*/8, /*cap_pages=*/64};
  constexpr int kThreads = 8;
  constexpr int kPerThread = 400;
  const auto wal = std::filesystem::path(db_path() + "-wal");
  std::uintmax_t largest = 0;
  {
    SqliteStore store(db_path(), kLimits);
    // Every submission raises a best, so every one is written; the threads keep the writer
    // busy so that its batches overlap the checkpoints.
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 1; i <= kPerThread; ++i) {
          const Submission s{"g", "Normal", "P" + std::to_string(t), "dev-" + std::to_string(t), i};
          if (store.submit(s, BoardShape{1, 0}).best != i) ++failures;
        }
      });
    }
    std::atomic<bool> writing{true};
    std::thread watch([&] {
      while (writing) {
        std::error_code ec;
        largest = std::max(largest, std::filesystem::file_size(wal, ec));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    for (auto& t : threads) t.join();
    writing = false;
    watch.join();
    std::error_code ec;
    largest = std::max(largest, std::filesystem::file_size(wal, ec));
    EXPECT_EQ(failures, 0);
  }
  // Some 3,200 commits of a few pages each: without checkpoints the log would hold them
  // all (megabytes); with them it starts over near the cap.
  EXPECT_GT(largest, 0u);
  EXPECT_LT(largest, 4u * kLimits.cap_pages * 4096) << "log of " << largest << " bytes";
  // Reopened, every thread's last score is its best.
  SqliteStore reopened(db_path());
  for (int t = 0; t < kThreads; ++t) {
    const Submission s{"g", "Normal", "P" + std::to_string(t), "dev-" + std::to_string(t), 0};
    EXPECT_EQ(reopened.submit(s, BoardShape{1, 0}).best, kPerThread) << t;
  }
  EXPECT_EQ(reopened.players_loaded(), static_cast<std::size_t>(kThreads));
}

}  // namespace
}  // namespace score_server::testing
