// What helps a player through a puzzle, in the real scene with real key presses and taps: the
// keyboard, the pause and its card, conflicts and ruled-out notes, the same-number highlight on
// notes, and the question before a new puzzle replaces the one in progress.
#include <algorithm>

#include "engine/frame_steps.h"
#include "framework/popup_manager.h"
#include "framework/screen_manager.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "sudoku/board/number_button.h"
#include "sudoku/board/puzzle_board_cell.h"
#include "sudoku/currency/currency_manager.h"
#include "sudoku/screens/sudoku_screens.h"
#include "sudoku_fixture.h"

namespace sudoku_test {
namespace {
using namespace quorvel::Sudoku;

bool Has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

class PlayAidsTest : public SudokuModeTest {
 protected:
  void SetUp() override {
    SudokuModeTest::SetUp();
    Start();
    UseRowZeroPuzzle();
  }
  // The easy file whose first row's last three cells are open (either may be dealt).
  void UseRowZeroPuzzle() {
    for (int i = 0; i < 4 && Puzzle().GetCellType(0, 6) != CellType::Blank; ++i) {
      GM().PlayNewGame(std::string("easy"));
      Frames(2);
    }
    ASSERT_EQ(Puzzle().GetCellType(0, 6), CellType::Blank);
  }
  void Key(const std::string& name) {
    game->Key(name);
    Frames(2);
  }
  std::pair<int, int> Selected() { return {Board().selectedCellRow, Board().selectedCellCol}; }
  PuzzleBoardCell& Cell(int r, int c) { return *Board().activeCells.at(r).at(c); }
  bool PopupOpen(const std::string& id) { return Has(OpenPopups(), id); }
  std::string ClockText() {
    auto* screen = static_cast<GameScreen*>(quorvel::ScreenManager::Instance()->GetScreenById("game"));
    return screen->timeText->text()->text;
  }
};

TEST_F(PlayAidsTest, ArrowsAndWasdMoveTheSelectionAndWrapAtTheEdges) {
  struct Step {
    const char* key;
    std::pair<int, int> then;
  };
  const Step steps[] = {{"right", {0, 1}}, {"left", {0, 0}}, {"left", {0, 8}}, {"up", {8, 8}},  {"s", {0, 8}},
                        {"d", {0, 0}},     {"a", {0, 8}},    {"w", {8, 8}},    {"down", {0, 8}}};
  ASSERT_EQ(Selected(), std::make_pair(0, 0));
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(Selected(), s.then) << "after " << s.key;
    EXPECT_EQ(Cell(s.then.first, s.then.second).BackgroundState() == "primary" ||
                  Cell(s.then.first, s.then.second).BackgroundState() == "highlighted",
              true)
        << "the selection is shown after " << s.key;
  }
}

// A fast typist's keys (or a slow frame) can arrive together: they are taken in the order
// typed, each as often as pressed, so a digit goes into the cell the arrow before it reached.
TEST_F(PlayAidsTest, KeysArrivingInOneFrameAreTakenInOrder) {
  TapCell(0, 6);
  const int a = Puzzle().GetCorrectNumber(0, 7), b = Puzzle().GetCorrectNumber(0, 8);
  for (const std::string& key : {std::string("right"), std::to_string(a), std::string("right"), std::to_string(b),
                                 std::string("left"), std::string("backspace")})
    eng::input_state::Inject({eng::DeviceEvent::Type::Key, {}, key});
  game->Frame();
  EXPECT_EQ(Puzzle().GetNumber(0, 6), -1);
  EXPECT_EQ(Puzzle().GetNumber(0, 7), -1) << "placed, then erased after the move back";
  EXPECT_EQ(Puzzle().GetNumber(0, 8), b);
  EXPECT_EQ(Selected(), std::make_pair(0, 7));
  // Two presses of one key in one frame move twice.
  for (int i = 0; i < 2; ++i) eng::input_state::Inject({eng::DeviceEvent::Type::Key, {}, "down"});
  game->Frame();
  EXPECT_EQ(Selected(), std::make_pair(2, 7));
}

TEST_F(PlayAidsTest, KeysPlaceNoteEraseUndoAndHint) {
  TapCell(0, 6);
  const int right = Puzzle().GetCorrectNumber(0, 6);
  Key(std::to_string(right));
  EXPECT_EQ(Puzzle().GetCellType(0, 6), CellType::Placed);
  Key("backspace");
  EXPECT_EQ(Puzzle().GetNumber(0, 6), -1);
  Key("n");
  EXPECT_TRUE(Board().isNotesOn);
  // Digits of the open cells (the givens' digits are used up and take no key).
  const int a = Puzzle().GetCorrectNumber(0, 7), b = Puzzle().GetCorrectNumber(0, 8);
  Key(std::to_string(a));
  Key(std::to_string(b));
  EXPECT_EQ(Puzzle().GetNotes(0, 6), (std::vector<int>{a, b}));
  Key("delete");
  EXPECT_TRUE(Puzzle().GetNotes(0, 6).empty());
  Key("u");
  std::vector<int> back = Puzzle().GetNotes(0, 6), both{a, b};
  std::sort(back.begin(), back.end());  // an undo may bring notes back in another order
  std::sort(both.begin(), both.end());
  EXPECT_EQ(back, both);
  Key("ctrl+z");
  EXPECT_EQ(Puzzle().GetNotes(0, 6), (std::vector<int>{a}));
  Key(std::to_string(Puzzle().GetCorrectNumber(0, 0)));
  EXPECT_EQ(Puzzle().GetNotes(0, 6), (std::vector<int>{a})) << "a used-up digit's key does nothing";
  Key("n");
  const int hints = quorvel::CurrencyManager::Instance()->GetAmount("hints");
  Key("h");
  EXPECT_EQ(Puzzle().GetCellType(0, 6), CellType::Hint);
  EXPECT_EQ(quorvel::CurrencyManager::Instance()->GetAmount("hints"), hints - 1);
}

TEST_F(PlayAidsTest, KeysDoNothingUnderAPopupOrOnAnotherScreen) {
  TapCell(0, 6);
  ASSERT_TRUE(Click("SettingsButton"));
  Frames(30);
  ASSERT_TRUE(PopupOpen("settings"));
  const int right = Puzzle().GetCorrectNumber(0, 6);
  Key(std::to_string(right));
  Key("right");
  Key("h");
  EXPECT_EQ(Puzzle().GetNumber(0, 6), -1);
  EXPECT_EQ(Selected(), std::make_pair(0, 6));
  Key("back");  // closes the popup
  Frames(30);
  Key("back");  // leaves the game screen
  Frames(30);
  ASSERT_EQ(CurrentScreen(), "main");
  Key(std::to_string(right));
  EXPECT_EQ(Board().activePuzzleData->GetNumber(0, 6), -1);
}

TEST_F(PlayAidsTest, TheMiniTakesOnlyItsSixDigits) {
  GM().PlayNewGame(std::string("mini"));
  Frames(30);
  int row = -1, col = -1;
  for (int r = 0; r < 6 && row < 0; ++r)
    for (int c = 0; c < 6 && row < 0; ++c)
      if (Puzzle().GetCellType(r, c) == CellType::Blank) row = r, col = c;
  ASSERT_GE(row, 0);
  TapCell(row, col);
  Key("7");
  EXPECT_EQ(Puzzle().GetNumber(row, col), -1);
  EXPECT_FALSE(logs->Contains("out of bounds for the board"));
  Key("6");
  EXPECT_EQ(Puzzle().GetNumber(row, col), 6);
}

TEST_F(PlayAidsTest, PauseCoversTheBoardStopsTheClockAndResumesThreeWays) {
  const float before = Puzzle().elapsedTime;
  struct Way {
    const char* pause;   // "click" or a key
    const char* resume;  // a key or a button name
  };
  const Way ways[] = {{"click", "back"}, {"space", "RESUME"}, {"p", "p"}};
  for (const Way& w : ways) {
    if (std::string(w.pause) == "click") {
      ASSERT_TRUE(Click("PauseButton"));
    } else Key(w.pause);
    Frames(30);
    ASSERT_TRUE(GM().IsPaused) << w.pause;
    ASSERT_TRUE(PopupOpen("paused"));
    EXPECT_TRUE(Dump().Get("sudoku")->Get("paused")->AsBool());
    // The card lies over the whole board, in front of it.
    eng::SceneObject* card = quorvel::PopupManager::Instance()->GetPopupById("paused")->object().FindChild("Card");
    ASSERT_NE(card, nullptr);
    const eng::Vec3 c = card->Position(), b = Cell(4, 4).object().Position();
    EXPECT_NEAR(c.x, b.x, 0.01f);
    EXPECT_NEAR(c.y, b.y, 0.01f);
    EXPECT_GE(card->sprite()->size.x, 6.9f);
    EXPECT_LT(c.z, b.z);
    const float paused = Puzzle().elapsedTime;
    Frames(120);
    EXPECT_EQ(Puzzle().elapsedTime, paused) << "the clock stands still";
    // Keys do not reach the board under the card.
    Key("right");
    EXPECT_EQ(Selected(), std::make_pair(0, 0));
    if (std::string(w.resume) == "RESUME") {
      ASSERT_TRUE(Click("RESUME"));
    } else Key(w.resume);
    Frames(30);
    EXPECT_FALSE(GM().IsPaused) << w.resume;
    EXPECT_FALSE(PopupOpen("paused"));
    EXPECT_EQ(CurrentScreen(), "game") << "the back key resumes; it does not leave";
    Frames(60);
    EXPECT_GT(Puzzle().elapsedTime, paused);
  }
  EXPECT_GT(Puzzle().elapsedTime, before);
}

TEST_F(PlayAidsTest, APuzzleComesBackPausedOnlyIfItWasLeftPaused) {
  ASSERT_TRUE(Click("PauseButton"));
  Frames(30);
  Restart();
  EXPECT_TRUE(GM().IsPaused);
  EXPECT_TRUE(PopupOpen("paused"));
  const float t = Puzzle().elapsedTime;
  Frames(60);
  EXPECT_EQ(Puzzle().elapsedTime, t);
  Key("space");
  Frames(30);
  EXPECT_FALSE(GM().IsPaused);
  Restart();
  EXPECT_FALSE(GM().IsPaused);
  EXPECT_FALSE(PopupOpen("paused"));
  // A file written before the pause was saved has no "paused": it plays on.
  Stop();
  std::string text = ReadSaveFile();
  const size_t at = text.find(",\"paused\":false");
  ASSERT_NE(at, std::string::npos);
  text.erase(at, std::string(",\"paused\":false").size());
  WriteSaveFile(text);
  Start();
  EXPECT_FALSE(GM().IsPaused);
  EXPECT_EQ(Puzzle().GetCellType(0, 6), CellType::Blank);
}

TEST_F(PlayAidsTest, ARepeatedDigitIsMarkedWhateverTheMistakesSwitchUntilItGoes) {
  GM().SetGameSetting("numbers", false);  // the givens' digits are used up: keep their buttons
  for (bool showMistakes : {true, false}) {
    GM().SetGameSetting("mistakes", showMistakes);
    // The given at (0, 0) again at (0, 6): it repeats that given in the row and, in the box
    // and column, the given at (1, 6) (the test grid shifts each row by three).
    const int given = Puzzle().GetNumber(0, 0);
    TapCell(0, 6);
    TapNumber(given);
    EXPECT_TRUE(Cell(0, 6).InConflict()) << showMistakes;
    EXPECT_TRUE(Cell(0, 0).InConflict()) << "the digit it repeats is marked too";
    EXPECT_FALSE(Cell(0, 7).InConflict());
    const eng::Json dump = Dump();
    const eng::Json* conflicts = dump.Get("sudoku")->Get("conflicts");
    ASSERT_NE(conflicts, nullptr);
    EXPECT_EQ(conflicts->Dump(), "[[0,0],[0,6],[1,6]]");
    Click("UndoButton");
    EXPECT_FALSE(Cell(0, 6).InConflict());
    EXPECT_FALSE(Cell(0, 0).InConflict());
    EXPECT_EQ(Dump().Get("sudoku")->Get("conflicts")->Dump(), "[]");
  }
  // Two open cells of one row holding the same digit, neither of them given.
  const int n = Puzzle().GetCorrectNumber(0, 6);
  TapCell(0, 6);
  TapNumber(n);
  TapCell(0, 7);
  TapNumber(n);
  EXPECT_TRUE(Cell(0, 6).InConflict());
  EXPECT_TRUE(Cell(0, 7).InConflict());
  Click("EraseButton");
  EXPECT_FALSE(Cell(0, 6).InConflict());
}

TEST_F(PlayAidsTest, NotesShowWhatTheSelectedDigitAndThePlacedOnesSay) {
  GM().SetGameSetting("notes", false);  // auto-clear off: ruled-out notes stay, dimmed
  const int right7 = Puzzle().GetCorrectNumber(0, 7);
  const int right6 = Puzzle().GetCorrectNumber(0, 6);  // given at (8, 7), in (0, 7)'s column
  TapCell(0, 7);
  Click("NotesButton");
  TapNumber(right7);
  TapNumber(right6);
  Click("NotesButton");
  EXPECT_EQ(Cell(0, 7).DimmedNotes(), (std::vector<int>{right6})) << "a given rules a note out";
  TapCell(0, 6);
  TapNumber(right7);  // wrong here, and in (0, 7)'s row
  std::vector<int> both{right6, right7};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(Cell(0, 7).DimmedNotes(), both) << "a placed number rules a note out";
  EXPECT_EQ(Cell(0, 7).HighlightedNote(), right7) << "the selected cell shows it";
  TapCell(8, 7);
  EXPECT_EQ(Cell(0, 7).HighlightedNote(), right6);
  TapCell(0, 6);
  Click("EraseButton");
  EXPECT_EQ(Cell(0, 7).DimmedNotes(), (std::vector<int>{right6})) << "erasing brings the note back";
  EXPECT_EQ(Cell(0, 7).HighlightedNote(), -1);
}

TEST_F(PlayAidsTest, NewGameAsksBeforeItReplacesAPuzzleInProgress) {
  const PuzzleData* before = GM().ActivePuzzleData();
  TapCell(0, 6);
  TapNumber(Puzzle().GetCorrectNumber(0, 6));
  Key("back");
  Frames(30);
  ASSERT_EQ(CurrentScreen(), "main");
  for (const char* answer : {"KEEP PLAYING", "back", "START NEW"}) {
    ASSERT_TRUE(Click("NewGameButton"));
    Frames(30);
    ASSERT_TRUE(Click("Medium"));
    Frames(30);
    ASSERT_TRUE(PopupOpen("confirm_new")) << answer;
    if (std::string(answer) == "back") Key("back");
    else ASSERT_TRUE(Click(answer));
    Frames(40);
    EXPECT_FALSE(PopupOpen("confirm_new"));
    if (std::string(answer) == "START NEW") {
      EXPECT_EQ(GM().ActivePuzzleData()->groupId, "medium");
      EXPECT_EQ(CurrentScreen(), "game");
    } else {
      EXPECT_EQ(GM().ActivePuzzleData(), before) << answer << " keeps the puzzle";
      EXPECT_EQ(Puzzle().GetCellType(0, 6), CellType::Placed);
      EXPECT_EQ(CurrentScreen(), "main");
    }
  }
}

TEST_F(PlayAidsTest, TheLastDigitSetsOffAWaveFromItsCellThenTheCard) {
  SolveAllButOne();
  const auto last = FirstOpenCell();
  TapCell(last.first, last.second);
  eng::audio::ClearPlayed();
  game->TapWorld(Board().numberButtons.at(Puzzle().GetCorrectNumber(last.first, last.second) - 1)->object().Position());
  // Frame by frame: the wave leaves the last cell first and reaches the far corner later, and
  // the card waits for it.
  int firstLit = -1, farLit = -1, cardAt = -1;
  const int farRow = last.first < 4 ? 8 : 0, farCol = last.second < 4 ? 8 : 0;
  for (int f = 0; f < 90 && cardAt < 0; ++f) {
    Frames(1);
    if (firstLit < 0 && Cell(last.first, last.second).Wave() > 0) firstLit = f;
    if (farLit < 0 && Cell(farRow, farCol).Wave() > 0) farLit = f;
    if (PopupOpen("puzzle_complete")) cardAt = f;
  }
  ASSERT_GE(firstLit, 0) << "the wave starts at the last digit";
  ASSERT_GT(farLit, firstLit) << "and runs outwards";
  ASSERT_GT(cardAt, farLit) << "the card comes after it";
  EXPECT_LE(cardAt, 60) << "within a second";
  for (auto& row : Board().activeCells)
    for (PuzzleBoardCell* cell : row) EXPECT_EQ(cell->Wave(), 0.0f);
  // Its sound plays.
  bool sounded = false;
  for (const auto& s : eng::audio::TakePlayed()) sounded = sounded || s.name == "Sounds/puzzle-complete";
  EXPECT_TRUE(sounded);
}

TEST_F(PlayAidsTest, TheBackKeyDuringTheWaveLeavesTheCardOnTheGameScreen) {
  SolveAllButOne();
  const auto last = FirstOpenCell();
  TapCell(last.first, last.second);
  TapNumber(Puzzle().GetCorrectNumber(last.first, last.second));
  ASSERT_TRUE(Board().WaveRunning());
  Key("back");
  Frames(90);
  EXPECT_EQ(CurrentScreen(), "game");
  EXPECT_TRUE(PopupOpen("puzzle_complete"));
}

TEST_F(PlayAidsTest, TheClockKeepsTheFinishingTimeUnderTheWaveAndTheCard) {
  SolveAllButOne();
  Frames(130);  // a couple of seconds on the clock
  const auto last = FirstOpenCell();
  TapCell(last.first, last.second);
  const std::string shown = ClockText();
  ASSERT_NE(shown, "00:00");
  TapNumber(Puzzle().GetCorrectNumber(last.first, last.second));
  ASSERT_TRUE(Board().WaveRunning());
  Frames(5);
  EXPECT_EQ(ClockText(), shown) << "during the wave";
  Frames(90);
  ASSERT_TRUE(PopupOpen("puzzle_complete"));
  EXPECT_EQ(ClockText(), shown) << "under the card";
}

TEST_F(PlayAidsTest, WithReducedMotionTheCardComesAtOnce) {
  eng::prefs::Typed().SetInt("BlockVartelblock_reduce_motion", 1);
  SolveAllButOne();
  const auto last = FirstOpenCell();
  TapCell(last.first, last.second);
  TapNumber(Puzzle().GetCorrectNumber(last.first, last.second));
  EXPECT_TRUE(PopupOpen("puzzle_complete"));
  for (auto& row : Board().activeCells)
    for (PuzzleBoardCell* cell : row) EXPECT_EQ(cell->Wave(), 0.0f);
  eng::prefs::Typed().SetInt("BlockVartelblock_reduce_motion", 0);
}

}  // namespace
}  // namespace sudoku_test
