// A few threads for work too long for an event loop (replaying a game record takes up to
// ~8 ms): a loop hands a job in and serves its other connections meanwhile. Bounded twice:
// so many threads, and so many jobs waiting; past that a job is refused at once, so a flood
// of records costs a quick answer, not a queue that grows without end.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace score_server {

class WorkerPool {
 public:
  WorkerPool(int threads, std::size_t most_waiting);
  // Runs every job still waiting, then ends the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues `job` for a thread of the pool; false (and `job` dropped) when `most_waiting` jobs
  // wait already. From any thread.
  bool post(std::function<void()> job);

 private:
  void run();

  const std::size_t most_waiting_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // last: they use everything above
};

}  // namespace score_server
