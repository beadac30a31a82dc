// UTF-8 checks for text that players type (display names).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace score_server {

// Number of code points in `text` when it is well-formed UTF-8 (shortest forms only, no
// surrogates, nothing above U+10FFFF); nullopt otherwise.
std::optional<std::size_t> utf8_length(std::string_view text);

// True when `text` is well-formed UTF-8 and holds no control character (C0, DEL, C1):
// a name with a line break or a terminal escape would garble every leaderboard it shows on.
bool is_printable_utf8(std::string_view text);

}  // namespace score_server
