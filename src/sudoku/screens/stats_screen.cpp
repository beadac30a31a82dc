/*
 * Shows one card of results per puzzle group. Each showing returns the cards to a pool, takes one
 * per group in the game manager's order, fills it from the group's totals and stacks it below the
 * previous one. The pool creates its cards under the list container, so the builder has to set
 * that container before the pool is made.
 */
#include "sudoku/game/game_manager.h"
#include "sudoku/game/time_text.h"
#include "sudoku/screens/screen_build.h"
#include "sudoku/screens/sudoku_screens.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {
namespace {
constexpr float kFirstY = 3.75f;
constexpr float kStep = 1.72f;

// The factory handed to the pool. Captions are written once here, while the group's values stay
// empty until Setup, which must therefore set every value text of a reused card.
eng::SceneObject* MakeStatsItem(eng::SceneObject* parent) {
  eng::SceneObject* card = ui::Picture(parent, "StatsItem", "button_pill", {6.5f, 1.5f}, {}, "panel");
  auto* item = card->AddComponent<StatsListItem>();
  item->groupNameText = ui::Label(card, "Group", "", 0.36f, {-2.8f, 0.3f, -0.01f}, "panel_text", eng::Align::Left);
  item->puzzleCompletedText = ui::Label(card, "Completed", "", 0.26f, {-2.8f, -0.25f, -0.01f}, "label_text",
                                        eng::Align::Left, false);
  ui::Label(card, "BestCaption", ConfigText("stats.best"), 0.2f, {0.75f, 0.3f, -0.01f}, "label_text",
            eng::Align::Center, false);
  item->bestTimeText = ui::Label(card, "Best", "", 0.36f, {0.75f, -0.15f, -0.01f}, "text_placed");
  ui::Label(card, "AverageCaption", ConfigText("stats.average"), 0.2f, {2.3f, 0.3f, -0.01f}, "label_text",
            eng::Align::Center, false);
  item->averageTimeText = ui::Label(card, "Average", "", 0.36f, {2.3f, -0.15f, -0.01f}, "panel_text");
  return card;
}
}  // namespace

void StatsListItem::Setup(const PuzzleGroupData& g) {
  ui::SetText(groupNameText.get(), g.displayName);
  ui::SetText(puzzleCompletedText.get(), ConfigText("stats.completed") + ": " + std::to_string(g.PuzzlesCompleted));
  ui::SetText(bestTimeText.get(), FormatTimer(g.MinTime));
  // The test avoids dividing by zero for a group without a completed puzzle. A total of 600 over 4
  // puzzles is formatted as 150.
  ui::SetText(averageTimeText.get(), g.PuzzlesCompleted > 0 ? FormatTimer(g.TotalTime / g.PuzzlesCompleted) : "00:00");
}

void StatsScreen::Initialize() { pool_ = std::make_unique<ObjectPool>(MakeStatsItem, 4, listContainer.get()); }

void StatsScreen::Show(bool back, bool immediate) {
  Screen::Show(back, immediate);
  // Covers a first Show that comes before Initialize has run.
  if (!pool_) Initialize();
  // Done before the early return, so cards from the last showing go back even when there is no
  // game manager to fill new ones.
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
