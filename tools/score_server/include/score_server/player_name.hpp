// What a player name may hold, shared by the score server and the game's rename box, so a
// name the box lets through is one the server keeps, and the other way round.
//
// A name is well-formed UTF-8 (shortest forms, no surrogates, nothing above U+10FFFF) and
// holds no character that garbles or hides what a leaderboard row shows:
//   - control characters (C0, DEL, C1) and the line and paragraph separators;
//   - bidirectional formatting (marks, embeddings, overrides, isolates), which can turn
//     the rest of a row around;
//   - invisible characters (zero-width space, joiners, word joiner, invisible operators,
//     soft hyphen, byte-order mark), with which two names that look the same differ;
// and it is not blank: at least one character is not a space (any Unicode space, or a
// Hangul filler, which draws as one).
// Lengths are each side's own business (the server takes 1..24 characters, the box asks
// for at least 3); they count code points, see utf8_length.
// Header-only on purpose: the game links no part of the server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace score_server::names {

// Decodes the code point at `i` and moves `i` past it; nullopt for a malformed sequence.
constexpr std::optional<char32_t> decode_utf8(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  const std::uint8_t lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t extra = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    return std::nullopt;  // a continuation byte or 0xF8..0xFF as a lead
  }
  if (extra > s.size() - i - 1) return std::nullopt;  // cut short
  for (std::size_t k = 1; k <= extra; ++k) {
    const std::uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return cp;
}

// Number of code points when `text` is well-formed UTF-8; nullopt otherwise.
constexpr std::optional<std::size_t> utf8_length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    if (!decode_utf8(text, i)) return std::nullopt;
  }
  return count;
}

enum class NameFault {
  none,
  not_utf8,   // malformed UTF-8
  control,    // a control character or a line/paragraph separator
  bidi,       // bidirectional formatting
  invisible,  // a zero-width or otherwise invisible character, the byte-order mark included
  blank,      // nothing but spaces (or empty)
};

struct CodeRange {
  char32_t first;
  char32_t last;
  NameFault fault;
};

// Characters refused wherever they stand.
inline constexpr CodeRange kRefused[] = {
    {0x0000, 0x001F, NameFault::control},   {0x007F, 0x009F, NameFault::control},
    {0x00AD, 0x00AD, NameFault::invisible},  // soft hyphen
    {0x034F, 0x034F, NameFault::invisible},  // combining grapheme joiner
    {0x061C, 0x061C, NameFault::bidi},       // Arabic letter mark
    {0x180E, 0x180E, NameFault::invisible},  // Mongolian vowel separator
    {0x200B, 0x200D, NameFault::invisible},  // zero-width space, non-joiner, joiner
    {0x200E, 0x200F, NameFault::bidi},       // left-to-right and right-to-left marks
    {0x2028, 0x2029, NameFault::control},    // line and paragraph separators
    {0x202A, 0x202E, NameFault::bidi},       // embeddings, pop, overrides
    {0x2060, 0x2064, NameFault::invisible},  // word joiner, invisible operators
    {0x2066, 0x2069, NameFault::bidi},       // isolates
    {0xFEFF, 0xFEFF, NameFault::invisible},  // byte-order mark (zero-width no-break space)
};

// Characters that draw as empty space: a name of only these looks like no name at all.
inline constexpr char32_t kSpaces[] = {0x0020, 0x00A0, 0x115F, 0x1160, 0x1680, 0x2000, 0x2001,
                                       0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                                       0x2009, 0x200A, 0x202F, 0x205F, 0x3000, 0x3164, 0xFFA0};

constexpr NameFault refused_fault(char32_t cp) {
  for (const CodeRange& r : kRefused) {
    if (cp >= r.first && cp <= r.last) return r.fault;
  }
  return NameFault::none;
}

constexpr bool is_space(char32_t cp) {
  for (const char32_t s : kSpaces) {
    if (cp == s) return true;
  }
  return false;
}

// The first reason `text` cannot be a player name, or NameFault::none.
constexpr NameFault name_fault(std::string_view text) {
  bool shows_something = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto cp = decode_utf8(text, i);
    if (!cp) return NameFault::not_utf8;
    if (const NameFault f = refused_fault(*cp); f != NameFault::none) return f;
    if (!is_space(*cp)) shows_something = true;
  }
  return shows_something ? NameFault::none : NameFault::blank;
}

constexpr const char* describe(NameFault fault) {
  switch (fault) {
    case NameFault::none: return "a valid name";
    case NameFault::not_utf8: return "not valid UTF-8";
    case NameFault::control: return "holds a control character";
    case NameFault::bidi: return "holds a text-direction control";
    case NameFault::invisible: return "holds an invisible character";
    case NameFault::blank: return "holds nothing but spaces";
  }
  return "not a valid name";
}

}  // namespace score_server::names
