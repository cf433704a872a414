// The time of day and the date, as the reports and the exit line show them.
#pragma once
#include <string>

namespace chemrep {

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  int utcOffsetMinutes = 0;  // local time minus UTC (-300 on the US east coast in winter)
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
  std::string TimeText();   // "hh:mm:ss"
  std::string DateText();   // "mm-dd-yyyy"
  long HundredthsSinceMidnight();
};

// "hh:mm:ss" and "mm-dd-yyyy" of one reading of the clock.
std::string TimeText(const DateTime& t);
std::string DateText(const DateTime& t);
// ISO 8601 with the UTC offset, a time nobody can misread: "2026-12-22T14:30:05-05:00".
std::string IsoTimeText(const DateTime& t);

class SystemClock : public Clock {
 public:
  DateTime Now() override;
};

// A clock that tests set.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime t = {2026, 12, 22, 14, 30, 5, 42}) : now(t) {}
  DateTime Now() override { return now; }
  DateTime now;
};

}  // namespace chemrep
