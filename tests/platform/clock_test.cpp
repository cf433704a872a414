// The times the records of printed reports carry: ISO 8601 with the UTC offset of the clock's zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/clock.h"

namespace chemrep {
namespace {

TEST(Clock, IsoTimesCarryTheirUtcOffset) {
  const std::pair<int, std::string> cases[] = {
      {-300, "2026-12-22T14:30:05-05:00"}, {0, "2026-12-22T14:30:05+00:00"},
      {330, "2026-12-22T14:30:05+05:30"},  {-210, "2026-12-22T14:30:05-03:30"},
  };
  for (const auto& [offset, text] : cases)
    EXPECT_EQ(IsoTimeText(DateTime{2026, 12, 22, 14, 30, 5, 42, offset}), text);
}

TEST(Clock, TheSystemClockKnowsItsZonesOffset) {
  const char* kept = std::getenv("TZ");
  const std::string before = kept ? kept : "";
  ::setenv("TZ", "EST5", 1);  // five hours behind UTC all year
  ::tzset();
  SystemClock clock;
  const std::string text = IsoTimeText(clock.Now());
  if (kept) ::setenv("TZ", before.c_str(), 1); else ::unsetenv("TZ");
  ::tzset();
  EXPECT_EQ(text.substr(19), "-05:00") << text;
}

}  // namespace
}  // namespace chemrep
