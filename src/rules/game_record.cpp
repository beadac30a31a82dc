/*
 * Turns a game record into compact bytes or base64 text and back. Writing goes from entries to
 * bytes to text, and reading takes the same path backwards: the base64 decoder checks only the
 * text, the byte parser checks the record. Both directions use the constants below and the mode
 * table, which decides whether placements carry clock steps. Reading stops at the first mismatch
 * and returns no partial record. Writing checks nothing, so its caller must supply values that fit
 * their fields.
 */
#include "rules/game_record.h"

#include <array>

#include "rules/draws.h"

namespace rules {

namespace {

constexpr char kMagic0 = 'T', kMagic1 = 'R';
// Magic 2, version 1, mode 1, seed 8, layout 1 and entry count 2 make 15 bytes; the entries start
// right after.
constexpr size_t kHeader = 15;
constexpr uint8_t kNoLayoutByte = 0xFF;
// Three groups of 7 bits, so one stored difference is at most 2^21 - 1 = 2097151.
constexpr int kMaxStepBytes = 3;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Writes 7 bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02. The loop tests at its end so that zero still writes one byte.
void PutVarint(std::string& out, uint32_t v) {
  do {
    uint8_t b = v & 0x7F;
    v >>= 7;
    if (v) b |= 0x80;
    out.push_back(static_cast<char>(b));
  } while (v);
}

}  // namespace

std::string GameRecord::ToBytes() const {
  std::string out;
  out.reserve(kHeader + entries.size() * 3);
  out.push_back(kMagic0);
  out.push_back(kMagic1);
  out.push_back(static_cast<char>(kVersion));
  out.push_back(static_cast<char>(Stored(mode)));
  for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>((seed >> (8 * k)) & 0xFF));
  out.push_back(static_cast<char>(hardLayout < 0 ? kNoLayoutByte : static_cast<uint8_t>(hardLayout)));
  out.push_back(static_cast<char>(entries.size() & 0xFF));
  out.push_back(static_cast<char>((entries.size() >> 8) & 0xFF));
  const bool timed = Row(mode).rules.clock;
  int steps = 0;
  for (const Entry& e : entries) {
    uint16_t w = static_cast<uint16_t>(static_cast<int>(e.kind) << 14);
    // Slot 1, row 2, column 3 give 0x1000 | 0x0200 | 0x0030 = 0x1230, stored as 0x30 0x12. A value
    // wider than its field would spill into its neighbour.
    if (e.kind == Kind::Place) w |= static_cast<uint16_t>((e.slot << 12) | (e.row << 8) | (e.column << 4));
    out.push_back(static_cast<char>(w & 0xFF));
    out.push_back(static_cast<char>(w >> 8));
    if (timed && e.kind == Kind::Place) {
      // Only the difference from the previous placement is stored: placements at steps 5 and 12
      // write 5 and 7. Revives in between leave `steps` alone, and the parser sums in the same
      // way.
      PutVarint(out, static_cast<uint32_t>(e.clockSteps - steps));
      steps = e.clockSteps;
    }
  }
  return out;
}

