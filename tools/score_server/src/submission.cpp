/*
 * Turns decoded query parameters into a Submission, or into a RequestError for the first parameter
 * that fails. The text fields run through a table of rules in table order, each looked up, checked
 * and then copied; the score comes last. So a request with a bad game and a bad score hears only
 * about the game. Parameters that no rule names are ignored.
 */
#include "submission.hpp"

#include <string_view>

#include "score_server/player_name.hpp"

namespace score_server {
namespace {

enum class Charset {
  Token,  // ASCII letters, digits and . _ : -  (identifiers chosen by the game)
  Text,   // what a player types: the player-name rule (score_server/player_name.hpp)
};

// One row per text field. The member pointer lets a single loop fill different fields of
// Submission, so a new text parameter needs only a row in the table.
struct TextRule {
  const char* param;
  std::string Submission::*field;
  std::size_t min_chars;
  std::size_t max_chars;
  Charset charset;
};

// Lengths count characters (code points), so a name in Cyrillic gets the same room as one
// in Latin letters.
constexpr TextRule kTextRules[] = {
    {"game", &Submission::game, 1, 64, Charset::Token},
    {"mode", &Submission::mode, 1, 32, Charset::Token},
    {"name", &Submission::name, 1, 24, Charset::Text},
    {"device", &Submission::device, 1, 128, Charset::Token},
};

// One value per parameter: with two, which one the player meant is a guess.
const std::string* single_value(const QueryParams& params, const char* key, RequestError& error) {
  const auto [first, last] = params.equal_range(key);
  if (first == last) {
    error = {key, std::string("missing parameter '") + key + "'"};
    return nullptr;
  }
  if (std::next(first) != last) {
    error = {key, std::string("parameter '") + key + "' given more than once"};
    return nullptr;
  }
  // Points into `params`, so it is valid only while that map lives and keeps the entry.
  return &first->second;
}

std::optional<RequestError> check_text(const TextRule& rule, const std::string& value) {
  const std::string range = std::to_string(rule.min_chars) + " to " + std::to_string(rule.max_chars);
  if (rule.charset == Charset::Token) {
    // Goes before the length check: once the value is known to be ASCII, its bytes are its
    // characters and size() counts both. An empty value passes here and fails on min_chars.
    if (!is_token(value)) {
      return RequestError{rule.param, std::string("'") + rule.param + "' may hold only letters, digits and . _ : -"};
    }
    if (value.size() < rule.min_chars || value.size() > rule.max_chars) {
      return RequestError{rule.param, std::string("'") + rule.param + "' must be " + range + " characters long"};
    }
    return std::nullopt;
  }
  // Counts code points, not bytes: "Юлия" is 8 bytes but 4 characters.
  const auto length = names::utf8_length(value);
  if (!length) {
    return RequestError{rule.param, std::string("'") + rule.param + "' must be UTF-8 text"};
  }
  if (*length < rule.min_chars || *length > rule.max_chars) {
    return RequestError{rule.param, std::string("'") + rule.param + "' must be " + range + " characters long"};
  }
  if (const auto fault = names::name_fault(value); fault != names::NameFault::none) {
    return RequestError{rule.param, std::string("'") + rule.param + "' " + names::describe(fault)};
  }
  return std::nullopt;
}

// Plain decimal digits only: no sign, no spaces, no exponent.
std::optional<std::int64_t> parse_score(const std::string& value) {
  // Ten digits are at most 9999999999, so the sum below cannot overflow 64 bits. Leading zeros
  // count toward the ten: "0000000007" gives 7, one more zero is refused.
  if (value.empty() || value.size() > 10) return std::nullopt;
  std::int64_t n = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  // Ten digits can still exceed the limit: 2147483647 passes, 2147483648 does not.
  if (n > kMaxScore) return std::nullopt;
  return n;
}

}  // namespace

// True for an empty string; callers that need at least one character check the length themselves.
bool is_token(std::string_view s) {
  for (const char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == ':' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::variant<Submission, RequestError> parse_submission(const QueryParams& params) {
  Submission out;
  RequestError error;
  for (const TextRule& rule : kTextRules) {
    const std::string* value = single_value(params, rule.param, error);
    if (!value) return error;
    if (auto bad = check_text(rule, *value)) return *bad;
    // Copied only after its check passed, and unchanged: nothing is trimmed or normalized.
    out.*rule.field = *value;
  }
  const std::string* score = single_value(params, "score", error);
  if (!score) return error;
  const auto parsed = parse_score(*score);
  if (!parsed) {
    return RequestError{"score", "'score' must be a whole number from 0 to " + std::to_string(kMaxScore)};
  }
  out.score = *parsed;
  return out;
}

}  // namespace score_server
