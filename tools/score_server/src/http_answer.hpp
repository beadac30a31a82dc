// Turns one request (method, target) into the bytes of its answer. No sockets here.
#pragma once

#include <string>
#include <string_view>

#include "score_store.hpp"

namespace score_server {

struct Answer {
  int status = 200;
  std::string body;
  bool allow_get = false;  // 405: say which method would work
};

// The answer to `method` `target` (the request target as sent, query included).
Answer answer_request(std::string_view method, std::string_view target, ScoreStore& store, const BoardShape& shape);

// An answer the HTTP layer gives on its own (400, 413, 431, ...), with its JSON body.
Answer error_answer(int status);

// Status line, headers and (unless `head_only`) body. With `keep_alive_max` > 0 the headers
// say for how long (`idle_seconds`) and how many requests the connection stays open; with 0
// that it closes.
std::string answer_bytes(const Answer& answer, int keep_alive_max, int idle_seconds, bool head_only);

}  // namespace score_server
