#pragma once
// Calendar days for the daily puzzle: a day is a whole number (days since 1970-01-01), so "the
// day before" and "days in a row" are plain arithmetic. "Today" is the device's local date,
// unless fixed (the --date option, tests).
#include <optional>
#include <string>

namespace quorvel::Sudoku::daily {

struct Date {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
};

int DayNumber(const Date& d);
Date FromDayNumber(int day);
int Weekday(int day);  // 0 Monday .. 6 Sunday
int DaysInMonth(int year, int month);
// "YYYY-MM-DD" with a real calendar day, else nothing.
std::optional<Date> ParseDate(const std::string& text);
std::string FormatDate(int day);  // "2027-01-03"
std::string ShowDate(int day);    // "Sun, Jan 3"
std::string MonthTitle(int day);  // "January 2027"

int Today();
// Fixes today for the rest of the run; nothing goes back to the device's date.
void SetToday(std::optional<int> day);

}  // namespace quorvel::Sudoku::daily