std::optional<GameRecord> GameRecord::FromBytes(const std::string& bytes, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<GameRecord> {
    if (error) *error = why;
    return std::nullopt;
  };
  auto byte = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
  if (bytes.size() < kHeader) return fail("shorter than its header");
  if (bytes[0] != kMagic0 || bytes[1] != kMagic1) return fail("not a game record");
  if (byte(2) != kVersion) return fail("unknown version");
  const ModeRow* row = FindMode(byte(3));
  if (!row) return fail("unknown mode");
  GameRecord r;
  r.mode = row->mode;
  // Widened to 64 bits before the shift, since the last byte moves up by 56.
  for (int k = 0; k < 8; ++k) r.seed |= static_cast<uint64_t>(byte(4 + static_cast<size_t>(k))) << (8 * k);
  const uint8_t layout = byte(12);
  if (row->rules.hardLayouts) {
    if (layout == kNoLayoutByte || layout >= kHardLayoutsDealt) return fail("hard layout out of range");
    r.hardLayout = layout;
  } else if (layout != kNoLayoutByte) {
    return fail("a hard layout in a mode without one");
  }
  const size_t count = static_cast<size_t>(byte(13) | (byte(14) << 8));
  if (count > kMaxEntries) return fail("too many entries");
  const int n = row->board.size;
  const bool timed = row->rules.clock;
  int steps = 0;
  size_t k = kHeader;
  while (k < bytes.size()) {
    // The loop runs until the bytes end, not until the count is reached, so trailing bytes are
    // refused here instead of being ignored.
    if (r.entries.size() >= count) return fail("more entries than the header says");
    if (!r.entries.empty() && r.entries.back().kind == Kind::Double) return fail("an entry after the double");
    if (k + 2 > bytes.size()) return fail("truncated entry");
    const uint16_t w = static_cast<uint16_t>(byte(k) | (byte(k + 1) << 8));
    k += 2;
    Entry e;
    const int kind = w >> 14;
    // Two bits can also hold 3, which names no kind, so this comes before the cast.
    if (kind > 2) return fail("unknown entry kind");
    e.kind = static_cast<Kind>(kind);
    if (e.kind == Kind::Place) {
      e.slot = (w >> 12) & 0x3;
      e.row = (w >> 8) & 0xF;
      e.column = (w >> 4) & 0xF;
      if ((w & 0xF) != 0) return fail("stray bits in a placement");
      // The fields can hold slot 3 and row or column 15, more than the tray or an 8 or 10 wide
      // board has. Whether the piece fits there is left to the replay.
      if (e.slot >= 3 || e.row >= n || e.column >= n) return fail("placement off the tray or the board");
      if (timed) {
        uint32_t delta = 0;
        int shift = 0, used = 0;
        for (;;) {
          if (k >= bytes.size()) return fail("truncated clock steps");
          const uint8_t b = byte(k++);
          delta |= static_cast<uint32_t>(b & 0x7F) << shift;
          shift += 7;
          ++used;
          if (!(b & 0x80)) {
            // A final zero byte after others adds nothing: 0x85 0x00 would be 5 again, so only
            // 0x05 is accepted. A lone 0x00 is a proper zero.
            if (b == 0 && used > 1) return fail("clock steps not in shortest form");
            break;
          }
          // Reached only when the byte just read asks for another one.
          if (used == kMaxStepBytes) return fail("clock steps too large");
        }
        steps += static_cast<int>(delta);
        e.clockSteps = steps;
      }
    } else if ((w & 0x3FFF) != 0) {
      return fail("stray bits in an entry");
    }
    r.entries.push_back(e);
  }
  if (r.entries.size() != count) return fail("fewer entries than the header says (cut short)");
  return r;
}

std::string GameRecord::ToText() const { return Base64Encode(ToBytes()); }

std::optional<GameRecord> GameRecord::FromText(const std::string& text, std::string* error) {
  const auto bytes = Base64Decode(text);
  if (!bytes) {
    if (error) *error = "not base64";
    return std::nullopt;
  }
  return FromBytes(*bytes, error);
}

std::string Base64Encode(const std::string& bytes) {
  std::string out;
  // Every started group of 3 bytes takes 4 letters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t k = 0;
  // Goes through an unsigned byte first; where char is signed, a byte above 0x7F would otherwise
  // spread ones over the rest of its group.
  auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
  for (; k + 3 <= bytes.size(); k += 3) {
    const uint32_t v = (at(k) << 16) | (at(k + 1) << 8) | at(k + 2);
    for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 0x3F]);
  }
  const size_t rest = bytes.size() - k;
  if (rest == 1) {
    const uint32_t v = at(k) << 16;
    // Eight bits fill one letter and a third of the next, whose low 4 bits stay zero: "T" (0x54)
    // becomes "VA==".
    out += {kAlphabet[(v >> 18) & 0x3F], kAlphabet[(v >> 12) & 0x3F], '=', '='};
  } else if (rest == 2) {
    const uint32_t v = (at(k) << 16) | (at(k + 1) << 8);
    out += {kAlphabet[(v >> 18) & 0x3F], kAlphabet[(v >> 12) & 0x3F], kAlphabet[(v >> 6) & 0x3F], '='};
  }
  return out;
}

std::optional<std::string> Base64Decode(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::array<int, 256> value;
  // The -1 also covers '=', so padding anywhere but in the last two places of the text fails the
  // lookup.
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[static_cast<uint8_t>(kAlphabet[i])] = i;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t k = 0; k < text.size(); k += 4) {
    const bool last = k + 4 == text.size();
    int v[4];
    int pad = 0;
    for (int q = 0; q < 4; ++q) {
      const char c = text[k + static_cast<size_t>(q)];
      if (c == '=' && last && q >= 2) {
        ++pad;
        v[q] = 0;
        continue;
      }
      if (pad > 0) return std::nullopt;  // a letter after padding
      v[q] = value[static_cast<uint8_t>(c)];
      if (v[q] < 0) return std::nullopt;
    }
    const uint32_t w = static_cast<uint32_t>((v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3]);
    // The bits the padding stands for must be zero (one text per byte string).
    if ((pad == 1 && (w & 0xFF)) || (pad == 2 && (w & 0xFFFF))) return std::nullopt;
    out.push_back(static_cast<char>((w >> 16) & 0xFF));
    if (pad < 2) out.push_back(static_cast<char>((w >> 8) & 0xFF));
    if (pad < 1) out.push_back(static_cast<char>(w & 0xFF));
  }
  return out;
}

}  // namespace rules
