#pragma once
// The three screens of the Sudoku mode: "main" (home: continue, new game, statistics, sound,
// theme, back to the block game's menu), "game" (the board with its labels and tools) and
// "stats" (one card per puzzle group).
#include <memory>
#include <string>
#include <vector>

#include "framework/object_pool.h"
#include "framework/screen.h"

namespace quorvel::Sudoku {

class PuzzleBoard;
class PuzzleGroupData;

class MainScreen : public Screen {
 public:
  eng::ObjRef continueButton, continueText, continueTimeText;
  // The daily puzzle's tile: today's date and whether it is done, the streak.
  eng::ObjRef dailyButton, dailyDateText, dailyStateText;
  void Show(bool back, bool immediate) override;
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
