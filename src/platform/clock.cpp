// Reads the local time of day and date.
#include "platform/clock.h"

#include <cstdio>
#include <ctime>
#include <sys/time.h>

namespace chemrep {

std::string Clock::TimeText() { return chemrep::TimeText(Now()); }

std::string Clock::DateText() { return chemrep::DateText(Now()); }

namespace {

// Puts the low `width` decimal digits of n (0 or more) at `at`, zero-padded: what "%0*d" prints of a
// number below 10^width.
void PutDigits(char* at, int n, int width) {
  for (int i = width - 1; i >= 0; --i, n /= 10) at[i] = static_cast<char>('0' + n % 10);
}

// A clock reading's fields are never negative; those of a made-up one may be, and are printed as
// printf prints them.
bool Ordinary(const DateTime& t) {
  return t.year >= 0 && t.month >= 0 && t.day >= 0 && t.hour >= 0 && t.minute >= 0 && t.second >= 0;
}

}  // namespace

namespace {

// Three numbers of 2, 2 and lastWidth digits joined by sep ("hh:mm:ss", "mm-dd-yyyy"). The texts go into
// every line of the audit trail and the journal: written digit by digit rather than through printf, but
// for a time of no ordinary numbers.
std::string ThreeFields(bool ordinary, int a, int b, int c, int lastWidth, char sep) {
  if (!ordinary) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d%c%02d%c%0*d", a, sep, b, sep, lastWidth, c);
    return buf;
  }
  std::string text(6 + static_cast<size_t>(lastWidth), sep);
  PutDigits(&text[0], a, 2);
  PutDigits(&text[3], b, 2);
  PutDigits(&text[6], c, lastWidth);
  return text;
}

}  // namespace

std::string TimeText(const DateTime& t) {
  return ThreeFields(Ordinary(t), t.hour % 100, t.minute % 100, t.second % 100, 2, ':');
}

std::string DateText(const DateTime& t) {
  return ThreeFields(Ordinary(t), t.month % 100, t.day % 100, t.year % 10000, 4, '-');
}

std::string IsoTimeText(const DateTime& t) {
  const int offset = t.utcOffsetMinutes < 0 ? -t.utcOffsetMinutes : t.utcOffsetMinutes;
  if (!Ordinary(t) || offset < 0) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year % 10000, t.month % 100,
                  t.day % 100, t.hour % 100, t.minute % 100, t.second % 100, t.utcOffsetMinutes < 0 ? '-' : '+',
                  offset / 60 % 100, offset % 60);
    return buf;
  }
  std::string text = "yyyy-mm-ddThh:mm:ss+hh:mm";
  PutDigits(&text[0], t.year % 10000, 4);
  PutDigits(&text[5], t.month % 100, 2);
  PutDigits(&text[8], t.day % 100, 2);
  PutDigits(&text[11], t.hour % 100, 2);
  PutDigits(&text[14], t.minute % 100, 2);
  PutDigits(&text[17], t.second % 100, 2);
  text[19] = t.utcOffsetMinutes < 0 ? '-' : '+';
  PutDigits(&text[20], offset / 60 % 100, 2);
  PutDigits(&text[23], offset % 60, 2);
  return text;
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
