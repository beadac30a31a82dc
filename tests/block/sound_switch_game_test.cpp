// The sound switch in a real game: with it off, a move that clears two lines (drop, erase,
// voices, shake) makes no sound at all, and switching it on again brings them back.
#include <string>

#include "block/block_fixture.h"
#include "block/data.h"

namespace block_test {
namespace {

constexpr int kDot = 0;  // the one-cell piece

class SoundSwitchGameTest : public BlockGameTest {};

TEST_F(SoundSwitchGameTest, ATwoLineClearIsSilentWithTheSwitchOffAndVoicedWithItOn) {
  const std::vector<std::string> board = {".......2", ".......2", ".......2", ".......2",
                                          ".......2", ".......2", ".......2", "1111111."};
  for (int isSound : {0, 1}) {
    SCOPED_TRACE(isSound);
    Start(rules::Mode::Classic, Record(board, {{kDot, 1, 3}}, 100));
    block::Data::isSound = isSound;
    const size_t before = game->Backend().Sounds().size();
    Place(0, 0, 7);
    game->Advance(2.0);  // the wave, the label and the voices have all run
    EXPECT_EQ(Score(), 100 + 1 + 216) << "the clear itself happened";
    const size_t played = game->Backend().Sounds().size() - before;
    if (isSound == 0) {
      EXPECT_EQ(played, 0u);
    } else {
      EXPECT_EQ(SoundCount("move"), 1);
      EXPECT_GE(SoundCount("erase"), 1);
      EXPECT_EQ(SoundCount("sound_good"), 2);
    }
  }
  block::Data::isSound = 1;
}

}  // namespace
}  // namespace block_test
