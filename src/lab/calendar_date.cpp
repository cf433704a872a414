// Reads the dates and times of samples and runs, and counts the days between two dates.
#include "lab/calendar_date.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "text/fixed.h"
#include "text/number.h"
#include "text/text_lines.h"

namespace chemrep {
namespace {

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

// The number of the day in a count that runs on through every year of the proleptic Gregorian
// calendar (day 0 is 03-01-0000), so that two dates subtract to the days between them.
long DayNumber(const CalendarDate& d) {
  const long y = d.month <= 2 ? d.year - 1 : d.year;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  const long dayOfYear = (153L * (d.month > 2 ? d.month - 3 : d.month + 9) + 2) / 5 + d.day - 1;
  return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
}

}  // namespace

namespace {

// The text without the blanks around it.
std::string_view Unpadded(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The pieces of a text between its separators, up to `most` of them; how many there are (more than
// `most` when there are).
size_t SplitInto(std::string_view text, char separator, std::string_view* parts, size_t most) {
  size_t n = 0;
  for (size_t from = 0;; ++n) {
    const size_t at = text.find(separator, from);
    if (n < most) parts[n] = text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
    if (at == std::string_view::npos) return n + 1;
    from = at + 1;
  }
}

}  // namespace

std::optional<CalendarDate> ReadCalendarDate(std::string_view text) {
  const std::string_view t = Unpadded(text);
  const size_t at = t.find_first_of("/-.");
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view parts[3];
  if (SplitInto(t, t[at], parts, 3) != 3) return std::nullopt;
  for (std::string_view part : parts)
    if (!AllDigits(part)) return std::nullopt;
  if (parts[0].size() > 2 || parts[1].size() > 2 || (parts[2].size() != 2 && parts[2].size() != 4)) return std::nullopt;
  CalendarDate d{DigitsValue(parts[2]), DigitsValue(parts[0]), DigitsValue(parts[1])};
  if (parts[2].size() == 2) d.year += d.year >= 70 ? 1900 : 2000;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month)) return std::nullopt;
  return d;
}

std::string CalendarDateText(const CalendarDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", d.month % 100, d.day % 100, d.year % 10000);
  return text;
}

std::optional<int> ReadTimeOfDay(std::string_view text) {
  std::string_view parts[3];
  const size_t count = SplitInto(Unpadded(text), ':', parts, 3);
  if (count < 2 || count > 3) return std::nullopt;
  for (size_t k = 0; k < count; ++k)
    if (!AllDigits(parts[k]) || parts[k].size() > 2) return std::nullopt;
  const int h = DigitsValue(parts[0]), m = DigitsValue(parts[1]), s = count == 3 ? DigitsValue(parts[2]) : 0;
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  return h * 3600 + m * 60 + s;
}

int DaysBetween(const CalendarDate& from, const CalendarDate& to) {
  return static_cast<int>(DayNumber(to) - DayNumber(from));
}

}  // namespace chemrep
