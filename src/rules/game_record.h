#pragma once
// The record of one block game: its mode, its seed, its hard layout, and what the player did —
// each placement (tray slot, row, column, and in the timed mode the clock's steps so far), each
// revive taken after its advert, and the doubling of the final score by an advert. With the
// rules (rules/game.h) it gives the game's score, so a server can check a score by replaying it.
//
// Binary form, little-endian, version 1:
//   "TR" 0x01 | mode value (1 byte) | seed (8 bytes) | hard layout (1 byte, 0xFF: none) |
//   number of entries (2 bytes) | entries
//   entry: 2 bytes, kind in the top 2 bits (0 place, 1 revive, 2 double), then for a placement
//   slot (2 bits), row (4 bits), column (4 bits) and 4 zero bits; a revive or a double has the
//   other 14 bits zero. In the timed mode a placement is followed by the clock's steps since
//   the previous placement as an unsigned LEB128 number (at most 3 bytes, shortest form).
// A 1,000-placement game takes about 2 KB (timed: 3 KB); the text form is that in base64.
// Parsing is strict: any other byte, an impossible slot, row or column for the mode's board,
// a non-shortest number, a double that is not last, more than kMaxEntries entries, or another
// number of entries than the header's (a record cut short) is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/mode_table.h"

namespace rules {

struct GameRecord {
  static constexpr int kVersion = 1;
  static constexpr size_t kMaxEntries = 20000;
  static constexpr int kNoLayout = -1;

  enum class Kind { Place = 0, Revive = 1, Double = 2 };
  struct Entry {
    Kind kind = Kind::Place;
    int slot = 0, row = 0, column = 0;
    int clockSteps = 0;  // timed mode: the clock's steps since the start, at this placement
    bool operator==(const Entry&) const = default;
  };

  Mode mode = Mode::Classic;
  uint64_t seed = 0;
  int hardLayout = kNoLayout;
  std::vector<Entry> entries;

  bool operator==(const GameRecord&) const = default;

  std::string ToBytes() const;
  std::string ToText() const;  // base64 of ToBytes
  // nullopt and the reason when the bytes or text are not a record of this shape.
  static std::optional<GameRecord> FromBytes(const std::string& bytes, std::string* error = nullptr);
  static std::optional<GameRecord> FromText(const std::string& text, std::string* error = nullptr);
};

// Base64 (standard alphabet, with padding); decoding refuses anything else.
std::string Base64Encode(const std::string& bytes);
std::optional<std::string> Base64Decode(const std::string& text);

}  // namespace rules
