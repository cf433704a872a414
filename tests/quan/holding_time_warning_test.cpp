// The holding-time check of the current sample: the limits of its method and matrix from the demo's
// METHODS.CFG, nothing checked without a section of its list code or on the EPA data sheet, and the
// lines of the warning, each of which fits the message window.
#include "quan/holding_time_warning.h"

#include "platform/files.h"
#include "support/golden.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

// Sets up one sample by hand, runs CheckSampleHoldingTimes on it and compares the lines
// HoldingTimeWarning then returns. The check leaves its result in p.quan.holdingTimes, so it has
// to run before the warning is asked for. SetUp puts the demo's METHODS.CFG into the files
// directory, and a test that needs a missing or damaged file removes or overwrites that copy.
class HoldingTimeCheck : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    WriteConfig();
    StartUpOnly();
    p.settings.FilesDir = "files/";
    Write("files/METHODS.CFG", ReadSourceFile("demo/METHODS.CFG"));
  }
  void Sample(const std::string& quan, const std::string& code, const std::string& matrix, const std::string& sampled,
              const std::string& extracted, const std::string& analysed) {
    p.sample.QuanFileName = quan;
    p.sample.ListCode = code;
    p.sample.MatrixCode = matrix;
    p.sample.DateSampled = sampled;
    p.sample.DateExtracted = extracted;
    p.sample.DateAnalysed = analysed;
  }
};

TEST_F(HoldingTimeCheck, TheLimitsOfTheSamplesMethodAndMatrix) {
  struct Case {
    const char* what;
    const char* code;
    const char* matrix;
    const char* extracted;
    // An empty list means that no warning is due, either because the limit is kept or because the
    // method has no section.
    std::vector<std::string> warning;
  };
  // Sampled 12-01-2026, analysed 12/16/26; the semivolatiles extracted as given.
  const std::vector<Case> cases = {
      {"a volatile water 15 days old", "VO", "W", "", {"HOLDING TIME EXCEEDED by RUN1.VO:",
                                                       "Sampled 12-01-2026, analysed 12/16/26: 15 > 14 days"}},
      {"a volatile soil, the same", "VO", "S", "", {"HOLDING TIME EXCEEDED by RUN1.VO:",
                                                    "Sampled 12-01-2026, analysed 12/16/26: 15 > 14 days"}},
      {"a semivolatile water extracted after 10 days", "BN", "W", "12-11-2026",
       {"HOLDING TIME EXCEEDED by RUN1.VO:", "Sampled 12-01-2026, extracted 12-11-2026: 10 > 7 days"}},
      {"a semivolatile soil may wait 14 days", "BN", "S", "12-11-2026", {}},
      {"a semivolatile without its extraction date", "BN", "S", "", {"Holding times of RUN1.VO not checked:",
                                                                    "Date extracted is blank: not checked"}},
      {"a method METHODS.CFG has no section of", "PP", "W", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The name is padded to 14 characters, yet the expected lines read "RUN1.VO:", so the warning
    // has to drop the trailing blanks.
    Sample("RUN1.VO       ", c.code, c.matrix, "12-01-2026", c.extracted, "12/16/26");
    CheckSampleHoldingTimes(p);
    EXPECT_EQ(HoldingTimeWarning(p), c.warning);
    // A warning can also say that a date is blank, which must not count as exceeded. The test for
    // an empty list comes first because warning[0] does not exist there.
    EXPECT_EQ(p.quan.holdingTimes.Exceeded(), !c.warning.empty() && c.warning[0].rfind("HOLDING", 0) == 0);
  }
}

TEST_F(HoldingTimeCheck, NothingOnTheEpaDataSheetNorWithoutTheFile) {
  // These values give 15 > 14 days in the table above, so an empty warning here cannot come from
  // the dates.
  Sample("RUN1.VO", "VO", "W", "12-01-2026", "", "12/16/26");
  p.quan.EpaMode = true;  // the data sheet's fields in place of the dates
  CheckSampleHoldingTimes(p);
  EXPECT_EQ(HoldingTimeWarning(p), std::vector<std::string>{});
  p.quan.EpaMode = false;
  RemoveFile("files/METHODS.CFG");
  CheckSampleHoldingTimes(p);
  EXPECT_EQ(HoldingTimeWarning(p), std::vector<std::string>{});
  EXPECT_TRUE(p.quan.holdingTimes.findings.empty());
}

TEST_F(HoldingTimeCheck, AFileThatCannotBeUsedIsNamedInLinesOfTheWindow) {
  // The bad line holds recovery limits, not a holding time: one unreadable line stops the use of
  // the whole file.
  Write("files/METHODS.CFG", "[VO]\r\nwater.recovery.1,1,2,2-Tetrachloroethane = 46 to 157 percent\r\n");
  Sample("RUN1.VO", "VO", "W", "12-01-2026", "", "12/16/26");
  CheckSampleHoldingTimes(p);
  const std::vector<std::string> lines = HoldingTimeWarning(p);
  EXPECT_EQ(lines, (std::vector<std::string>{"METHODS.CFG cannot be used: holding times", "are not checked.",
                                             "METHODS.CFG line 2: recovery limits are no range of",
                                             "percents low-high: \"46 to 157 percent\""}));
  // The second line has 51 characters, and " percents" would bring it to 60, past the 58 allowed.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 58u) << line;
}

}  // namespace
}  // namespace chemrep::testing
