// Reads the local time of day and date.
#include "platform/clock.h"

#include <cstdio>
#include <ctime>
#include <sys/time.h>

namespace chemrep {

std::string Clock::TimeText() { return chemrep::TimeText(Now()); }

std::string Clock::DateText() { return chemrep::DateText(Now()); }

std::string TimeText(const DateTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return buf;
}

std::string DateText(const DateTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return buf;
}

std::string IsoTimeText(const DateTime& t) {
  const int offset = t.utcOffsetMinutes < 0 ? -t.utcOffsetMinutes : t.utcOffsetMinutes;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year % 10000, t.month % 100,
                t.day % 100, t.hour % 100, t.minute % 100, t.second % 100, t.utcOffsetMinutes < 0 ? '-' : '+',
                offset / 60 % 100, offset % 60);
  return buf;
}

long Clock::HundredthsSinceMidnight() {
  DateTime t = Now();
  return ((t.hour * 60L + t.minute) * 60L + t.second) * 100L + t.hundredths;
}

DateTime SystemClock::Now() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(tv.tv_usec / 10000), static_cast<int>(tm.tm_gmtoff / 60)};
}

}  // namespace chemrep
