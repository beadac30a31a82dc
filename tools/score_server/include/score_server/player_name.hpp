// What a player name may hold, shared by the score server and the game's rename box, so a
// name the box lets through is one the server keeps, and the other way round.
//
// A name is well-formed UTF-8 (shortest forms, no surrogates, nothing above U+10FFFF) and
// holds no character that garbles or hides what a leaderboard row shows. The classes come
// from Unicode's own properties (score_server/name_classes.hpp, generated at build time from
// the Unicode Character Database by tools/score_server/gen/name_classes.py):
//   - control characters (Cc) and the line and paragraph separators (Zl, Zp);
//   - bidirectional formatting (Bidi_Control), which can turn the rest of a row around;
//   - invisible characters: every format character (Cf: joiners, tags, invisible operators,
//     the byte-order mark, ...) and every Default_Ignorable_Code_Point (fillers, variation
//     selectors, ...), with which two names that look the same differ. A variation selector
//     right after a character it is registered for picks a visible form, and is fine;
//   - private-use (Co) and unassigned (Cn) code points, which draw as nothing or a box;
//   - a combining mark (Mn, Mc, Me) with nothing to sit on: first in the name or after a space;
// and it is not blank: at least one character is not a space (Zs, or the Braille blank).
// Lengths are each side's own business (the server takes 1..24 characters, the box asks
// for at least 3); they count code points, see utf8_length.
// Header-only on purpose: the game links no part of the server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "score_server/name_classes.hpp"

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
  not_utf8,     // malformed UTF-8
  control,      // a control character or a line/paragraph separator
  bidi,         // bidirectional formatting
  invisible,    // a format or default-ignorable character, the byte-order mark included
  private_use,  // a private-use code point
  unassigned,   // a code point Unicode has not assigned (noncharacters included)
  lone_mark,    // a combining mark with nothing to sit on
  blank,        // nothing but spaces (or empty)
};

// The class of `cp` in the generated table (binary search).
constexpr CharClass char_class(char32_t cp) {
  std::size_t lo = 0;
  std::size_t hi = std::size(kClassRanges);
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (kClassRanges[mid].last < cp) {
      lo = mid + 1;
    } else if (kClassRanges[mid].first > cp) {
      hi = mid;
    } else {
      return kClassRanges[mid].cls;
    }
  }
  return CharClass::other;
}

// True when `selector` after `base` is a registered variation sequence.
constexpr bool is_variation_of(char32_t base, char32_t selector) {
  std::size_t lo = 0;
  std::size_t hi = std::size(kVariationPairs);
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const VariationPair& p = kVariationPairs[mid];
    if (p.base < base || (p.base == base && p.selector < selector)) {
      lo = mid + 1;
    } else if (p.base == base && p.selector == selector) {
      return true;
    } else {
      hi = mid;
    }
  }
  return false;
}

// The fault of a character refused wherever it stands (a registered variation sequence
// aside), or NameFault::none.
constexpr NameFault refused_fault(char32_t cp) {
  switch (char_class(cp)) {
    case CharClass::control: return NameFault::control;
    case CharClass::bidi: return NameFault::bidi;
    case CharClass::invisible: return NameFault::invisible;
    case CharClass::private_use: return NameFault::private_use;
    case CharClass::unassigned: return NameFault::unassigned;
    default: return NameFault::none;
  }
}

// A character that draws as empty space: a name of only these looks like no name at all.
constexpr bool is_space(char32_t cp) { return char_class(cp) == CharClass::space; }

// The first reason `text` cannot be a player name, or NameFault::none.
constexpr NameFault name_fault(std::string_view text) {
  bool shows_something = false;
  std::optional<char32_t> base;  // what a combining mark here would sit on
  std::optional<char32_t> before;
  for (std::size_t i = 0; i < text.size();) {
    const auto cp = decode_utf8(text, i);
    if (!cp) return NameFault::not_utf8;
    const CharClass c = char_class(*cp);
    if (const NameFault f = refused_fault(*cp); f != NameFault::none) {
      if (!(before && is_variation_of(*before, *cp))) return f;
    } else if (c == CharClass::mark) {
      if (!base) return NameFault::lone_mark;
    } else if (c == CharClass::space) {
      base.reset();
    } else {
      shows_something = true;
      base = *cp;
    }
    before = *cp;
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
    case NameFault::private_use: return "holds a private-use character";
    case NameFault::unassigned: return "holds a character Unicode has not assigned";
    case NameFault::lone_mark: return "holds a combining mark with nothing to sit on";
    case NameFault::blank: return "holds nothing but spaces";
  }
  return "not a valid name";
}

}  // namespace score_server::names
