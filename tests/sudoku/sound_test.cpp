// What the player hears in the Sudoku after the block game's menu: the block music rests
// (paused) and the Sudoku loop plays, and still every sound the mode makes gets an effect
// channel of its own, as the window's device would play it.
#include <set>
#include <string>

#include "backend/headless/headless_backend.h"
#include "engine/backend.h"
#include "framework/sound_manager.h"
#include "sudoku_fixture.h"

namespace sudoku_test {
namespace {

class SudokuSoundTest : public SudokuModeTest {
 protected:
  // The clips sounding on effect channels now (channels whose clip has not ended).
  std::multiset<std::string> EffectsOnChannels() {
    std::multiset<std::string> out;
    for (const auto& [channel, ch] : game->Backend().EffectChannels()) {
      EXPECT_GE(channel, eng::kMusicChannels);
      out.insert(ch.path.substr(ch.path.find_last_of('/') + 1));
    }
    return out;
  }
  int MusicSounding(const std::string& stem, bool paused) {
    int n = 0;
    for (const auto& [channel, ch] : game->Backend().Channels())
      n += ch.path.find(stem) != std::string::npos && ch.paused == paused;
    return n;
  }
};

TEST_F(SudokuSoundTest, EverySoundOfTheModeIsHeardBesideBothMusics) {
  Start(true);
  ASSERT_EQ(MusicSounding("music_background", true), 1) << "the menu's music rests under the Sudoku";
  ASSERT_EQ(MusicSounding("music_sudoku", false), 1);
  quorvel::SoundManager& sounds = *quorvel::SoundManager::Instance();
  const char* kIds[] = {"number-placed", "number-incorrect", "erased", "note",
                        "hint-placed",   "puzzle-complete",  "lose",   "button"};
  for (const char* id : kIds) sounds.Play(id);  // all in one frame, the busiest case
  const auto heard = EffectsOnChannels();
  for (const char* clip : {"number-placed.ogg", "number-incorrect.ogg", "erased.ogg", "note.ogg", "hint-placed.ogg",
                           "puzzle-complete.ogg", "lose.ogg", "sudoku_button.ogg"})
    EXPECT_EQ(heard.count(clip), 1u) << clip;
  for (const auto& p : sounds.PlayingAudioSources()) EXPECT_TRUE(p.audioSource->IsAudible()) << p.soundInfo->id;
  EXPECT_FALSE(logs->Contains("no free music channel"));
  // Neither music moved for them.
  EXPECT_EQ(MusicSounding("music_background", true), 1);
  EXPECT_EQ(MusicSounding("music_sudoku", false), 1);
}

TEST_F(SudokuSoundTest, ANumberPlacedByTapsSoundsWithTheMusicOff) {
  Start(true);
  quorvel::SoundManager::Instance()->SetSoundTypeOnOff(quorvel::SoundManager::SoundType::Music, false);
  Frames(2);
  const auto [row, col] = FirstOpenCell();
  TapCell(row, col);
  Frames(2);
  TapNumber(Puzzle().GetCorrectNumber(row, col));
  EXPECT_EQ(EffectsOnChannels().count("number-placed.ogg"), 1u);
  const int wrongRow = FirstOpenCell().first, wrongCol = FirstOpenCell().second;
  TapCell(wrongRow, wrongCol);
  TapNumber(WrongNumber(wrongRow, wrongCol));
  EXPECT_EQ(EffectsOnChannels().count("number-incorrect.ogg"), 1u);
}

}  // namespace
}  // namespace sudoku_test
