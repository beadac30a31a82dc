// The Sudoku scene's sound manager: the mode's sounds by id, the two saved switches, delayed
// plays and the looping music.
#include "framework/sudoku_fixture.h"
#include "platform/ui.h"

namespace framework_test {
namespace {
using Type = quorvel::SoundManager::SoundType;
constexpr const char* kMusic = "Sounds/music_sudoku";

class SoundManagerTest : public SudokuSceneTest {
 protected:
  // Counts the scene objects named "sound_" plus the id. Each playing sound has such an object of
  // its own, so this shows copies and leftovers that the manager's lists alone would not prove.
  int Carriers(const std::string& id) {
    int n = 0;
    for (eng::SceneObject* o : eng::AllObjects())
      if (o->name == "sound_" + id) ++n;
    return n;
  }
};

// With no saved section the defaults apply. The music must have started once during Start's
// frames, be listed as looping and have a single carrier.
TEST_F(SoundManagerTest, WithNoFileBothSwitchesAreOnAndTheMusicLoopsFromTheFirstFrame) {
  Start();
  EXPECT_TRUE(Sounds().IsMusicOn());
  EXPECT_TRUE(Sounds().IsSoundEffectsOn());
  EXPECT_EQ(1, ClipPlays(kMusic));
  ASSERT_EQ(1u, Sounds().LoopingAudioSources().size());
  EXPECT_EQ("music", Sounds().LoopingAudioSources()[0].soundInfo->id);
  EXPECT_EQ(1, Carriers("music"));
}

TEST_F(SoundManagerTest, EveryIdTheModeAsksForPlaysItsClip) {
  Start();
  for (const char* id :
       {"number-placed", "number-incorrect", "erased", "note", "hint-placed", "puzzle-complete", "lose", "button"}) {
    SCOPED_TRACE(id);
    // Effects from earlier rounds may still be playing, so each id is checked by growth of the
    // list. The looping music sits in a separate list and does not disturb the count.
    const size_t before = Sounds().PlayingAudioSources().size();
    Sounds().Play(id);
    EXPECT_EQ(before + 1, Sounds().PlayingAudioSources().size());
    EXPECT_TRUE(Sounds().PlayingAudioSources().back().audioSource->IsPlaying());  // the clip exists
  }
  EXPECT_FALSE(logs->Contains("was not found"));
}

// Two plays of one id in a frame must not be merged. One second is enough for both to finish and
// for their carriers to go.
TEST_F(SoundManagerTest, TheSameEffectTwiceInOneFrameGetsTwoCarriersBothRemovedWhenDone) {
  Start();
  Sounds().Play("number-placed");
  Sounds().Play("number-placed");
  Frames(1);
  EXPECT_EQ(2, Carriers("number-placed"));
  EXPECT_EQ(2, ClipPlays("Sounds/number-placed"));
  game->Advance(1.0);
  EXPECT_EQ(0, Carriers("number-placed"));
  EXPECT_TRUE(Sounds().PlayingAudioSources().empty());
}

// The delay is 0.5 s: at 0.3 s the carrier exists but the clip has not started, and at 0.6 s it
// has played once.
TEST_F(SoundManagerTest, ADelayedPlayStartsLaterAndCountsAsPlayingMeanwhile) {
  Start();
  Sounds().Play("lose", false, 0.5f);
  game->Advance(0.3);
  EXPECT_EQ(0, ClipPlays("Sounds/lose"));
  EXPECT_EQ(1, Carriers("lose"));
  game->Advance(0.3);
  EXPECT_EQ(1, ClipPlays("Sounds/lose"));
}

// Covers the difference between the looping music, which comes back with the switch, and a
// one-shot copy of the same clip, which is gone for good.
TEST_F(SoundManagerTest, MusicSwitchedOffStopsAllMusicAndBackOnRestartsOnlyTheLoopFromItsStart) {
  Start();
  Sounds().Play("music", false, 0);  // a one-shot copy: stopped too
  Frames(1);
  Sounds().SetSoundTypeOnOff(Type::Music, false);
  Frames(1);
  EXPECT_EQ(0, Carriers("music"));
  EXPECT_TRUE(Sounds().LoopingAudioSources().empty());
  EXPECT_TRUE(Sounds().PlayingAudioSources().empty());
  Sounds().Play("music");
  EXPECT_EQ(0, Carriers("music"));  // silently not played
  // ClipPlays counts over the whole test, so the restart is measured against this figure: plus 1
  // means the loop alone came back, plus 2 would mean the one-shot did too.
  const int plays = ClipPlays(kMusic);
  Sounds().SetSoundTypeOnOff(Type::Music, true);
  EXPECT_EQ(plays + 1, ClipPlays(kMusic));
  Sounds().SetSoundTypeOnOff(Type::Music, true);  // already on: no second copy
  EXPECT_EQ(plays + 1, ClipPlays(kMusic));
  EXPECT_EQ(1u, Sounds().LoopingAudioSources().size());
}

// Plays an effect while its switch is off, then the same effect as a loop with the switch on, and
// stops it by id.
TEST_F(SoundManagerTest, EffectsSwitchedOffAreSilentAndStoppingByIdEndsLoopsToo) {
  Start();
  Sounds().SetSoundTypeOnOff(Type::SoundEffect, false);
  Sounds().Play("note");
  EXPECT_EQ(0, ClipPlays("Sounds/note"));
  Sounds().SetSoundTypeOnOff(Type::SoundEffect, true);
  Sounds().Play("note", true, 0);
  Frames(1);
  EXPECT_EQ(1, Carriers("note"));
  // Stopping goes by id, not by sound type or by looping, so the music loop must still be listed
  // afterwards.
  Sounds().Stop("note");
  Frames(1);
  EXPECT_EQ(0, Carriers("note"));
  EXPECT_EQ(1u, Sounds().LoopingAudioSources().size());  // the music keeps going
}

// An id without a sound entry must be logged by name and must not leave a carrier object behind.
TEST_F(SoundManagerTest, AnUnknownIdIsLoggedAndPlaysNothing) {
  Start();
  Sounds().Play("fanfare");
  EXPECT_TRUE(logs->Contains("[SoundManager] There is no Sound Info with the given id: fanfare"));
  EXPECT_EQ(0, Carriers("fanfare"));
}

// Saves by both routes, going to the background and leaving the scene, each after a different
// switch has changed. The second visit must find both off.
TEST_F(SoundManagerTest, TheSwitchesAreSavedAndRestoredInTheNextVisit) {
  Start();
  Sounds().SetSoundTypeOnOff(Type::Music, false);
  game->Background();
  EXPECT_EQ(R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true}})", ReadSaveFile());
  Sounds().SetSoundTypeOnOff(Type::SoundEffect, false);
  Stop();  // leaving the scene saves again
  // Stop has dropped the game but not the data directory, so this start reads the file the first
  // visit wrote.
  Start();
  EXPECT_FALSE(Sounds().IsMusicOn());
  EXPECT_FALSE(Sounds().IsSoundEffectsOn());
  // ClipPlays keeps what it has collected across visits. It must not be called before Stop here,
  // or the music of the first visit would be counted.
  EXPECT_EQ(0, ClipPlays(kMusic));
  const eng::Json dump = game->Dump();
  ASSERT_NE(nullptr, dump.Get("sudoku"));
  EXPECT_FALSE(dump.Get("sudoku")->Get("music")->AsBool(true));
  EXPECT_FALSE(dump.Get("sudoku")->Get("effects")->AsBool(true));
}

// Clicks one button while the manager exists and another after the scene has changed to the menu,
// comparing the play count of the button clip.
TEST_F(SoundManagerTest, FrameworkButtonsPlayTheirSoundAndWithoutAManagerStaySilent) {
  Start();
  const int before = ClipPlays("Sounds/sudoku_button");
  ASSERT_TRUE(game->Click("HomeButton"));  // the placeholder's way back to the menu
  EXPECT_EQ(before + 1, ClipPlays("Sounds/sudoku_button"));
  // Lets the scene change finish. With the Sudoku scene gone its dump field is null and no sound
  // manager is left for the next button.
  game->Advance(0.5);
  EXPECT_EQ("Menu", game->Dump().Get("scene")->AsString());
  EXPECT_TRUE(game->Dump().Get("sudoku")->IsNull());
  // Built in the menu with the same sound id as a framework button, so a silent click can only
  // come from the absent manager.
  auto* b = eng::CreateObject("Loose")->AddComponent<eng::Button>();
  b->object().AddComponent<quorvel::ButtonSound>()->soundId = "button";
  Frames(1);
  b->Click();
  EXPECT_EQ(before + 1, ClipPlays("Sounds/sudoku_button"));
}

}  // namespace
}  // namespace framework_test
