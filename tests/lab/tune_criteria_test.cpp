// The tune criteria file: the demo's criteria as the contract gives them, the ways a criterion may be
// written, every refusal naming its file and line, and the criteria in the words of the form.
#include "lab/tune_criteria.h"

#include <gmock/gmock.h>

#include "lab/lab_fault.h"
#include "support/golden.h"

namespace chemrep::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A criterion as the test writes it: its mass, kind, limits (as numbers) and reference.
struct Expected {
  int mass;
  CriterionKind kind;
  // 0 stands for a limit the kind does not have: low for "less than", high for "greater than",
  // both for the base peak and for "present but less than".
  double low, high;
  // The mass the percent is taken of; a base peak is its own reference.
  int reference;
};

// Compares in file order, so a test must list its criteria as the section writes them, not by
// mass.
void ExpectCriteria(const TuneMethod& m, const std::vector<Expected>& expected) {
  // Ends only this helper on a mismatch, which keeps the loop within both lists; the calling test
  // goes on.
  ASSERT_EQ(m.criteria.size(), expected.size()) << m.name;
  for (size_t i = 0; i < expected.size(); ++i) {
    const TuneCriterion& c = m.criteria[i];
    const Expected& e = expected[i];
    // Labelled by position, because the mass itself may be what is wrong; the checks after it are
    // labelled by mass.
    EXPECT_EQ(c.mass, e.mass) << m.name << " " << i;
    EXPECT_EQ(c.kind, e.kind) << m.name << " " << e.mass;
    // Exact comparison works because a decimal read from text and the same decimal in source give
    // the same double.
    EXPECT_EQ(c.low.value, e.low) << m.name << " " << e.mass;
    EXPECT_EQ(c.high.value, e.high) << m.name << " " << e.mass;
    EXPECT_EQ(c.reference, e.reference) << m.name << " " << e.mass;
  }
}

using K = CriterionKind;

TEST(TuneCriteria, TheDemoFileHoldsTheContractCriteriaOfBothTunes) {
  const TuneCriteria criteria = ParseTuneCriteria(ReadSourceFile("demo/TUNE.CFG"), "TUNE.CFG");
  const TuneMethod& bfb = TuneMethodOf(criteria, "BFB", "TUNE.CFG");
  EXPECT_EQ(bfb.basePeak, 95);
  // References need not be the base peak: 173, 175 and 176 are percents of 174, and 177 of 176.
  ExpectCriteria(bfb, {{50, K::Range, 15.0, 40.0, 95},
                       {75, K::Range, 30.0, 60.0, 95},
                       {95, K::BasePeak, 0, 0, 95},
                       {96, K::Range, 5.0, 9.0, 95},
                       {173, K::LessThan, 0, 2.0, 174},
                       {174, K::GreaterThan, 50.0, 0, 95},
                       {175, K::Range, 5.0, 9.0, 174},
                       {176, K::Between, 95.0, 101.0, 174},
                       {177, K::Range, 5.0, 9.0, 176}});
  const TuneMethod& dftpp = TuneMethodOf(criteria, "DFTPP", "TUNE.CFG");
  EXPECT_EQ(dftpp.basePeak, 198);
  // References can form a chain: 441 is held against 443, 443 is a percent of 442, and 442 of the
  // base peak 198.
  ExpectCriteria(dftpp, {{51, K::Range, 30.0, 60.0, 198},
                         {68, K::LessThan, 0, 2.0, 69},
                         {70, K::LessThan, 0, 2.0, 69},
                         {127, K::Range, 40.0, 60.0, 198},
                         {197, K::LessThan, 0, 1.0, 198},
                         {198, K::BasePeak, 0, 0, 198},
                         {199, K::Range, 5.0, 9.0, 198},
                         {275, K::Range, 10.0, 30.0, 198},
                         {365, K::GreaterThan, 1.0, 0, 198},
                         {441, K::PresentButLess, 0, 0, 443},
                         {442, K::GreaterThan, 40.0, 0, 198},
                         {443, K::Range, 17.0, 23.0, 442}});
  // Mass 69 has no criterion of its own: the check needs it as the reference of 68 and 70.
  EXPECT_THAT(dftpp.Masses(), ElementsAre(51, 68, 69, 70, 127, 197, 198, 199, 275, 365, 441, 442, 443));
  // A mass known only as a reference is listed among the masses but has no criterion, so a caller
  // must test for null. That makes 13 masses from 12 criteria.
  EXPECT_EQ(dftpp.CriterionOf(69), nullptr);
}

