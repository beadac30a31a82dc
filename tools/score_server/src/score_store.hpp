// Where the boards live. Every store keeps, per (game, mode), each device's best score and
// its latest name, and answers one player's view of the board right after recording them.
#pragma once

#include <stdexcept>

#include "board_view.hpp"
#include "submission.hpp"

namespace score_server {

// The store could not be reached (its server is down, a connection broke): the request can
// be tried again later. Answered with 503; nothing was stored.
struct StoreUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;

  // Records `s` (the best never goes down; the name follows the latest request), then reads
  // the board. Ranks order by score, higher first, then by who reached it first.
  // Safe from many threads. The read starts after the write is stored, so the answer always
  // includes this submission (and possibly others that landed since, all from one
  // consistent state). Throws StoreUnavailable, or another std::exception on a fault.
  virtual BoardView submit(const Submission& s, const BoardShape& shape) = 0;
};

}  // namespace score_server
