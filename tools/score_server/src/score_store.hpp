// The leaderboards in one SQLite file: one row per (game, mode, device) holding the device's
// best score and its latest name.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "board_reader.hpp"
#include "board_view.hpp"
#include "score_writer.hpp"

namespace score_server {

class ScoreStore {
 public:
  // Opens or creates the database at `path`; throws SqliteError.
  explicit ScoreStore(const std::string& path);
  ~ScoreStore();

  // Records `s` (the best never goes down; the name follows the latest request), then reads
  // the board. Ranks order by score, higher first, then by who reached it first.
  // Safe from many threads: writes are applied one at a time, reads run side by side. The
  // read starts after the write committed, so the answer always includes this submission
  // (and possibly others that landed since, all from one consistent snapshot).
  BoardView submit(const Submission& s, const BoardShape& shape);

 private:
  std::unique_ptr<BoardReader> take_reader();
  void give_back(std::unique_ptr<BoardReader> reader);

  std::string path_;
  std::mutex write_mutex_;
  ScoreWriter writer_;
  std::mutex readers_mutex_;
  std::vector<std::unique_ptr<BoardReader>> idle_readers_;  // one connection per busy thread
};

}  // namespace score_server
