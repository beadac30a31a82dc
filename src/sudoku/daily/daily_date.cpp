/*
 * Converts between day numbers, calendar dates and text. The text functions first turn the day
 * number back into a date with FromDayNumber, the inverse of DayNumber. Today comes from the
 * device's clock unless a fixed day is set, which is the only state kept here.
 */
#include "sudoku/daily/daily_date.h"

#include <cstdio>
#include <ctime>

namespace quorvel::Sudoku::daily {
namespace {
std::optional<int>& Fixed() {
  static std::optional<int> fixed;
  return fixed;
}
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
}  // namespace

// The proleptic Gregorian calendar by eras of 400 years (146097 days).
int DayNumber(const Date& d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end.
  const int y = d.year - (d.month <= 2 ? 1 : 0);
  // Division truncates towards zero, so negative years are shifted by 399 to round down.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Days since 1 March. For 1970-01-01 this gives 306 in year 369 of era 4, so doe is 135080, and
  // 584388 + 135080 - 719468 is 0.
  const int doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date FromDayNumber(int z) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. On an era's last day, 146096, this gives
  // 145999 / 365 = 399, not 400.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  Date d;
  d.day = doy - (153 * mp + 2) / 5 + 1;
  d.month = mp < 10 ? mp + 3 : mp - 9;
  d.year = yoe + era * 400 + (d.month <= 2 ? 1 : 0);
  return d;
}

// Adding 7 keeps days before 1970 from giving a negative index: day -1 gives 2, Wednesday.
int Weekday(int day) { return ((day % 7) + 7 + 3) % 7; }  // 1970-01-01 was a Thursday

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

std::optional<Date> ParseDate(const std::string& text) {
  Date d;
  char extra = 0;
  // The %c catches a leftover character: "2027-01-1x" has ten characters but fills four fields, so
  // it is refused.
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &d.year, &d.month, &d.day, &extra) != 3)
    return std::nullopt;
  // The month is checked before DaysInMonth runs, because that function indexes its table with it.
  if (text[4] != '-' || text[7] != '-' || d.year < 1970 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > DaysInMonth(d.year, d.month))
    return std::nullopt;
  return d;
}

std::string FormatDate(int day) {
  const Date d = FromDayNumber(day);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

std::string ShowDate(int day) {
  const Date d = FromDayNumber(day);
  return std::string(kWeekdays[Weekday(day)]) + ", " + std::string(kMonths[d.month - 1]).substr(0, 3) + " " +
         std::to_string(d.day);
}

std::string MonthTitle(int day) {
  const Date d = FromDayNumber(day);
  return std::string(kMonths[d.month - 1]) + " " + std::to_string(d.year);
}

int Today() {
  if (Fixed()) return *Fixed();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
  return DayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

void SetToday(std::optional<int> day) { Fixed() = day; }

}  // namespace quorvel::Sudoku::daily
