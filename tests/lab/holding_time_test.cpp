// A sample's dates against its method's holding times: a volatile sample 14 days old meets its limit and
// one 15 days old does not, dates typed and read from the quan file alike; a date that cannot be read is
// said so and never guessed; and what a result carries of it into a deliverable.
#include "lab/holding_time.h"

#include <gtest/gtest.h>

#include <vector>

namespace chemrep::testing {
namespace {

Sample Dated(const std::string& sampled, const std::string& extracted, const std::string& analysed) {
  Sample s;
  s.DateSampled = sampled;
  s.DateExtracted = extracted;
  s.DateAnalysed = analysed;
  return s;
}

HoldingTimes Volatile() {
  HoldingTimes t;
  t.sampledToAnalysed = 14;
  return t;
}

HoldingTimes Semivolatile() {
  HoldingTimes t;
  t.sampledToExtracted = 7;
  t.extractedToAnalysed = 40;
  return t;
}

std::vector<std::string> Lines(const HoldingTimeOutcome& outcome) {
  std::vector<std::string> lines;
  for (const HoldingTimeFinding& f : outcome.findings) lines.push_back(f.Line());
  return lines;
}

TEST(HoldingTimes, EachLimitTheMethodSetsIsCheckedOnTheDatesItNeeds) {
  struct Case {
    const char* what;
    Sample sample;
    HoldingTimes limits;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"14 days from sampling: met", Dated("12-01-2026", "", "12/15/26"), Volatile(), {}},
      {"15 days from sampling: exceeded",
       Dated("12-01-2026", "", "12/16/26"),
       Volatile(),
       {"Sampled 12-01-2026, analysed 12/16/26: 15 > 14 days"}},
      {"both dates typed, over the new year",
       Dated("12-20-2026", "", "01-04-2027"),
       Volatile(),
       {"Sampled 12-20-2026, analysed 01-04-2027: 15 > 14 days"}},
      {"the extraction date no limit needs is not read", Dated("12-01-2026", "soon", "12/10/26"), Volatile(), {}},
      {"a method without holding times checks nothing", Dated("", "", ""), HoldingTimes{}, {}},
      {"late extraction, analysis in time",
       Dated("12-01-2026", "12-09-2026", "12/20/26"),
       Semivolatile(),
       {"Sampled 12-01-2026, extracted 12-09-2026: 8 > 7 days"}},
      {"extract kept too long",
       Dated("12-01-2026", "12-05-2026", "01/15/27"),
       Semivolatile(),
       {"Extracted 12-05-2026, analysed 01/15/27: 41 > 40 days"}},
      {"analysed before it was sampled",
       Dated("12-05-2026", "", "12/01/26"),
       Volatile(),
       {"Analysed 12/01/26 is before sampled 12-05-2026"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HoldingTimeOutcome outcome = CheckHoldingTimes(c.sample, c.limits);
    EXPECT_EQ(Lines(outcome), c.lines);
  }
}

TEST(HoldingTimes, ADateThatCannotBeReadIsSaidSoOnceAndNothingIsGuessed) {
  // The extraction date is needed by two limits and said once; the other limit cannot be checked either.
  const HoldingTimeOutcome outcome = CheckHoldingTimes(Dated("12-01-2026", "12-41-2026", "12/30/26"), Semivolatile());
  EXPECT_EQ(Lines(outcome), std::vector<std::string>{"Date extracted \"12-41-2026\" cannot be read: not checked"});
  EXPECT_FALSE(outcome.Exceeded()) << "a date not read is no late sample";
  EXPECT_EQ(outcome.ResultComment(),
            "Holding time not checked: date extracted \"12-41-2026\" cannot be read: not checked");

  const HoldingTimeOutcome blank = CheckHoldingTimes(Dated("          ", "", "12/16/26"), Volatile());
  EXPECT_EQ(Lines(blank), std::vector<std::string>{"Date sampled is blank: not checked"});
}

TEST(HoldingTimes, ALateSampleCarriesItsCommentAndTheQualifier) {
  const HoldingTimeOutcome late = CheckHoldingTimes(Dated("12-01-2026", "", "12/16/26"), Volatile());
  EXPECT_TRUE(late.Exceeded());
  EXPECT_EQ(late.ResultComment(), "Holding time exceeded: sampled 12-01-2026, analysed 12/16/26: 15 days, the limit is 14");
  const HoldingTimeOutcome inTime = CheckHoldingTimes(Dated("12-01-2026", "", "12/15/26"), Volatile());
  EXPECT_FALSE(inTime.Exceeded());
  EXPECT_EQ(inTime.ResultComment(), "");
}

TEST(HoldingTimes, EveryLineFitsTheWarningWindow) {
  // The longest words and dates, and a wait of three digits.
  const HoldingTimeOutcome outcome =
      CheckHoldingTimes(Dated("01-01-2026", "01-02-2026", "12-31-2026"), Semivolatile());
  ASSERT_EQ(outcome.findings.size(), 1u);
  EXPECT_EQ(outcome.findings[0].Line(), "Extracted 01-02-2026, analysed 12-31-2026: 363 > 40 days");
  EXPECT_LE(outcome.findings[0].Line().size(), 58u);
  const HoldingTimeFinding unread{HoldingTimeFinding::Kind::DateUnreadable, "extracted", "1234567890", "", "", 0, 0};
  EXPECT_LE(unread.Line().size(), 58u);
}

}  // namespace
}  // namespace chemrep::testing
