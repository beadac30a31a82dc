// Turns one request (method, target) into the bytes of its answer. No sockets here.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "score_store.hpp"

namespace score_server {

struct Answer {
  int status = 200;
  std::string body;
  bool allow_get = false;  // 405: say which method would work
};

// What `method` `target` (the request target as sent, query included) asks for: a
// submission for the store, or an answer given without one (404, 405, 400).
std::variant<Submission, Answer> read_request(std::string_view method, std::string_view target);

// The answer once the store is done: 200 with the board, or 503/500 for a fault (logged).
Answer outcome_answer(Outcome outcome);
Answer board_answer(const BoardView& view);

// An answer the HTTP layer gives on its own (400, 413, 431, ...), with its JSON body.
Answer error_answer(int status);

// Status line, headers and (unless `head_only`) body. With `keep_alive_max` > 0 the headers
// say for how long (`idle_seconds`) and how many requests the connection stays open; with 0
// that it closes. `cors` is the cross-origin headers (cors.hpp), each ending in CRLF;
// `vary_origin` says that answers differ by the request's Origin (some origins are allowed).
std::string answer_bytes(const Answer& answer, int keep_alive_max, int idle_seconds, bool head_only,
                         std::string_view cors = {}, bool vary_origin = false);

}  // namespace score_server
