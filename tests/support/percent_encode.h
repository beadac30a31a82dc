#pragma once
// Percent-encoding for the tests' own HTTP clients (the leaderboard's and the score server's):
// every byte outside the unreserved set as %XX. Written apart from the game's encoder, so a
// fault in the game's cannot hide behind the same fault in the test.
#include <cctype>
#include <string>

namespace test_support {

inline std::string PercentEncode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace test_support
