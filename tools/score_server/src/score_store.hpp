// Where the boards live. Every store keeps, per (game, mode), each device's best score and
// its latest name, and answers one player's view of the board right after recording them.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "board_index.hpp"
#include "board_view.hpp"
#include "submission.hpp"

namespace score_server {

// The store could not be reached (its server is down, a connection broke): the request can
// be tried again later. Answered with 503; nothing was stored.
struct StoreUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The seed of a proved submission was spent already (its proof is stored): answered as a
// refusal (400 "seed_used"); nothing was stored for it.
struct SeedUsed : std::runtime_error {
  SeedUsed() : std::runtime_error("this seed has been proved already") {}
};

// A board that is up to date for the submission: whoever takes the outcome reads the view
// from it, so that a store's own few threads need not build every answer.
struct ViewToRead {
  std::shared_ptr<const Board> board;
  std::string device;
  BoardShape shape;
};

// What a submission came to: the view after it was stored (or the board to read it from),
// or the fault that kept it from being stored (StoreUnavailable or another exception).
using Outcome = std::variant<BoardView, std::exception_ptr, ViewToRead>;
using Completion = std::function<void(Outcome)>;

// The outcome with a board to read turned into the view itself.
inline Outcome read_view(Outcome outcome) {
  if (const auto* read = std::get_if<ViewToRead>(&outcome)) {
    BoardView view;
    if (read->board->view(read->device, read->shape, view)) return view;
    return std::make_exception_ptr(std::runtime_error("player has no row on the board"));
  }
  return outcome;
}

// The view, or the fault thrown again: for a caller that waits for its submission.
inline BoardView view_or_throw(Outcome outcome) {
  outcome = read_view(std::move(outcome));
  if (auto* error = std::get_if<std::exception_ptr>(&outcome)) std::rethrow_exception(*error);
  return std::get<BoardView>(std::move(outcome));
}

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;

  // Records `s` (the best never goes down; the name follows the latest request; a proved
  // submission spends its seed in the same write, or fails with SeedUsed), then reads
  // the board. Ranks order by score, higher first, then by who reached it first.
  // Safe from many threads. The read starts after the write is stored, so the answer always
  // includes this submission (and possibly others that landed since, all from one
  // consistent state). Throws StoreUnavailable, or another std::exception on a fault.
  virtual BoardView submit(const Submission& s, const BoardShape& shape) = 0;

  // The answer, when it can be given at once without waiting on anything (no write, no
  // round trip): true and `out` filled. Otherwise false, and nothing was done. Most requests
  // change nothing (a score below the best, the same name), so an event loop can answer
  // them on the spot.
  virtual bool answer_now(const Submission& s, const BoardShape& shape, BoardView& out) {
    (void)s, (void)shape, (void)out;
    return false;
  }

  // Does what submit() does without holding the caller: `done` runs exactly once, later, on
  // one of the store's own threads, with the view or the fault. The store must outlive
  // every call in progress.
  virtual void submit_async(Submission s, BoardShape shape, Completion done) = 0;
};

}  // namespace score_server
