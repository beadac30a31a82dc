// The puzzle clock counts only while the player can play, and the save file follows every
// change as it happens: the real scene, driven by taps, keys and the demo adverts.
#include <algorithm>
#include <functional>

#include "framework/popup_manager.h"
#include "framework/save_manager.h"
#include "framework/sound_manager.h"
#include "framework/utilities.h"
#include "platform/ads.h"
#include "sdk/demo_overlay.h"
#include "services/ad_manager.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku/theme/theme_manager.h"
#include "sudoku_fixture.h"

namespace sudoku_test {
namespace {
using namespace quorvel::Sudoku;

class ClockTest : public SudokuModeTest {
 protected:
  float Time() { return Puzzle().elapsedTime; }
  // Seconds the clock counted over `seconds` of play.
  float Counted(double seconds) {
    const float t0 = Time();
    game->Advance(seconds);
    return Time() - t0;
  }
  void FiveMistakes() {
    const auto cell = FirstOpenCell();
    TapCell(cell.first, cell.second);
    for (int i = 0; i < 5; ++i) {
      TapNumber(WrongNumber(cell.first, cell.second));
      Click("EraseButton");
    }
  }
  // Solves the puzzle by taps; the completion popup opens.
  void Solve() {
    SolveAllButOne();
    const auto last = FirstOpenCell();
    TapCell(last.first, last.second);
    TapNumber(Puzzle().GetCorrectNumber(last.first, last.second));
    Frames(60);  // the completion wave, then the card
  }
};

TEST_F(ClockTest, StandsInTheBackgroundAndUnderTheGameOverPopup) {
  Start();
  EXPECT_NEAR(Counted(1.0), 1.0f, 0.05f);
  game->Background();
  EXPECT_EQ(Counted(5.0), 0.0f);
  game->Foreground();
  EXPECT_NEAR(Counted(1.0), 1.0f, 0.05f);

  FiveMistakes();
  ASSERT_EQ(OpenPopups(), std::vector<std::string>{"game_over"});
  EXPECT_FALSE(GM().ClockRuns());
  EXPECT_EQ(Counted(3.0), 0.0f);
  ASSERT_TRUE(game->Click("NEW GAME"));
  Frames(30);
  EXPECT_GT(Counted(1.0), 0.9f) << "the new puzzle's clock runs";
}

TEST_F(ClockTest, StandsUnderTheRewardedAdvertAndTheInterstitialAfterNextPuzzle) {
  startingHints = 0;
  Start(true);  // the program's ad manager on the demo network
  const auto cell = FirstOpenCell();
  TapCell(cell.first, cell.second);
  ASSERT_TRUE(Click("HintButton"));
  Frames(30);
  ASSERT_TRUE(game->Click("WATCH VIDEO"));
  Frames(5);
  ASSERT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Rewarded);
  EXPECT_EQ(Counted(6.0), 0.0f);
  ASSERT_TRUE(sdk::demo::FinishFullScreen());
  Frames(30);
  EXPECT_EQ(quorvel::CurrencyManager::Instance()->GetAmount("hints"), 1);
  EXPECT_GT(Counted(1.0), 0.9f);

  // The next interstitial occasion shows one: it comes as NEXT PUZZLE deals the next puzzle.
  ASSERT_NE(services::AdManager::Instance, nullptr);
  services::AdManager::Instance->interstitialAdcount = 100;
  Solve();
  ASSERT_EQ(OpenPopups(), std::vector<std::string>{"puzzle_complete"});
  Frames(30);
  ASSERT_TRUE(game->Click("NEXT PUZZLE"));
  Frames(5);
  ASSERT_EQ(eng::ads::ShowingOverlay(), eng::ads::Overlay::Interstitial);
  ASSERT_NE(GM().ActivePuzzleData(), nullptr);
  EXPECT_EQ(Counted(5.0), 0.0f);
  EXPECT_EQ(Time(), 0.0f) << "the new puzzle waited behind the advert";
  ASSERT_TRUE(sdk::demo::CloseFullScreen());
  Frames(5);
  EXPECT_GT(Counted(1.0), 0.9f);
}

TEST_F(ClockTest, EscapeOnTheCompletionPopupGoesOnAsNextPuzzleDoes) {
  Start();
  const std::string group = Puzzle().groupId;
  Solve();
  ASSERT_EQ(OpenPopups(), std::vector<std::string>{"puzzle_complete"});
  Frames(30);
  TakeEvents();
  game->Key("back");
  Frames(30);
  EXPECT_TRUE(OpenPopups().empty());
  ASSERT_NE(GM().ActivePuzzleData(), nullptr) << "a new puzzle is in play";
  EXPECT_EQ(Puzzle().groupId, group);
  EXPECT_EQ(Puzzle().GetCellType(FirstOpenCell().first, FirstOpenCell().second), CellType::Blank);
  const auto events = TakeEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "level_up"), events.end()) << "counted as the button counts it";
  EXPECT_EQ(GM().GetPuzzleGroup(group)->PuzzlesCompleted, 1);
  EXPECT_GT(Counted(1.0), 0.9f);
}

