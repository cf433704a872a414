// The tune check: every kind of criterion at and around its limits (a range holds its limits, "less
// than" and "greater than" do not), percents judged as printed, the base peak, and the spectra that
// cannot be checked.
#include "lab/tune_check.h"

#include <gmock/gmock.h>

#include "lab/lab_fault.h"
#include "support/golden.h"

namespace chemrep::testing {
namespace {

using ::testing::ElementsAre;

const TuneMethod& Method(const std::string& name) {
  static const TuneCriteria criteria = ParseTuneCriteria(ReadSourceFile("demo/TUNE.CFG"), "TUNE.CFG");
  return TuneMethodOf(criteria, name, "TUNE.CFG");
}

// A BFB tune that meets every criterion, by mass.
Spectrum GoodBfb() {
  return Spectrum{{{50, 21840}, {75, 48260}, {95, 100000}, {96, 6590}, {173, 612}, {174, 78410}, {175, 5790},
                   {176, 75630}, {177, 5020}}};
}

const TuneRow& RowOf(const TuneCheck& check, int mass) {
  for (const TuneRow& row : check.rows)
    if (row.mass == mass) return row;
  throw std::logic_error("no row for mass " + std::to_string(mass));
}

TEST(TuneCheck, EachCriterionAtAndAroundItsLimits) {
  // Mass 100 against mass 20 of 10000 counts: its abundance is a hundred times its percent (the base
  // peak, mass 10, stays the most abundant).
  struct Case {
    const char* criterion;
    double abundance;
    bool passes;
  };
  const Case cases[] = {
      {"15.0-40.0 of 20", 1490, false},
      {"15.0-40.0 of 20", 1500, true},  // on the low limit: inside
      {"15.0-40.0 of 20", 2750, true},
      {"15.0-40.0 of 20", 4000, true},  // on the high limit: inside
      {"15.0-40.0 of 20", 4010, false},
      {"less than 2.0 of 20", 190, true},
      {"less than 2.0 of 20", 200, false},  // "less than" is strict
      {"less than 2.0 of 20", 0, true},
      {"greater than 50.0 of 20", 5000, false},  // "greater than" is strict
      {"greater than 50.0 of 20", 5010, true},
      {"greater than 95.0 and less than 101.0 of 20", 9500, false},
      {"greater than 95.0 and less than 101.0 of 20", 9510, true},
      {"greater than 95.0 and less than 101.0 of 20", 10090, true},
      {"greater than 95.0 and less than 101.0 of 20", 10100, false},
      {"greater than 1.00 of 20", 100, false},
      {"greater than 1.00 of 20", 101, true},
      {"present but less than 20", 0, false},  // absent
      {"present but less than 20", 1, true},
      {"present but less than 20", 9990, true},
      {"present but less than 20", 10000, false},  // as abundant as its reference
      {"present but less than 20", 12000, false},
  };
  for (const Case& c : cases) {
    const TuneCriteria criteria =
        ParseTuneCriteria("[T]\r\n10 base peak\r\n100 " + std::string(c.criterion) + "\r\n", "T");
    const TuneCheck check = CheckTune(TuneMethodOf(criteria, "T", "T"), Spectrum{{{10, 1e6}, {20, 10000}, {100, c.abundance}}});
    EXPECT_EQ(RowOf(check, 100).passes, c.passes) << c.criterion << " at " << c.abundance;
    EXPECT_EQ(check.Passes(), c.passes) << c.criterion << " at " << c.abundance;
  }
}

TEST(TuneCheck, APercentIsJudgedAsTheFormPrintsIt) {
  struct Case {
    const char* criterion;
    double abundance;  // of 10000
    const char* printed;
    bool passes;
  };
  const Case cases[] = {
      {"less than 2.0 of 20", 196, "2.0", false},       // 1.96 prints 2.0, which is not less than 2.0
      {"less than 2.0 of 20", 194, "1.9", true},
      {"15.0-40.0 of 20", 1495, "15.0", true},          // 14.95: a half goes up
      {"15.0-40.0 of 20", 1494, "14.9", false},
      {"greater than 1.00 of 20", 100.4, "1.00", false},  // two decimals where the limit has two
      {"greater than 1.00 of 20", 100.5, "1.01", true},
      {"5-9 of 20", 904, "9.0", true},                  // whole limits still judge a tenth
      {"5-9 of 20", 906, "9.1", false},
  };
  for (const Case& c : cases) {
    const TuneCriteria criteria =
        ParseTuneCriteria("[T]\r\n10 base peak\r\n100 " + std::string(c.criterion) + "\r\n", "T");
    const TuneRow row = RowOf(CheckTune(TuneMethodOf(criteria, "T", "T"), Spectrum{{{10, 1e6}, {20, 10000}, {100, c.abundance}}}), 100);
    EXPECT_EQ(PercentText(row), c.printed) << c.criterion << " at " << c.abundance;
    EXPECT_EQ(row.passes, c.passes) << c.criterion << " at " << c.abundance;
  }
}

TEST(TuneCheck, AGoodBfbTunePassesWithEachPercentOfItsReference) {
  const TuneCheck check = CheckTune(Method("BFB"), GoodBfb());
  EXPECT_TRUE(check.Passes());
  EXPECT_TRUE(check.Failures().empty());
  std::vector<std::string> printed;
  for (const TuneRow& row : check.rows) printed.push_back(std::to_string(row.mass) + " " + PercentText(row));
  // 173 is 612 / 78410 of 174, 177 is 5020 / 75630 of 176.
  EXPECT_THAT(printed, ElementsAre("50 21.8", "75 48.3", "95 100.0", "96 6.6", "173 0.8", "174 78.4", "175 7.4",
                                   "176 96.5", "177 6.6"));
  EXPECT_EQ(RowOf(check, 173).reference, 174);
}

TEST(TuneCheck, A176BelowNinetyFivePercentOf174FailsAloneAndIsNamed) {
  Spectrum s = GoodBfb();
  s.abundance[176] = 72000;  // 91.8% of 174
  s.abundance[177] = 4800;   // 6.7% of 176: still inside
  const TuneCheck check = CheckTune(Method("BFB"), s);
  EXPECT_FALSE(check.Passes());
  ASSERT_EQ(check.Failures().size(), 1u);
  EXPECT_EQ(check.Failures()[0].mass, 176);
  EXPECT_EQ(PercentText(check.Failures()[0]), "91.8");
}

TEST(TuneCheck, TheBasePeakFailsWhenAnyMassOfTheSpectrumIsMoreAbundant) {
  Spectrum s = GoodBfb();
  s.abundance[69] = 100000;  // as abundant as 95: still the base peak
  EXPECT_TRUE(RowOf(CheckTune(Method("BFB"), s), 95).passes);
  s.abundance[69] = 100001;  // a mass without a criterion, from the listing
  const TuneCheck check = CheckTune(Method("BFB"), s);
  EXPECT_FALSE(RowOf(check, 95).passes);
  EXPECT_EQ(PercentText(RowOf(check, 95)), "100.0");
}

TEST(TuneCheck, AReferenceMassWithoutItsOwnCriterionIsAPercentOfTheBasePeak) {
  Spectrum s{{{51, 41260}, {68, 520}, {69, 44930}, {70, 410}, {127, 51960}, {197, 310}, {198, 100000}, {199, 6810},
              {275, 23960}, {365, 3240}, {441, 9030}, {442, 62150}, {443, 12330}}};
  const TuneCheck check = CheckTune(Method("DFTPP"), s);
  EXPECT_TRUE(check.Passes());
  const TuneRow& m69 = RowOf(check, 69);
  EXPECT_FALSE(m69.criterion.has_value());
  EXPECT_EQ(m69.reference, 198);
  EXPECT_EQ(PercentText(m69), "44.9");
  EXPECT_EQ(PercentText(RowOf(check, 68)), "1.2") << "68 is a percent of 69";
  EXPECT_EQ(PercentText(RowOf(check, 365)), "3.24");
  // 441 as abundant as 443 is no longer "less than" it.
  s.abundance[441] = 12330;
  const TuneCheck equal = CheckTune(Method("DFTPP"), s);
  ASSERT_EQ(equal.Failures().size(), 1u);
  EXPECT_EQ(equal.Failures()[0].mass, 441);
  EXPECT_EQ(PercentText(equal.Failures()[0]), "100.0");
}

TEST(TuneCheck, ASpectrumWithoutAMassOrWithAReferenceOfNoneIsNotChecked) {
  Spectrum missing = GoodBfb();
  missing.abundance.erase(173);
  missing.abundance.erase(177);
  EXPECT_THAT(SpectrumProblems(Method("BFB"), missing),
              ElementsAre("Mass 173 has no abundance.", "Mass 177 has no abundance."));
  EXPECT_THROW(CheckTune(Method("BFB"), missing), LabFault);

  Spectrum zero = GoodBfb();
  zero.abundance[174] = 0;
  EXPECT_THAT(SpectrumProblems(Method("BFB"), zero),
              ElementsAre("Mass 174 has an abundance of 0, and 173, 175, 176 are percents of it."));
  Spectrum noBase = GoodBfb();
  noBase.abundance[95] = 0;
  EXPECT_THAT(SpectrumProblems(Method("BFB"), noBase),
              ElementsAre("Mass 95 has an abundance of 0, and 50, 75, 96, 174 are percents of it."));
  EXPECT_TRUE(SpectrumProblems(Method("BFB"), GoodBfb()).empty());
}

}  // namespace
}  // namespace chemrep::testing
