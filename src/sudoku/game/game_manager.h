#pragma once
// Runs the Sudoku mode: owns the puzzle groups, deals puzzles from them, keeps the puzzle in
// progress and its clock, holds the three game settings, counts completions and best times
// per group, pays hints for every completed puzzle and starts the completion and game-over
// popups. Its state is the save file's "game_manager" section.
//
// A scene singleton, created after the save manager, the currency manager and the sound
// manager and after the game screen's board (it initialises the board). Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "framework/event.h"
#include "framework/saveable.h"
#include "framework/singleton_component.h"
#include "sudoku/daily/daily_record.h"
#include "sudoku/game/puzzle_group_data.h"
#include "sudoku/game/sudoku_config.h"
#include "sudoku/puzzle/puzzle_data.h"

namespace quorvel::Sudoku {

class PuzzleBoard;

// Ids the mode relies on.
namespace ids {
inline constexpr const char* kMainScreen = "main";
inline constexpr const char* kGameScreen = "game";
inline constexpr const char* kStatsScreen = "stats";
inline constexpr const char* kPuzzleComplete = "puzzle_complete";
inline constexpr const char* kGameOver = "game_over";
inline constexpr const char* kNewGame = "new_game";
inline constexpr const char* kGameSettings = "settings";
inline constexpr const char* kSoundSettings = "sound_settings";
inline constexpr const char* kPaused = "paused";
inline constexpr const char* kConfirmNew = "confirm_new";
inline constexpr const char* kDailyCalendar = "daily_calendar";
inline constexpr const char* kDaily = "daily";  // the group id the daily puzzle is played under
inline constexpr const char* kFirstGroup = "easy";
inline constexpr const char* kHints = "hints";
}  // namespace ids

class GameManager : public SingletonComponent<GameManager>, public ISaveable {
 public:
  GameManager(SudokuConfig config, PuzzleBoard* board);

  // Configured.
  std::vector<PuzzleGroupData> puzzleGroups;
  int hintsPerCompletedPuzzle = 1;
  int numLevelsBetweenAds = 3;
  bool numberMistake = false;
  bool showIncorrectNumbers = true;
  bool removeNumbersFromNotes = true;
  bool hideAllPlacedNumbers = true;
  // The game screen's board (not a child of the manager): null once it is gone.
  eng::CompRef<PuzzleBoard> puzzleBoard;

  // Run-time state.
  int checkMistake = 0;  // on the puzzle in progress; never saved
  bool IsPaused = false;
  int NumLevelsTillAdd = 0;
  Event<const std::string& /*setting*/> OnGameSettingChanged;

  PuzzleData* ActivePuzzleData() const { return activePuzzle_.get(); }
  // Whether the puzzle's clock counts this frame: a puzzle is in progress on the game screen,
  // and nothing keeps the player from it (IsPaused, the application in the background, a
  // full-screen advert, the game-over or completion popup).
  bool ClockRuns() const;
  // The clock is written to the file every this many seconds of play (every move writes it too).
  static constexpr float kClockSaveSeconds = 2.0f;
  std::string ActivePuzzleDifficultyStr() const;
  std::string ActivePuzzleTimeStr() const;
  PuzzleGroupData* GetPuzzleGroup(const std::string& id);
  const SudokuConfig& Config() const { return config_; }

  void PlayNewGame(int groupIndex);
  void PlayNewGame(const std::string& groupId);
  void PlayNewGame(PuzzleGroupData& group);
  // NEW GAME's choice: with a puzzle in progress it asks first ("confirm_new"), then deals.
  void RequestNewGame(const std::string& groupId);
  // The pause: the clock stands still and the "paused" card covers the board until it closes
  // (its button, the back key, Space or P). Only with a puzzle in progress on the game screen.
  void Pause();
  void Resume();
  // Today's daily puzzle: continued when it is the puzzle in progress, its calendar when it is
  // done, else dealt (after asking when another puzzle is in progress).
  void PlayDaily();
  daily::Record daily;
  // The day of the daily puzzle in progress, -1 when the puzzle in progress is not one.
  int ActiveDailyDay() const { return activePuzzle_ && activePuzzle_->groupId == ids::kDaily ? dailyDay_ : -1; }
  void ContinueActiveGame();
  void PlayGame(std::unique_ptr<PuzzleData> puzzleData);
  void SetGameSetting(const std::string& setting, bool value);
  void ActivePuzzleCompleted();
  void ActiveGameOverPopup();
  void OnExitToHome();
  // The screen manager showed its home screen: continue the puzzle in progress, or deal an
  // "easy" one when there is none.
  void OpenMode();
  // The board is made with the game screen, after this component (whose texts the screens
  // show): it is handed over and initialised here.
  void AttachBoard(PuzzleBoard* board);

  std::string SaveId() const override { return "game_manager"; }
  eng::Json Save() override;

  void OnCreate() override;
  void OnFrame() override;
  void OnAppPause(bool paused) override;
  void OnDestroyed() override;

 private:
  bool appPaused_ = false;
  void Load(const eng::Json& section);
  PuzzleGroupData* FirstPlayableGroup();
  void DealDaily(int day);
  void ShowDailyCalendar();
  int dailyDay_ = -1;
  SudokuConfig config_;
  std::unique_ptr<PuzzleData> activePuzzle_;
  // The puzzle just completed stays alive for the board that is still drawing it.
  std::unique_ptr<PuzzleData> finishedPuzzle_;
};

}  // namespace quorvel::Sudoku
