/*
 * Starts queued jobs in the order they were posted, on threads that share one queue under one
 * mutex. Destruction sets the stop flag, wakes every thread and joins; a thread leaves only when
 * the queue is empty, so jobs still waiting run first.
 */
#include "worker_pool.hpp"

#include <pthread.h>

#include <algorithm>

namespace score_server {

WorkerPool::WorkerPool(int threads, std::size_t most_waiting) : most_waiting_(std::max<std::size_t>(1, most_waiting)) {
  for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& t : threads_) t.join();
}

bool WorkerPool::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    // Counts waiting jobs only; those already running have left the queue.
    if (jobs_.size() >= most_waiting_) return false;
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
  return true;
}

void WorkerPool::run() {
  pthread_setname_np(pthread_self(), "score-verify");
  std::unique_lock lock(mutex_);
  for (;;) {
    ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing is left
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked while the job runs: otherwise jobs would run one at a time and post() would block
    // meanwhile.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace score_server