TEST(TuneCriteria, ACriterionMayBeWrittenWithBlanksCapitalsAndCommentsAround) {
  const std::string file =
      "# header comment\r\n"
      "\r\n"
      "  [bfb]  \r\n"
      "   # a comment inside the section\r\n"
      "\t \t\r\n"  // a line of tabs and blanks is blank
      "95\tBASE PEAK 100\r\n"
      "50   15.0 - 40.0   of 95\r\n"
      "75 30.0 -60.0 Of 95\n"
      "173 Less Than 2.0 of 174\r\n"
      "174 greater than 50 of 95\r\n"
      "[OTHER]\r\n"
      "10 base peak\r\n";
  const TuneCriteria criteria = ParseTuneCriteria(file, "TUNE.CFG");
  // The section is written [bfb] and found as BFB, so the case of a section name does not matter.
  const TuneMethod& bfb = TuneMethodOf(criteria, "BFB", "TUNE.CFG");
  // The base peak comes first here because the file writes it first; the criteria are not sorted
  // by mass. The line for 75 ends in a bare LF and is read like the CR LF ones.
  ExpectCriteria(bfb, {{95, K::BasePeak, 0, 0, 95},
                       {50, K::Range, 15.0, 40.0, 95},
                       {75, K::Range, 30.0, 60.0, 95},
                       {173, K::LessThan, 0, 2.0, 174},
                       {174, K::GreaterThan, 50.0, 0, 95}});
  EXPECT_EQ(bfb.criteria[1].line, 7);
  EXPECT_EQ(bfb.criteria[4].low.text, "50") << "the limit as written, for the form";
  // A section of another tune compound is read and left alone.
  EXPECT_EQ(TuneMethodOf(criteria, "OTHER", "TUNE.CFG").basePeak, 10);
}

TEST(TuneCriteria, EveryRefusalNamesTheFileAndWhatIsWrong) {
  struct Case {
    std::string file;
    std::string where;  // the first line of the message
    std::string what;   // in the second
  };
  const std::string head = "[BFB]\r\n95 base peak\r\n";
  // The place takes three forms: a line number for a fault in one line, the section name for a
  // missing or second base peak, and the file alone when the section asked for is absent.
  const Case cases[] = {
      {head + "50 15.0-40.0 o 95\r\n", "lab/TUNE.CFG line 3:", "\"50 15.0-40.0 o 95\" is no criterion."},
      {head + "50 between 15 and 40 of 95\r\n", "lab/TUNE.CFG line 3:", "is no criterion"},
      {head + "50 15.0-40.0 of 95 extra\r\n", "lab/TUNE.CFG line 3:", "is no criterion"},
      {head + "50 less than two of 95\r\n", "lab/TUNE.CFG line 3:", "is no criterion"},
      {head + "50 less than -2 of 95\r\n", "lab/TUNE.CFG line 3:", "is no criterion"},
      {head + "fifty 15.0-40.0 of 95\r\n", "lab/TUNE.CFG line 3:", "is no criterion"},
      {head + "50 15.0-40.0 of 9x5\r\n", "lab/TUNE.CFG line 3:", "is no criterion"},
      {head + "50 40.0-15.0 of 95\r\n", "lab/TUNE.CFG line 3:", "The low limit 40.0 is above the high limit 15.0."},
      {head + "50 less than 2.0 of 50\r\n", "lab/TUNE.CFG line 3:", "Mass 50 is given as the reference of itself."},
      {head + "95 less than 2.0 of 174\r\n", "lab/TUNE.CFG line 3:", "Mass 95 has a criterion already."},
      {"95 base peak\r\n", "lab/TUNE.CFG line 1:", "A criterion before the first [SECTION] line."},
      {"[BFB\r\n95 base peak\r\n", "lab/TUNE.CFG line 1:", "\"[BFB\" is no [SECTION] line."},
      {head + "[bfb]\r\n", "lab/TUNE.CFG line 3:", "The section [BFB] is given twice."},
      {"[BFB]\r\n50 15.0-40.0 of 95\r\n", "lab/TUNE.CFG [BFB]:", "The section has no base peak."},
      {head + "96 base peak\r\n", "lab/TUNE.CFG [BFB]:", "The section has two base peaks."},
      {"[DFTPP]\r\n198 base peak\r\n", "lab/TUNE.CFG has no [BFB] section.", "the BFB criteria"},
  };
  for (const Case& c : cases) {
    try {
      // Parsing and lookup share the try, so a refusal counts whichever of them raises it; both
      // get the path that the message must show.
      TuneMethodOf(ParseTuneCriteria(c.file, "lab/TUNE.CFG"), "BFB", "lab/TUNE.CFG");
      // Reached only if nothing was thrown. It does not end the test, so the remaining cases still
      // run.
      ADD_FAILURE() << "taken: " << c.file;
    } catch (const LabFault& fault) {
      // The place and the reason are separate lines, and both are indexed below.
      ASSERT_GE(fault.lines.size(), 2u) << c.file;
      EXPECT_EQ(fault.lines[0], c.where) << c.file;
      EXPECT_THAT(fault.lines[1], HasSubstr(c.what)) << c.file;
      for (const std::string& line : fault.lines) EXPECT_LE(line.size(), 58u) << "the message window's width";
    }
  }
}

