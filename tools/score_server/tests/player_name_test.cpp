// The player-name rule the server and the game's rename box share.
#include "score_server/player_name.hpp"

#include <gtest/gtest.h>

namespace score_server::names {
namespace {

TEST(PlayerNameTest, WhatANameMayHold) {
  const std::pair<std::string, NameFault> cases[] = {
      {"Player123", NameFault::none},
      {"Anna Maria", NameFault::none},
      {" Ann ", NameFault::none},  // spaces around letters still show a name
      {"Юлия", NameFault::none},
      {"\u05E9\u05DC\u05D5\u05DD", NameFault::none},  // right-to-left letters are letters
      {"🙂", NameFault::none},
      {"", NameFault::blank},
      {"   ", NameFault::blank},
      {"\u00A0\u3000\u2007", NameFault::blank},  // other spaces
      {"\u3164\u3164", NameFault::blank},        // Hangul fillers draw as nothing
      {"Ann\u202Egnp.exe", NameFault::bidi},     // right-to-left override
      {"\u202DAnn", NameFault::bidi},            // left-to-right override
      {"Ann\u2067x\u2069", NameFault::bidi},     // isolates
      {"Ann\u200F", NameFault::bidi},            // right-to-left mark
      {"A\u200Bnn", NameFault::invisible},       // zero-width space
      {"A\u200Cnn", NameFault::invisible},       // zero-width non-joiner
      {"A\u200Dnn", NameFault::invisible},       // zero-width joiner
      {"A\u2060nn", NameFault::invisible},       // word joiner
      {"\uFEFFAnn", NameFault::invisible},       // byte-order mark
      {"Ann\u00AD", NameFault::invisible},       // soft hyphen
      {"   \u200B", NameFault::invisible},       // invisible wins over blank
      {"Ann\nLee", NameFault::control},
      {std::string("A\0B", 3), NameFault::control},
      {"A\xC2\x85"
       "B",
       NameFault::control},              // C1 next line
      {"A\u2028B", NameFault::control},  // line separator
      {"Ann\xFF", NameFault::not_utf8},
      {"\xC0\xAF", NameFault::not_utf8},      // overlong "/"
      {"\xED\xA0\x80", NameFault::not_utf8},  // surrogate half
      {"Ann\xE6\x97", NameFault::not_utf8},   // cut short
  };
  for (const auto& [name, fault] : cases) {
    EXPECT_EQ(name_fault(name), fault) << name;
  }
}

TEST(PlayerNameTest, LengthCountsCodePoints) {
  EXPECT_EQ(utf8_length("abc"), 3u);
  EXPECT_EQ(utf8_length("Яз"), 2u);
  EXPECT_EQ(utf8_length("🙂x"), 2u);
  EXPECT_EQ(utf8_length(""), 0u);
  EXPECT_FALSE(utf8_length("a\x80"));
  EXPECT_FALSE(utf8_length("\xF4\x90\x80\x80"));  // above U+10FFFF
}

}  // namespace
}  // namespace score_server::names
