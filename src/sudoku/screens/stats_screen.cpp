#include "sudoku/game/game_manager.h"
#include "sudoku/game/time_text.h"
#include "sudoku/screens/screen_build.h"
#include "sudoku/screens/sudoku_screens.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {
namespace {
constexpr float kFirstY = 3.85f;
constexpr float kStep = 1.92f;
constexpr const char* kNoData = "\u2014";  // an em dash: nothing to show yet

// One card per group: its name, then seven figures in a row, each under its caption.
eng::SceneObject* MakeStatsItem(eng::SceneObject* parent) {
  eng::SceneObject* card = ui::Picture(parent, "StatsItem", "panel_short", {6.7f, 1.78f}, {}, "panel");
  auto* item = card->AddComponent<StatsListItem>();
  item->groupNameText = ui::Label(card, "Group", "", 0.32f, {-3.0f, 0.5f, -0.01f}, "panel_text", eng::Align::Left);
  struct Column {
    const char* name;
    const char* captionKey;
    eng::ObjRef StatsListItem::*field;
  };
  const Column columns[] = {{"Started", "stats.started", &StatsListItem::startedText},
                            {"Completed", "stats.completed", &StatsListItem::puzzleCompletedText},
                            {"WinRate", "stats.winRate", &StatsListItem::winRateText},
                            {"Best", "stats.best", &StatsListItem::bestTimeText},
                            {"Average", "stats.average", &StatsListItem::averageTimeText},
                            {"Streak", "stats.streak", &StatsListItem::streakText},
                            {"Longest", "stats.longest", &StatsListItem::longestStreakText}};
  constexpr float kLeft = -2.85f, kColumn = 0.95f;
  for (int i = 0; i < 7; ++i) {
    const float x = kLeft + kColumn * i;
    ui::Label(card, std::string(columns[i].name) + "Caption", ConfigText(columns[i].captionKey), 0.15f,
              {x, 0.02f, -0.01f}, "panel_text", eng::Align::Center, false);
    item->*columns[i].field = ui::Label(card, columns[i].name, "", 0.27f, {x, -0.4f, -0.01f},
                                        i == 3 ? "text_placed" : "panel_text");
  }
  return card;
}
}  // namespace

void StatsListItem::Setup(const PuzzleGroupData& g) {
  ui::SetText(groupNameText.get(), g.displayName);
  ui::SetText(startedText.get(), std::to_string(g.GamesStarted));
  ui::SetText(puzzleCompletedText.get(), std::to_string(g.PuzzlesCompleted));
  const auto rate = g.WinRatePercent();
  ui::SetText(winRateText.get(), rate ? std::to_string(*rate) + "%" : kNoData);
  ui::SetText(bestTimeText.get(), g.PuzzlesCompleted > 0 ? FormatTimer(g.MinTime) : kNoData);
  ui::SetText(averageTimeText.get(), g.PuzzlesCompleted > 0 ? FormatTimer(g.TotalTime / g.PuzzlesCompleted) : kNoData);
  ui::SetText(streakText.get(), std::to_string(g.CurrentStreak));
  ui::SetText(longestStreakText.get(), std::to_string(g.LongestStreak));
}

void StatsScreen::Initialize() { pool_ = std::make_unique<ObjectPool>(MakeStatsItem, 4, listContainer.get()); }

void StatsScreen::Show(bool back, bool immediate) {
  Screen::Show(back, immediate);
  if (!pool_) Initialize();
  pool_->ReturnAllObjectsToPool();
  if (!GameManager::Exists()) return;
  float y = kFirstY;
  for (const PuzzleGroupData& g : GameManager::Instance()->puzzleGroups) {
    eng::SceneObject* o = pool_->GetObject(listContainer.get());
    o->SetLocalPosition({0, y, 0});
    o->GetComponent<StatsListItem>()->Setup(g);
    y -= kStep;
  }
}

StatsScreen* BuildStatsScreen(eng::SceneObject* parent) {
  eng::SceneObject* o = MakeThemedScreenObject(parent, ids::kStatsScreen);
  auto* s = o->AddComponent<StatsScreen>();
  s->id = ids::kStatsScreen;
  ui::Label(o, "Title", ConfigText("stats.title"), 0.46f, {0, 5.78f, -0.1f}, "header_text");
  s->listContainer = ui::Node(o, "List", {0, 0, -0.1f});
  return s;
}

}  // namespace quorvel::Sudoku
