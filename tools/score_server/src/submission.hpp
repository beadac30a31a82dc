// The query of GET /get_send_score, checked and turned into a score submission.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace score_server {

// Query parameters as the HTTP layer decoded them (a key may repeat).
using QueryParams = std::multimap<std::string, std::string>;

struct Submission {
  std::string game;    // the game's name for the server (one board per game and mode)
  std::string mode;    // e.g. "Normal"
  std::string name;    // display name, UTF-8, stored exactly as sent
  std::string device;  // the device's unique identifier: who the score belongs to
  std::int64_t score = 0;
  // Set when the server replayed the score from a game record (POST /verify): the row is
  // then marked verified, and the seed it was played from is used up in the same write that
  // stores the score (so a seed is spent exactly when its proof is stored).
  struct Proof {
    std::uint64_t seed = 0;
    std::int64_t expires = 0;  // Unix seconds; the store may forget the seed after this
  };
  std::optional<Proof> proof = std::nullopt;
};

struct RequestError {
  std::string param;    // the parameter at fault
  std::string message;  // human-readable reason, sent back in the JSON error
};

// Highest score accepted: the game keeps scores in 32-bit integers.
inline constexpr std::int64_t kMaxScore = 2147483647;

std::variant<Submission, RequestError> parse_submission(const QueryParams& params);

// The characters of a game, mode or device identifier (and of a store's key prefix, which is
// written beside them): ASCII letters, digits and . _ : -
bool is_token(std::string_view s);

}  // namespace score_server
