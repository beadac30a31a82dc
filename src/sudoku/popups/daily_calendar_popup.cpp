/*
 * Draws one month at a time on a fixed grid of day slots that are created once and reused for each
 * page. The builder makes the slots, each with a ring, a disc and a number, and wires the arrows.
 * Opening the popup and pressing an arrow both go through ShowMonth, which rewrites the title,
 * arrows, streak line and slots from today's date and the manager's daily record. ShowMonth reads
 * dayCells without checking them, so it must run after the builder has filled them.
 */
#include "sudoku/popups/daily_calendar_popup.h"

#include <algorithm>

#include "sudoku/daily/daily_date.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/theme/theme_manager.h"
#include "sudoku/ui/sudoku_ui.h"

namespace quorvel::Sudoku {
namespace {
// Six rows of seven. The longest case, 31 days starting on a Sunday, takes 6 + 31 = 37 slots, so a
// month always fits.
constexpr int kSlots = 42;
constexpr float kCell = 0.7f;
constexpr float kGridTop = 1.75f;
// The ring's hole is 0.64 - 2 * 0.055 = 0.53 wide. Today's disc, at 0.46, leaves a gap inside it;
// the ordinary 0.58 disc would cover the hole and part of the ring.
constexpr float kDone = 0.58f, kRing = 0.64f, kRingWidth = 0.055f, kTodayDone = 0.46f;
}  // namespace

void DailyCalendarPopup::OnShowing(const PopupData&) { ShowMonth(0); }

void DailyCalendarPopup::ShowMonth(int back) {
  monthsBack = std::max(0, back);
  GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
  const auto text = [gm](const char* key) { return gm ? gm->Config().Text(key) : std::string(key); };
  const int today = daily::Today();
  const daily::Date now = daily::FromDayNumber(today);
  // Months counted from January 1970, the calendar's first.
  const int thisMonth = (now.year - 1970) * 12 + now.month - 1;
  // With the lower bound above, this keeps the month shown between January 1970 and the current
  // one, whatever the arrows ask for.
  monthsBack = std::min(monthsBack, thisMonth);
  const int shown = thisMonth - monthsBack;
  // Month 14, for instance, gives 1970 + 1 and 2 + 1: March 1971.
  const daily::Date d{1970 + shown / 12, shown % 12 + 1, 1};
  const int first = daily::DayNumber(d);
  const int offset = daily::Weekday(first);
  const int days = daily::DaysInMonth(d.year, d.month);
  ui::SetText(titleText.get(), daily::MonthTitle(first));
  if (eng::SceneObject* next = nextButton.get()) next->SetActive(monthsBack > 0);
  if (eng::SceneObject* previous = previousButton.get()) previous->SetActive(first > 0);
  const int streak = gm ? gm->daily.Streak(today) : 0, longest = gm ? gm->daily.longestStreak : 0;
  ui::SetText(streakText.get(), text("daily.streak") + ": " + std::to_string(streak) + " " +
                                    text(streak == 1 ? "daily.day" : "daily.days") + "  \u00b7  " + text("daily.best") +
                                    " " + std::to_string(longest));
  shownDays.assign(kSlots, 0);
  shownDone.assign(kSlots, false);
  // Stays -1 when the page is not today's month.
  todaySlot = -1;
  for (int k = 0; k < kSlots; ++k) {
    eng::SceneObject* slot = dayCells[k].get();
    // For a month starting on a Wednesday offset is 2: slot 2 gets day 1, while slots 0 and 1 get
    // -1 and 0 and are hidden.
    const int dayOfMonth = k - offset + 1;
    const bool inMonth = dayOfMonth >= 1 && dayOfMonth <= days;
    const int day = first + dayOfMonth - 1;
    const bool done = inMonth && gm && gm->daily.Done(day);
    shownDays[k] = inMonth ? dayOfMonth : 0;
    shownDone[k] = done;
    if (inMonth && day == today) todaySlot = k;
    slot->SetActive(inMonth);
    if (!inMonth) continue;
    // Found by the names BuildDailyCalendarPopup gives them and used unchecked, so a rename has to
    // be made in both places.
    eng::SceneObject* mark = slot->FindChild("Mark");
    eng::SceneObject* ring = slot->FindChild("Today");
    eng::SceneObject* label = slot->FindChild("Day");
    // A completed day is a filled disc; today is ringed (with its disc inside once done).
    mark->SetActive(done);
    mark->sprite()->size = day == today ? eng::Vec2{kTodayDone, kTodayDone} : eng::Vec2{kDone, kDone};
    ring->SetActive(day == today);
    ui::SetText(label, std::to_string(dayOfMonth));
    // Through the label's theme paint, which would otherwise put the text colour back on its
    // first frame (and at every theme change).
    if (auto* paint = label->GetComponent<ThemeGraphicBehaviour>()) {
      // The disc has the panel's icon colour, so the number on it switches to the panel's own
      // colour to stay readable.
      paint->id = done ? "panel" : "panel_text";
      paint->NotifyThemeChanged();
    }
  }
}

DailyCalendarPopup* BuildDailyCalendarPopup(eng::SceneObject* parent) {
  const SudokuConfig* cfg = GameManager::Exists() ? &GameManager::Instance()->Config() : nullptr;
  auto text = [cfg](const char* key) { return cfg ? cfg->Text(key) : std::string(key); };
  ui::PopupFrame f = ui::MakePopupFrame(parent, "DailyCalendarPopup", "panel_tall");
  auto* p = f.root->AddComponent<DailyCalendarPopup>();
  p->animContainer = f.panel;
  eng::SceneObject* panel = f.panel;
  p->titleText = ui::Label(panel, "Title", "", 0.44f, {0, 3.1f, -0.1f}, "panel_text");
  ui::ButtonLook arrow = ui::RoundButtonLook(0.7f, 0.34f, "icon_back");
  p->previousButton = ui::Button(panel, "PreviousMonthButton", arrow, {-2.35f, 3.1f, -0.1f},
                                 [p] { p->ShowMonth(p->monthsBack + 1); });
  // Both arrows share one look, so the icon may change only after the first button is built.
  arrow.icon = "icon_forward";
  p->nextButton = ui::Button(panel, "NextMonthButton", arrow, {2.35f, 3.1f, -0.1f},
                             [p] { p->ShowMonth(p->monthsBack - 1); });
  p->streakText = ui::Label(panel, "Streak", "", 0.24f, {0, 2.5f, -0.1f}, "panel_text", eng::Align::Center, false);
  const char* const weekdays[] = {"M", "T", "W", "T", "F", "S", "S"};
  const float left = -3 * kCell;
  for (int c = 0; c < 7; ++c)
    ui::Label(panel, std::string("Weekday") + std::to_string(c), weekdays[c], 0.22f,
              {left + kCell * c, kGridTop + 0.05f, -0.1f}, "panel_text");
  for (int k = 0; k < kSlots; ++k) {
    const int r = k / 7, c = k % 7;
    // Row centres run from 1.75 - 0.62 = 1.13 down to 1.13 - 5 * 0.7 = -2.37, which clears the
    // close button's top edge at -2.7.
    eng::SceneObject* slot = ui::Node(panel, "Day" + std::to_string(k),
                                      {left + kCell * c, kGridTop - 0.62f - kCell * r, -0.1f});
    // The marks in the panel's icon colour, which stands out on the panel in every theme.
    eng::SceneObject* ring = ui::Picture(slot, "Today", "button_circle", {kRing, kRing}, {0, 0, 0}, "panel_icon");
    ui::Picture(ring, "Inside", "button_circle", {kRing - 2 * kRingWidth, kRing - 2 * kRingWidth}, {0, 0, -0.005f},
                "panel");
    ui::Picture(slot, "Mark", "button_circle", {kDone, kDone}, {0, 0, -0.01f}, "panel_icon");
    ui::Label(slot, "Day", "", 0.26f, {0, 0.01f, -0.02f}, "panel_text");
    p->dayCells.emplace_back(slot);
  }
  ui::ButtonLook close = ui::ThemedLook();
  close.label = text("popup.close");
  close.faceTheme = "tool_button";
  close.labelTheme = "tool_text";
  close.size = {3.4f, 0.9f};
  ui::Button(panel, text("popup.close"), close, {0, -3.15f, -0.1f}, [p] { p->Hide(true); });
  return p;
}

}  // namespace quorvel::Sudoku
