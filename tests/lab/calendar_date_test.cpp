// Dates as the instrument writes them and as the analyst types them, of both centuries, and the days
// between two dates across month, year and leap-day ends.
#include "lab/calendar_date.h"

#include <gtest/gtest.h>

#include <vector>

namespace chemrep::testing {
namespace {

TEST(CalendarDate, DatesOfBothCenturies) {
  struct Case {
    const char* text;
    std::optional<CalendarDate> date;
  };
  const std::vector<Case> cases = {
      {"12/09/26", CalendarDate{2026, 12, 9}},   // as the instrument writes it
      {"12-09-2026", CalendarDate{2026, 12, 9}}, // as the analyst types it
      {" 1/5/99 ", CalendarDate{1999, 1, 5}},
      {"01-02-70", CalendarDate{1970, 1, 2}},
      {"12.31.69", CalendarDate{2069, 12, 31}},
      {"02/29/24", CalendarDate{2024, 2, 29}},
      {"02/29/2000", CalendarDate{2000, 2, 29}},
      {"02/29/1900", std::nullopt},
      {"02/29/25", std::nullopt},
      {"13/01/26", std::nullopt},
      {"12/00/26", std::nullopt},
      {"12/09/026", std::nullopt},
      {"12/09-26", std::nullopt},
      {"DEC 9 26", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadCalendarDate(c.text), c.date);
  }
  EXPECT_EQ(CalendarDateText({1999, 1, 5}), "01-05-1999");
  EXPECT_EQ(ReadTimeOfDay("14:02:11"), 14 * 3600 + 2 * 60 + 11);
  EXPECT_EQ(ReadTimeOfDay(" "), std::nullopt);
  EXPECT_EQ(ReadTimeOfDay("25:00:00"), std::nullopt);
}

TEST(CalendarDate, DaysBetweenAcrossMonthsYearsAndLeapDays) {
  struct Case {
    CalendarDate from, to;
    int days;
  };
  const std::vector<Case> cases = {
      {{2026, 12, 1}, {2026, 12, 15}, 14},
      {{2026, 12, 15}, {2026, 12, 1}, -14},
      {{2026, 12, 25}, {2027, 1, 8}, 14},    // over the new year
      {{2024, 2, 20}, {2024, 3, 5}, 14},     // over a leap day
      {{2025, 2, 20}, {2025, 3, 6}, 14},     // over a February without one
      {{2000, 2, 28}, {2000, 3, 1}, 2},      // 2000 is a leap year
      {{1900, 2, 28}, {1900, 3, 1}, 1},      // 1900 is not
      {{1999, 12, 31}, {2000, 1, 1}, 1},
      {{1970, 1, 1}, {2069, 12, 31}, 36524},
      {{2026, 6, 30}, {2026, 6, 30}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CalendarDateText(c.from) + " to " + CalendarDateText(c.to));
    EXPECT_EQ(DaysBetween(c.from, c.to), c.days);
  }
}

}  // namespace
}  // namespace chemrep::testing
