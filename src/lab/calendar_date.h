// Dates and times as the laboratory writes them: typed on the entry screen (12-09-2026), written by the
// instrument into its quan files (12/09/26), and counted in days for holding times.
#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct CalendarDate {
  int year = 0, month = 0, day = 0;
  auto operator<=>(const CalendarDate&) const = default;
};

// A date of month, day and year separated by "/", "-" or ".", as the instrument writes it (12/09/26) or
// as the analyst types it (12-09-2026). A two-digit year 70 to 99 is 1970 to 1999 and 00 to 69 is 2000
// to 2069; four digits are the year itself. Nothing for any other text or a day the calendar does not have.
std::optional<CalendarDate> ReadCalendarDate(std::string_view text);

// "MM-DD-YYYY".
std::string CalendarDateText(const CalendarDate& d);

// A time of day "hh:mm:ss" (or "hh:mm") as seconds since midnight; nothing for other text.
std::optional<int> ReadTimeOfDay(std::string_view text);

// The days from one date to a later one (negative when `to` comes first): 12-01-2026 to 12-15-2026 is 14.
int DaysBetween(const CalendarDate& from, const CalendarDate& to);

}  // namespace chemrep
