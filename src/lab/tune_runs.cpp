// Chooses the runs a tune applies to: those injected on its instrument within 12 hours after it.
#include "lab/tune_runs.h"

#include <algorithm>
#include <string>

#include "lab/surrogate_history.h"

namespace chemrep {
namespace {

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar.
long long DaysFromEpoch(const CalendarDate& d) {
  // Years are counted from March, so a leap day falls at the end and January and February belong
  // to the year before.
  const long long y = d.year - (d.month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;
  // With March as month 0, (153 * m + 2) / 5 gives the days before a month: 31 for April, 61 for
  // May.
  const long long dayOfYear = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years have 146097 days; 719468 is the count from 1 March of year 0 to 1 January 1970.
  return era * 146097 + dayOfEra - 719468;
}

// The date of a day counted from 1 January 1970.
CalendarDate DateOfDay(long long days) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Inverts the month formula of DaysFromEpoch: day 31 gives (155 + 2) / 153 = 1, April, and then
  // day 1.
  const long long mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// Plain division rounds towards zero, which would put second -1 on 1 January 1970; rounding down
// gives day -1, 31 December 1969.
long long FloorDiv(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

std::string TwoDigits(long long v) {
  const long long n = ((v % 100) + 100) % 100;
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

std::string InjectionDateText(long long second) {
  const CalendarDate d = DateOfDay(FloorDiv(second, 86400));
  return TwoDigits(d.month) + "/" + TwoDigits(d.day) + "/" + TwoDigits(d.year);
}

std::string InjectionTimeText(long long second) {
  // Lies between 0 and 86399 even before 1970, because the day is rounded down.
  const long long inDay = second - FloorDiv(second, 86400) * 86400;
  return TwoDigits(inDay / 3600) + ":" + TwoDigits(inDay / 60 % 60);
}

std::optional<long long> InjectionSecond(std::string_view date, std::string_view time) {
  const std::optional<CalendarDate> day = ReadCalendarDate(date);
  const std::optional<int> second = ReadTimeOfDay(time);
  if (!day || !second) return std::nullopt;
  return DaysFromEpoch(*day) * 86400 + *second;
}

std::vector<AnalysedRun> RunsWithinTwelveHours(long long tuneSecond, const std::vector<AnalysedRun>& runs) {
  std::vector<std::pair<long long, const AnalysedRun*>> within;
  for (const AnalysedRun& run : runs) {
    const std::optional<long long> at = InjectionSecond(run.DateAnalysed, run.TimeAnalysed);
    // With a tune at second 0, a run at 0 or 43199 belongs and one at 43200 does not.
    if (at && *at >= tuneSecond && *at < tuneSecond + kTuneSeconds) within.emplace_back(*at, &run);
  }
  // Sorts pointers into the caller's runs, so only the chosen runs are copied, once their order is
  // settled.
  std::stable_sort(within.begin(), within.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<AnalysedRun> list;
  for (const auto& [at, run] : within) list.push_back(*run);
  return list;
}

}  // namespace chemrep
