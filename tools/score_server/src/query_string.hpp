// Decoding of a URL query string ("a=1&b=x%20y"), kept strict: the HTTP library's own
// decoder keeps "+" as a plus and lets broken "%" escapes through unchanged.
#pragma once

#include <optional>
#include <string_view>

#include "submission.hpp"

namespace score_server {

// Splits on "&", then on the first "="; "+" becomes a space and "%XX" a byte. Empty pieces
// ("a=1&&b=2") are skipped. nullopt when a "%" is not followed by two hex digits.
std::optional<QueryParams> parse_query(std::string_view query);

// The part of a request target after its first "?", or empty.
std::string_view query_of(std::string_view target);

}  // namespace score_server
