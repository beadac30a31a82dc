#pragma once
// "daily_calendar": a month's days, the ones whose daily puzzle was completed marked, today
// ringed, with the streak of days in a row and the longest one. It opens on this month; its
// arrows page back through earlier months and forward again up to this one.
#include <vector>

#include "framework/popup.h"

namespace quorvel::Sudoku {

class DailyCalendarPopup : public Popup {
 public:
  eng::ObjRef titleText, streakText, previousButton, nextButton;
  std::vector<eng::ObjRef> dayCells;  // 42 slots, six weeks from Monday
  // What the slots show now (tests): day of month per slot (0 empty), done, today.
  std::vector<int> shownDays;
  std::vector<bool> shownDone;
  int todaySlot = -1;
  int monthsBack = 0;  // 0: this month
  void ShowMonth(int monthsBack);

 protected:
  void OnShowing(const PopupData& inData) override;
};

DailyCalendarPopup* BuildDailyCalendarPopup(eng::SceneObject* parent);

}  // namespace quorvel::Sudoku