TEST(TuneCriteria, FifteenMassesAreMoreThanTheScreenHasRowsFor) {
  std::string file = "[DFTPP]\r\n198 base peak\r\n";
  // Thirteen criteria and the base peak make 14 masses. Their shared reference, 198, is counted
  // once, so this is exactly the most allowed.
  for (int mass = 1; mass <= 13; ++mass) file += std::to_string(mass) + " less than 2.0 of 198\r\n";
  EXPECT_EQ(TuneMethodOf(ParseTuneCriteria(file, "T"), "DFTPP", "T").Masses().size(), 14u);
  file += "14 less than 2.0 of 198\r\n";
  try {
    // Parsing alone must refuse the fifteenth mass, before any method is looked up.
    ParseTuneCriteria(file, "T");
    ADD_FAILURE() << "15 masses taken";
  } catch (const LabFault& fault) {
    // at() throws if the message has only one line, where an index would read past the end.
    EXPECT_EQ(fault.lines.at(1), "More than 14 masses (criteria and references).");
  }
}

TEST(TuneCriteria, CriteriaInTheWordsOfTheFormAndTheirDecimals) {
  // 69 and 443 appear only as references, and the parser accepts them without a criterion of their
  // own.
  const TuneCriteria criteria = ParseTuneCriteria(
      "[DFTPP]\r\n198 base peak\r\n51 30.0-60.0 of 198\r\n68 less than 2.0 of 69\r\n365 greater than 1.00 of 198\r\n"
      "176 greater than 95.0 and less than 101.0 of 198\r\n441 present but less than 443\r\n100 5-9 of 198\r\n",
      "T");
  const TuneMethod& m = TuneMethodOf(criteria, "DFTPP", "T");
  // The words repeat the limits as written, so 5-9 stays "5 - 9%". The decimals are those of the
  // percent: two for a limit of 1.00, but still one for whole limits or for none.
  const struct {
    int mass;
    const char* text;
    int decimals;
  } cases[] = {
      {198, "Base peak, 100% relative abundance", 1},
      {51, "30.0 - 60.0% of mass 198", 1},
      {68, "Less than 2.0% of mass 69", 1},
      {365, "Greater than 1.00% of mass 198", 2},
      {176, "Greater than 95.0% but less than 101.0% of mass 198", 1},
      {441, "Present, but less than mass 443", 1},
      {100, "5 - 9% of mass 198", 1},
  };
  for (const auto& c : cases) {
    const TuneCriterion* criterion = m.CriterionOf(c.mass);
    // CriterionOf gives null for a mass without a criterion, so this must stop the test before the
    // pointer is used.
    ASSERT_NE(criterion, nullptr) << c.mass;
    EXPECT_EQ(CriterionText(*criterion), c.text);
    EXPECT_EQ(CriterionDecimals(*criterion), c.decimals) << c.mass;
  }
}

}  // namespace
}  // namespace chemrep::testing
