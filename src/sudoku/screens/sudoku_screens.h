#pragma once
// The three screens of the Sudoku mode: "main" (home: continue, new game, statistics, sound,
// theme, back to the block game's menu), "game" (the board with its labels and tools) and
// "stats" (one card per puzzle group and one for the daily puzzle).
#include <memory>
#include <string>
#include <vector>

#include "framework/object_pool.h"
#include "framework/screen.h"

namespace quorvel::Sudoku {

class PuzzleBoard;
class PuzzleGroupData;
namespace daily {
class Record;
}

class MainScreen : public Screen {
 public:
  eng::ObjRef continueButton, continueText, continueTimeText;
  // The daily puzzle's tile: today's date and whether it is done, the streak.
  eng::ObjRef dailyButton, dailyDateText, dailyStateText, calendarButton;
  eng::ObjRef newGameButton, statsButton;
  void Show(bool back, bool immediate) override;
  // Stacks the daily tile, CONTINUE (when shown), NEW GAME and STATISTICS in the room between
  // the title and the round buttons, evenly, with no hole where a hidden one would stand.
  void LayOutButtons();
};

// Where the board lies on the game screen (the pause card covers it).
inline constexpr float kGameBoardY = 1.05f;
inline constexpr float kGameBoardWidth = 6.9f;

class GameScreen : public Screen {
 public:
  eng::ObjRef difficultyText, timeText, mistake;
  PuzzleBoard* board = nullptr;  // on a child of the screen's object, set by the builder
  void Show(bool back, bool immediate) override;
  void OnFrame() override;
  // The completion wave ends on the game screen, under its card.
  bool KeepsBackKey() const override;
};

class StatsListItem : public eng::Component {
 public:
  eng::ObjRef groupNameText, puzzleCompletedText, bestTimeText, averageTimeText;
  eng::ObjRef startedText, winRateText, streakText, longestStreakText;
  void Setup(const PuzzleGroupData& puzzleGroup);
  // The daily puzzle's card: its own starts, completions and times, its streak of days.
  void SetupDaily(const std::string& name, const daily::Record& record, int today);

 private:
  struct Figures {
    std::string name;
    int started, completed;
    float minTime, totalTime;
    int streak, longest;
  };
  void Fill(const Figures& f);
};

class StatsScreen : public Screen {
 public:
  eng::ObjRef listContainer;
  void Initialize() override;
  void Show(bool back, bool immediate) override;

 private:
  std::unique_ptr<ObjectPool> pool_;
};

// Builders: each makes its screen under `parent` and returns it (not yet in a screen manager).
MainScreen* BuildMainScreen(eng::SceneObject* parent);
GameScreen* BuildGameScreen(eng::SceneObject* parent);
StatsScreen* BuildStatsScreen(eng::SceneObject* parent);
// The bar over every screen: back button, the game settings and sound buttons.
eng::SceneObject* BuildTopBar(eng::SceneObject* parent);

}  // namespace quorvel::Sudoku