// ---- the save file follows the game

class SaveAfterChangeTest : public SudokuModeTest {
 protected:
  quorvel::SaveManager& Saves() { return *quorvel::SaveManager::Instance(); }
  // What the file would hold now, written as the manager writes it.
  eng::Json StateNow() {
    eng::Json root = eng::Json::MakeObject();
    for (quorvel::ISaveable* s : Saves().Saveables()) root.Set(s->SaveId(), s->Save());
    return root;
  }
  // The file holds the game as it is (the clock aside, which moves every frame).
  ::testing::AssertionResult FileHoldsTheState() {
    auto file = eng::Json::Parse(ReadSaveFile());
    // Both through the writer's text, so numbers compare as the file holds them.
    auto now = eng::Json::Parse(quorvel::Utilities::ConvertToJsonString(StateNow()));
    if (!file || !now) return ::testing::AssertionFailure() << "no readable save file";
    for (eng::Json* j : {&*file, &*now})
      if (j->Get("game_manager") && j->Get("game_manager")->Has("activePuzzle"))
        (*j)["game_manager"]["activePuzzle"].Set("elapsedTime", 0);
    const std::string a = file->Dump(), b = now->Dump();
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "file:  " << a << "\nstate: " << b;
  }
};

TEST_F(SaveAfterChangeTest, EveryKindOfChangeReachesTheFileByTheNextFrames) {
  Start();
  const auto cell = FirstOpenCell();
  const int right = Puzzle().GetCorrectNumber(cell.first, cell.second);
  // Each step is a player's action; "urgent" ones are written on the very next frame.
  const struct Step {
    const char* what;
    std::function<void()> act;
    bool urgent;
  } steps[] = {
      {"a wrong number", [&] { TapCell(cell.first, cell.second), TapNumber(WrongNumber(cell.first, cell.second)); },
       false},
      {"an erase", [&] { Click("EraseButton"); }, false},
      {"a note", [&] { Click("NotesButton"), TapNumber(right), Click("NotesButton"); }, false},
      {"an undo", [&] { Click("UndoButton"); }, false},
      {"a hint", [&] { Click("HintButton"); }, true},
      {"a setting", [&] { GM().SetGameSetting("notes", false); }, true},
      {"a theme", [&] { ThemeManager::Instance()->SetActiveTheme(1); }, true},
      {"the music switch",
       [&] { quorvel::SoundManager::Instance()->SetSoundTypeOnOff(quorvel::SoundManager::SoundType::Music, false); },
       true},
  };
  for (const Step& s : steps) {
    const int writes = Saves().FileWrites();
    s.act();
    if (s.urgent) {
      Frames(1);
      EXPECT_GT(Saves().FileWrites(), writes) << s.what << " was not written on the next frame";
    }
    game->Advance(quorvel::SaveManager::kMinSaveInterval + 0.05);
    EXPECT_TRUE(FileHoldsTheState()) << "after " << s.what;
  }
}

TEST_F(SaveAfterChangeTest, FastInputCostsAFewWritesASecondAndTheClockIsWrittenAsItRuns) {
  Start();
  game->Advance(1.0);
  const int writes = Saves().FileWrites();
  // Thirty taps, one every other frame (half a second): notes toggled on and off.
  Click("NotesButton");
  for (int i = 0; i < 15; ++i) {
    TapNumber(1 + i % 9);
    Frames(1);
  }
  const int during = Saves().FileWrites() - writes;
  EXPECT_LE(during, 4) << "one write per quarter second at most";
  EXPECT_GE(during, 1);
  game->Advance(0.5);
  EXPECT_TRUE(FileHoldsTheState());
  // Left alone, the clock still reaches the file every couple of seconds.
  game->Advance(5.0);
  const auto file = eng::Json::Parse(ReadSaveFile());
  ASSERT_TRUE(file);
  const double saved = file->Get("game_manager")->Get("activePuzzle")->Get("elapsedTime")->AsDouble();
  EXPECT_GT(saved, Puzzle().elapsedTime - GameManager::kClockSaveSeconds - 0.1);
}

TEST_F(SaveAfterChangeTest, ACompletionIsWrittenWithItsStatisticsAndHintAtOnce) {
  Start();
  const int hints = quorvel::CurrencyManager::Instance()->GetAmount("hints");
  SolveAllButOne();
  const auto last = FirstOpenCell();
  TapCell(last.first, last.second);
  game->Advance(1.0);
  TapNumber(Puzzle().GetCorrectNumber(last.first, last.second));  // its frame ran the tap
  Frames(1);
  const auto file = eng::Json::Parse(ReadSaveFile());
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->Get("game_manager")->Has("activePuzzle")) << "the finished puzzle would come back";
  EXPECT_EQ(file->Get("currency_manager")->Get("amounts")->Get("hints")->AsInt(), hints + 1);
  EXPECT_EQ(file->Get("game_manager")->Get("savedPuzzleGroups")->At(0).Get("data")->Get("puzzles_completed")->AsInt(),
            1);
}

}  // namespace
}  // namespace sudoku_test
