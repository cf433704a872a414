// The times the records of printed reports carry: ISO 8601 with the UTC offset of the clock's zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/clock.h"

namespace chemrep {
namespace {

// The offset is in minutes with one sign for the whole: -210 is 3 * 60 + 30 behind UTC, so
// "-03:30". The 42 before it does not show in the text.
TEST(Clock, IsoTimesCarryTheirUtcOffset) {
  const std::pair<int, std::string> cases[] = {
      {-300, "2026-12-22T14:30:05-05:00"}, {0, "2026-12-22T14:30:05+00:00"},
      {330, "2026-12-22T14:30:05+05:30"},  {-210, "2026-12-22T14:30:05-03:30"},
  };
  for (const auto& [offset, text] : cases)
    EXPECT_EQ(IsoTimeText(DateTime{2026, 12, 22, 14, 30, 5, 42, offset}), text);
}

TEST(Clock, TextsAreZeroPaddedAndKeepTheirWidths) {
  struct Case {
    DateTime t;
    std::string time, date, iso;
  };
  // Values out of range must not widen the text: year 12026 keeps its last four digits, and hour
  // -1 fills its two places as "-1". An offset of -45 keeps its minus sign though its hours are
  // zero.
  const Case cases[] = {
      {{2026, 1, 2, 3, 4, 5, 0, 0}, "03:04:05", "01-02-2026", "2026-01-02T03:04:05+00:00"},
      {{999, 12, 31, 23, 59, 59, 99, 600}, "23:59:59", "12-31-0999", "0999-12-31T23:59:59+10:00"},
      {{12026, 10, 10, 0, 0, 0, 0, -45}, "00:00:00", "10-10-2026", "2026-10-10T00:00:00-00:45"},
      {{2026, 1, 1, -1, 0, 0, 0, 0}, "-1:00:00", "01-01-2026", "2026-01-01T-1:00:00+00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeText(c.t), c.time);
    EXPECT_EQ(DateText(c.t), c.date);
    EXPECT_EQ(IsoTimeText(c.t), c.iso);
  }
}

TEST(Clock, TheSystemClockKnowsItsZonesOffset) {
  const char* kept = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer getenv returned; the pointer itself then only
  // tells whether TZ was set.
  const std::string before = kept ? kept : "";
  ::setenv("TZ", "EST5", 1);  // five hours behind UTC all year
  ::tzset();
  SystemClock clock;
  const std::string text = IsoTimeText(clock.Now());
  if (kept) ::setenv("TZ", before.c_str(), 1); else ::unsetenv("TZ");
  ::tzset();
  // The date and time take 19 characters, so the offset starts at index 19.
  EXPECT_EQ(text.substr(19), "-05:00") << text;
}

}  // namespace
}  // namespace chemrep
