// The player-name rule the server and the game's rename box share.
#include "score_server/player_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace score_server::names {
namespace {

std::string utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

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
      {"\u3164\u3164", NameFault::invisible},    // Hangul fillers are default-ignorable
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

// Characters that make "Bob" look like Bob while it is another row, or a name look like
// none: the rule follows Unicode's properties, so each of these is caught without a list.
TEST(PlayerNameTest, NamesThatPassForOthersOrForNothing) {
  const std::pair<std::u32string, NameFault> after_bob[] = {
      {U"\U000E0041", NameFault::invisible},  // tag letter A
      {U"\u206A", NameFault::invisible},      // inhibit symmetric swapping (format)
      {U"\uFE00", NameFault::invisible},      // variation selector 1, not registered for b
      {U"\uFFF9", NameFault::invisible},      // interlinear annotation anchor
      {U"\U0001D173", NameFault::invisible},  // musical symbol begin beam
      {U"\u180B", NameFault::invisible},      // Mongolian free variation selector
      {U"\u17B4", NameFault::invisible},      // Khmer inherent vowel (a mark, but ignorable)
      {U"\U0001BCA0", NameFault::invisible},  // shorthand format letter overlap
      {U"\U00013430", NameFault::invisible},  // Egyptian hieroglyph vertical joiner
      {U"\uE000", NameFault::private_use},    {U"\U000F0000", NameFault::private_use},
      {U"\u0378", NameFault::unassigned},     {U"\uFDD0", NameFault::unassigned},  // a noncharacter
      {U"\U0010FFFF", NameFault::unassigned},
  };
  for (const auto& [tail, fault] : after_bob) {
    const std::string name = "Bob" + utf8(tail);
    EXPECT_EQ(name_fault(name), fault) << "U+" << std::hex << static_cast<std::uint32_t>(tail[0]);
  }
  const std::pair<std::u32string, NameFault> alone[] = {
      {U"\u2800", NameFault::blank},                                                // Braille blank
      {U"\u2800 \u2800", NameFault::blank}, {U"\U000E0020", NameFault::invisible},  // tag space
      {U"\uFE0F", NameFault::invisible},                                            // a selector with nothing to select
      {U"\u0301", NameFault::lone_mark},                                            // a combining acute on nothing
      {U"\u0301Bob", NameFault::lone_mark}, {U"Bob \u0301", NameFault::lone_mark},  // on a space
      {U"\u20E3", NameFault::lone_mark},                                            // an enclosing mark (Me)
      {U"\u0903ab", NameFault::lone_mark},                                          // a spacing mark (Mc)
  };
  for (const auto& [text, fault] : alone) {
    EXPECT_EQ(name_fault(utf8(text)), fault) << "U+" << std::hex << static_cast<std::uint32_t>(text[0]);
  }
  // What still makes a name.
  const std::u32string fine[] = {
      U"Jose\u0301",            // a decomposed accent on its letter
      U"\u0915\u093F",          // Devanagari consonant and vowel sign (Mc)
      U"\u2764\uFE0F",          // red heart, emoji style: a registered variation sequence
      U"0\uFE00",               // a zero with a slash
      U"1\uFE0F\u20E3",         // keycap one
      U"\U0001F44D\U0001F3FD",  // thumbs up with a skin tone
      U"Bob\u2800Lee",          // a Braille blank inside a name is a space
  };
  for (const auto& text : fine) EXPECT_EQ(name_fault(utf8(text)), NameFault::none) << utf8(text);
  // A selector counts only right after its own base.
  EXPECT_EQ(name_fault(utf8(U"\u2764\uFE0F\uFE0F")), NameFault::invisible);
}

// The table is Unicode's, not a hand list: a few properties checked against its data.
TEST(PlayerNameTest, CharacterClassesComeFromTheUnicodeDatabase) {
  EXPECT_EQ(char_class(U'a'), CharClass::other);
  EXPECT_EQ(char_class(U'\u00AD'), CharClass::invisible);  // Cf
  EXPECT_EQ(char_class(U'\u034F'), CharClass::invisible);  // Mn, but default-ignorable
  EXPECT_EQ(char_class(U'\u0300'), CharClass::mark);
  EXPECT_EQ(char_class(U'\u200F'), CharClass::bidi);
  EXPECT_EQ(char_class(U'\u2029'), CharClass::control);
  EXPECT_EQ(char_class(U'\u3000'), CharClass::space);
  EXPECT_EQ(char_class(U'\U000E01EF'), CharClass::invisible);  // the last variation selector
  EXPECT_EQ(char_class(U'\U000E0FFF'), CharClass::invisible);  // reserved, yet default-ignorable
  EXPECT_EQ(char_class(U'\U0002FFFF'), CharClass::unassigned);
  // Sorted and without overlaps, so the binary search finds every range.
  for (std::size_t i = 1; i < std::size(kClassRanges); ++i) {
    EXPECT_LT(kClassRanges[i - 1].last, kClassRanges[i].first) << i;
    EXPECT_LE(kClassRanges[i].first, kClassRanges[i].last) << i;
  }
  for (const ClassRange& r : kClassRanges) {
    EXPECT_EQ(char_class(r.first), r.cls);
    EXPECT_EQ(char_class(r.last), r.cls);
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
