/*
 * Shows the play figures as a column of cards, one for each puzzle group and a last one for the
 * daily puzzle. Show returns the cards of the previous visit to the pool, then takes cards out one
 * by one from the top down and fills each afresh. Groups and the daily record are first brought
 * into the same Figures form, so that Fill alone decides how figures are written and when a dash
 * stands in.
 */
#include <algorithm>
#include <cmath>

#include "sudoku/daily/daily_date.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/game/time_text.h"
#include "sudoku/screens/screen_build.h"
#include "sudoku/screens/sudoku_screens.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {
namespace {
// Six cards (five groups and the daily) between the title and the banner.
constexpr float kFirstY = 4.05f;
// Cards are 1.58 high, which leaves a gap of 0.1. With six cards the last centre is 4.05 - 5 *
// 1.68 = -4.35 and its lower edge -5.14.
constexpr float kStep = 1.68f;
constexpr float kCardHeight = 1.58f;
constexpr const char* kNoData = "\u2014";  // an em dash: nothing to show yet

// One card per group: its name, then seven figures in a row, each under its caption.
eng::SceneObject* MakeStatsItem(eng::SceneObject* parent) {
  eng::SceneObject* card = ui::Picture(parent, "StatsItem", "panel_short", {6.7f, kCardHeight}, {}, "panel");
  auto* item = card->AddComponent<StatsListItem>();
  item->groupNameText = ui::Label(card, "Group", "", 0.32f, {-3.0f, 0.44f, -0.01f}, "panel_text", eng::Align::Left);
  struct Column {
    const char* name;
    const char* captionKey;
    // The text field of the item that this column fills; the loop stores the new label through it.
    eng::ObjRef StatsListItem::*field;
  };
  const Column columns[] = {{"Started", "stats.started", &StatsListItem::startedText},
                            {"Completed", "stats.completed", &StatsListItem::puzzleCompletedText},
                            {"WinRate", "stats.winRate", &StatsListItem::winRateText},
                            {"Best", "stats.best", &StatsListItem::bestTimeText},
                            {"Average", "stats.average", &StatsListItem::averageTimeText},
                            {"Streak", "stats.streak", &StatsListItem::streakText},
                            {"Longest", "stats.longest", &StatsListItem::longestStreakText}};
  // The seven columns run from -2.85 to -2.85 + 6 * 0.95 = 2.85, centred on the card.
  constexpr float kLeft = -2.85f, kColumn = 0.95f;
  for (int i = 0; i < 7; ++i) {
    const float x = kLeft + kColumn * i;
    ui::Label(card, std::string(columns[i].name) + "Caption", ConfigText(columns[i].captionKey), 0.15f,
              {x, 0.0f, -0.01f}, "panel_text", eng::Align::Center, false);
    item->*columns[i].field = ui::Label(card, columns[i].name, "", 0.27f, {x, -0.38f, -0.01f},
                                        i == 3 ? "text_placed" : "panel_text");
  }
  return card;
}
}  // namespace

void StatsListItem::Setup(const PuzzleGroupData& g) {
  // Figures is filled by position, so the order here has to match its declaration; two swapped
  // counts would still compile.
  Fill({g.displayName, g.GamesStarted, g.PuzzlesCompleted, g.MinTime, g.TotalTime, g.CurrentStreak, g.LongestStreak});
}

void StatsListItem::SetupDaily(const std::string& name, const daily::Record& r, int today) {
  // Its streak is of days in a row.
  Fill({name, r.started, r.completed, r.minTime, r.totalTime, r.Streak(today), r.longestStreak});
}

void StatsListItem::Fill(const Figures& f) {
  ui::SetText(groupNameText.get(), f.name);
  ui::SetText(startedText.get(), std::to_string(f.started));
  ui::SetText(puzzleCompletedText.get(), std::to_string(f.completed));
  // Completed ÷ started, as a whole percentage.
  const bool rate = f.started > 0;
  // Completed is capped at started, so the rate cannot pass 100%: 2 of 3 gives 67%, 5 of 4 gives
  // 100%. With nothing started the dash also avoids a division by zero.
  ui::SetText(
      winRateText.get(),
      rate ? std::to_string(static_cast<int>(std::lround(100.0 * std::min(f.completed, f.started) / f.started))) + "%"
           : kNoData);
  ui::SetText(bestTimeText.get(), f.completed > 0 ? FormatTimer(f.minTime) : kNoData);
  // The check on completed keeps the average from dividing by zero.
  ui::SetText(averageTimeText.get(), f.completed > 0 ? FormatTimer(f.totalTime / f.completed) : kNoData);
  ui::SetText(streakText.get(), std::to_string(f.streak));
  ui::SetText(longestStreakText.get(), std::to_string(f.longest));
}

void StatsScreen::Initialize() { pool_ = std::make_unique<ObjectPool>(MakeStatsItem, 4, listContainer.get()); }

void StatsScreen::Show(bool back, bool immediate) {
  Screen::Show(back, immediate);
  // Makes the pool here if Initialize has not run yet; listContainer must be set by then.
  if (!pool_) Initialize();
  pool_->ReturnAllObjectsToPool();
  if (!GameManager::Exists()) return;
  GameManager* gm = GameManager::Instance();
  float y = kFirstY;
  // Holds y by reference: each call places a card and moves y one step down for the next. The
  // position is set every time, since a reused card may have stood elsewhere.
  auto next = [&] {
    eng::SceneObject* o = pool_->GetObject(listContainer.get());
    o->SetLocalPosition({0, y, 0});
    y -= kStep;
    return o->GetComponent<StatsListItem>();
  };
  for (const PuzzleGroupData& g : gm->puzzleGroups) next()->Setup(g);
  // The daily puzzle's own figures, kept apart from the groups'.
  next()->SetupDaily(gm->Config().Text("daily.name"), gm->daily, daily::Today());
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
