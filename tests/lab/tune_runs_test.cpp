// The runs a tune applies to, chosen from a list of runs as the results database will give them: from
// the injection of the tune on, for less than 12 hours, in the order injected.
#include "lab/tune_runs.h"

#include <gmock/gmock.h>

namespace chemrep::testing {
namespace {

using ::testing::ElementsAre;

AnalysedRun RunAt(const std::string& name, const std::string& date, const std::string& time) {
  return {name, "L-" + name, name + ".D", date, time};
}

std::vector<std::string> Names(const std::vector<AnalysedRun>& runs) {
  std::vector<std::string> names;
  for (const AnalysedRun& r : runs) names.push_back(r.EpaSampleNo);
  return names;
}

TEST(TuneRuns, TheTwelveHoursFromTheInjectionOfTheTune) {
  const long long tune = *InjectionSecond("12/16/26", "20:05");
  const std::vector<AnalysedRun> runs = {
      RunAt("AFTERMIDNIGHT", "12/17/26", "01:30:00"),
      RunAt("BEFORE", "12/16/26", "20:04:59"),
      RunAt("ATTHETUNE", "12/16/26", "20:05"),
      RunAt("LASTSECOND", "12/17/26", "08:04:59"),
      RunAt("TWELVEHOURS", "12/17/26", "08:05:00"),  // the tune no longer applies
      RunAt("VBLK01", "12-16-2026", "20:31:12"),      // a date as typed on the entry screen
      RunAt("NEXTDAY", "12/17/26", "20:00"),
      RunAt("NODATE", "", "21:00"),
      RunAt("BADTIME", "12/16/26", "25:00"),
      RunAt("YEARBEFORE", "12/16/25", "21:00"),
  };
  EXPECT_THAT(Names(RunsWithinTwelveHours(tune, runs)),
              ElementsAre("ATTHETUNE", "VBLK01", "AFTERMIDNIGHT", "LASTSECOND"));
}

TEST(TuneRuns, RunsOfOneTimeKeepTheirOrderAndNoRunsGiveNone) {
  const long long tune = *InjectionSecond("01/05/27", "07:00");
  EXPECT_THAT(Names(RunsWithinTwelveHours(tune, {RunAt("MS", "01/05/27", "09:00"), RunAt("MSD", "01/05/27", "09:00"),
                                                 RunAt("SAMPLE", "01/05/27", "08:00")})),
              ElementsAre("SAMPLE", "MS", "MSD"));
  EXPECT_TRUE(RunsWithinTwelveHours(tune, {}).empty());
}

TEST(TuneRuns, InjectionTimesReadAndPrinted) {
  // Leap days, the turn of the century and of a year; two-digit years 70-99 are the 1900s.
  const struct {
    const char* date;
    const char* time;
    long long second;
    const char* dateText;
  } cases[] = {
      {"01/01/70", "00:00", 0, "01/01/70"},
      {"12/31/1969", "23:59:59", -1, "12/31/69"},
      {"02/29/2000", "12:00", 951825600, "02/29/00"},
      {"03/01/26", "08:05:30", 1772352330, "03/01/26"},
      {"12/31/2026", "23:59", 1798761540, "12/31/26"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InjectionSecond(c.date, c.time), c.second) << c.date << " " << c.time;
    EXPECT_EQ(InjectionDateText(c.second), c.dateText) << c.second;
  }
  EXPECT_EQ(InjectionTimeText(1772352330), "08:05");
  EXPECT_EQ(InjectionTimeText(-1), "23:59");
  EXPECT_EQ(InjectionSecond("02/29/2026", "08:00"), std::nullopt) << "no such day";
  EXPECT_EQ(InjectionSecond("12/16/26", "8 am"), std::nullopt);
}

}  // namespace
}  // namespace chemrep::testing
