// The game record's binary and text forms: round trip, size, and the strict reader.
#include "rules/game_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using rules::GameRecord;
using rules::Mode;

// Builds a record to exercise the format, not a playable game: the moves are arithmetic patterns
// that stay on the tray and the board, and nothing checks that pieces fit. On an 8 x 8 board, k =
// 4 gives slot 1, row 4, column 4 and clock step 1.
GameRecord Sample(Mode mode, size_t moves) {
  GameRecord r{mode, 0x0123456789abcdefull, rules::Row(mode).rules.hardLayouts ? 7 : GameRecord::kNoLayout, {}};
  const int n = rules::Row(mode).board.size;
  for (size_t k = 0; k < moves; ++k)
    r.entries.push_back({GameRecord::Kind::Place, static_cast<int>(k % 3), static_cast<int>(k * 7 % n),
                         static_cast<int>(k * 3 % n), static_cast<int>(k / 3)});
  // Clock steps belong only to modes with a clock, and the round trip compares them too.
  if (!rules::Row(mode).rules.clock)
    for (auto& e : r.entries) e.clockSteps = 0;
  // The double must stay last, since the reader refuses an entry after it.
  r.entries.push_back({GameRecord::Kind::Revive});
  r.entries.push_back({GameRecord::Kind::Double});
  return r;
}

TEST(GameRecord, RoundTripsInEveryModeAndAThousandMovesFitInFourKilobytes) {
  for (const rules::ModeRow& m : rules::AllModes()) {
    const GameRecord r = Sample(m.mode, 1000);
    std::string error;
    const auto back = GameRecord::FromText(r.ToText(), &error);
    ASSERT_TRUE(back) << m.name << ": " << error;
    EXPECT_EQ(*back, r) << m.name;
    EXPECT_LE(r.ToBytes().size(), 4096u) << m.name;
  }
  // Only Classic, whose moves carry no clock steps, is held to the limit as text as well.
  EXPECT_LE(Sample(Mode::Classic, 1000).ToText().size(), 4096u);
}

TEST(GameRecord, TheReaderRefusesWhatIsNotARecord) {
  const std::string good = Sample(Mode::Timed, 10).ToBytes();
  const std::string classic = Sample(Mode::Classic, 10).ToBytes();
  // Takes the string by value, so each case spoils its own copy. Byte 2 is the version, 3 the
  // mode, 12 the layout and 13 the low byte of the entry count; entries start at 15.
  auto with = [](std::string s, size_t at, char c) {
    s[at] = c;
    return s;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"truncated header", good.substr(0, 14)},
      {"cut short by whole entries", classic.substr(0, classic.size() - 4)},
      {"truncated entry", good.substr(0, good.size() - 3)},
      {"truncated clock steps", with(good.substr(0, 17), 13, 1)},
      {"wrong magic", with(good, 0, 'X')},
      {"unknown version", with(good, 2, 2)},
      {"unknown mode", with(good, 3, 12)},
      {"layout outside hard mode", with(classic, 12, 3)},
      {"more entries than the header says", with(classic, 13, 11)},
      {"placement off the tray", with(classic, 16, static_cast<char>(0x30))},
      {"stray bits", with(classic, 15, 1)},
      {"unknown kind", with(classic, 16, static_cast<char>(0xC0))},
      {"entry after the double", with(classic + std::string("\x00\x00", 2), 13, 13)},
      {"timed steps not in shortest form", with(good.substr(0, 17) + std::string("\x80\x00", 2), 13, 1)},
      {"timed steps too large", with(good.substr(0, 17) + std::string("\xff\xff\xff\x01", 4), 13, 1)},
  };
  for (const auto& c : cases) EXPECT_FALSE(GameRecord::FromBytes(c.bytes)) << c.what;
  // The same bytes read as another mode's record are refused or read differently.
  const auto asClassic = GameRecord::FromBytes(with(good, 3, 8));
  EXPECT_TRUE(!asClassic || asClassic->entries != GameRecord::FromBytes(good)->entries);
}

TEST(GameRecord, Base64IsStrict) {
  // Lengths 0 to 4 cover each amount of padding; the last string needs its explicit length because
  // it begins with a NUL.
  for (const std::string& s : std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)})
    EXPECT_EQ(rules::Base64Decode(rules::Base64Encode(s)), s);
  // "YR==" has the right shape, but R leaves a set bit that the single decoded byte drops; "YQ=="
  // is the strict spelling.
  for (const char* bad : {"abc", "ab=c", "a===", "ab\n=", "YQ==YQ==", "YR==", "!!!!"})
    EXPECT_FALSE(rules::Base64Decode(bad)) << bad;
}

}  // namespace
