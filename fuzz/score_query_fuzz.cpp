// The score server's query string and the submission read from it: any query is a submission
// or an error naming the parameter at fault, and an accepted name passes the name rule.
#include <score_server/player_name.hpp>
#include <variant>

#include "fuzz_support.h"
#include "query_string.hpp"
#include "submission.hpp"

namespace names = score_server::names;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string target = fuzz::Text(data, size);
  auto params = score_server::parse_query(score_server::query_of(target));
  if (!params) params = score_server::parse_query(target);
  if (!params) return 0;
  auto result = score_server::parse_submission(*params);
  if (auto* s = std::get_if<score_server::Submission>(&result)) {
    fuzz::Require(names::utf8_length(s->name).has_value(), "an accepted name is UTF-8");
    fuzz::Require(names::name_fault(s->name) == names::NameFault::none, "an accepted name passes the name rule");
  } else {
    fuzz::Require(!std::get<score_server::RequestError>(result).param.empty(), "an error names its parameter");
  }
  return 0;
}
