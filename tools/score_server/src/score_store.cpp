/*
 * Records each submission through one shared writer, one at a time under a mutex, then reads the
 * player's view through a reader taken from a pool, so reads can overlap.
 */
#include "score_store.hpp"

namespace score_server {

ScoreStore::ScoreStore(const std::string& path) : path_(path), writer_(path) {}

ScoreStore::~ScoreStore() = default;

std::unique_ptr<BoardReader> ScoreStore::take_reader() {
  {
    std::lock_guard lock(readers_mutex_);
    if (!idle_readers_.empty()) {
      auto reader = std::move(idle_readers_.back());
      idle_readers_.pop_back();
      return reader;
    }
  }
  // Constructed outside the lock, so other threads need not wait for it; the pool grows only when
  // no reader is idle.
  return std::make_unique<BoardReader>(path_);
}

void ScoreStore::give_back(std::unique_ptr<BoardReader> reader) {
  std::lock_guard lock(readers_mutex_);
  idle_readers_.push_back(std::move(reader));
}

BoardView ScoreStore::submit(const Submission& s, const BoardShape& shape) {
  {
    std::lock_guard lock(write_mutex_);
    writer_.record(s);
  }
  auto reader = take_reader();
  BoardView view = reader->read(s, shape);  // a reader that threw is dropped, not reused
  give_back(std::move(reader));
  return view;
}

}  // namespace score_server
