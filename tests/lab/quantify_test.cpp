// Quantify on values alone: the worked examples of the computation (dilution, dry weight, air factor,
// base multiplier, U/J/ND at the cutoff, recoveries, the rounding ladder, masks), with no console, no
// files and no program state.
#include "lab/results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/lab_fault.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

// One record of a case, from which both the name list and the quan table are made, so the two
// agree on numbering. The values are texts, as in the files; a null amount leaves the compound in
// the list but out of the table.
struct Compound {
  const char* mdl;
  const char* name;
  const char* amount;  // nullptr: not in the quan table
  const char* multiplier = "1";
  const char* cas = "71-43-2";
};

// A list of one internal standard, `surrogates` surrogates spiked at 50 and the targets, with the quan
// table the instrument would have written for it.
struct Case {
  const char* what;
  // The first compound is the internal standard, then come the surrogates and then the targets:
  // the counts in the surrogate file rely on that order.
  std::vector<Compound> compounds;
  int surrogates;
  float sampleFactor;
  float surrogateDilution;
  ReportOptions options;
  // The internal standard is not reported and has no entry here or in the flags, so values[0]
  // belongs to the second compound.
  std::vector<double> values;      // reported, surrogates first
  std::vector<std::string> flags;  // 3 characters each
  std::string mask;
};

// Writes the records and parses them back, so the computation gets a list as a file would give it.
NameList ListOf(const std::vector<Compound>& compounds) {
  std::string bytes;
  for (const Compound& c : compounds)
    bytes += FormatNameListEntry({c.mdl, "UG/L", c.name, "", c.cas, c.multiplier});
  return ParseNameList(bytes);
}

QuanTable TableOf(const std::vector<Compound>& compounds) {
  QuanTable table;
  for (size_t r = 1; r <= compounds.size(); ++r) {
    // A skipped compound leaves a gap in the numbers: with the third of four missing, the table
    // holds 1, 2 and 4. Results must therefore be matched by Number, not by place in the table.
    if (!compounds[r - 1].amount) continue;
    QuanEntry& e = table.entries.emplace_back();
    e.Number = RightAlign(std::to_string(r), 3);
    e.Name = Pad(compounds[r - 1].name, 30);
    e.Amount = RightAlign(compounds[r - 1].amount, 9);
  }
  table.count = table.compoundLines = static_cast<int>(table.entries.size());
  return table;
}

SurrogateFile Surrogates(int count) {
  SurrogateFile s;
  s.FractionType = "B";
  s.InternalStdCount = 1;
  s.SurrogateCount = count;
  // With a spike of 50, a recovery in percent is twice the amount: 45 found is 90 percent before
  // the surrogate dilution.
  s.SurrogateSpike.assign(static_cast<size_t>(count), 50.0);
  return s;
}

ReportOptions NoJValues() {
  ReportOptions o;
  o.jValues = false;
  return o;
}
// The cutoff is a fraction of the MDL, not a percentage: 0.01 with an MDL of 10 puts the line
// between U and J at 0.1.
ReportOptions CasAndCutoff(float cutoff) {
  ReportOptions o;
  o.casNumbers = true;
  o.cutoff = cutoff;
  return o;
}

const Compound kIstd{"10", "*Naphthalene-d8", "40.0"};

TEST(Quantify, WorkedExamples) {
  // Gives 1.25, so the 12.5 of the dry weight case becomes 15.625 and is reported as 16.
  const float dryWeight = static_cast<float>(1.0 / (1.0 - 20.0 / 100.0));  // 20 % moisture
  // Some traced through: a missing surrogate counts as its MDL, 10 of 50 spiked, times the
  // dilution of 2, which is 40. A diluted 12.5 x 10 = 125 rounds to 130, and benzene, 1 against an
  // MDL of 5, is U at 5 x 10 = 50. With the base multiplier, 0.000123 x 1000 = 0.123 is below half
  // of 0.5, so U at 0.5. The mask follows the smallest target MDL times the factor: 0.5 x 0.04 =
  // 0.02 gives two decimals.
  const Case cases[] = {
      {"U below half the MDL, J between, the MDL itself and above reported as found",
       {kIstd, {"10", "Phenol", "4"}, {"10", "2-Chlorophenol", "5"}, {"10", "Dichlorobenzene", "7"},
        {"10", "Naphthalene", "12"}, {"10", "Not found", nullptr}},
       0, 1.0f, 1.0f, ReportOptions{}, {10, 5, 7, 12, 10}, {"U  ", "   ", "J  ", "   ", "U  "}, "########"},
      {"surrogate recoveries: whole percent of the spike, times the surrogate dilution; a missing one at its MDL",
       {kIstd, {"10", "$Nitrobenzene-d5", "45"}, {"10", "$2-Fluorobiphenyl", nullptr}, {"1", "Phenol", "2"}},
       2, 1.0f, 2.0f, ReportOptions{}, {180, 40, 2}, {"   ", "   ", "   "}, "######.#"},
      {"dilution: the amount times the sample factor, the U value at the diluted MDL",
       {kIstd, {"5", "Toluene", "12.5"}, {"5", "Benzene", "1"}}, 0, 10.0f, 1.0f, ReportOptions{},
       {130, 50}, {"   ", "U  "}, "########"},
      {"dry weight: a soil's factor of 1/(1 - moisture) rounds by magnitude",
       {kIstd, {"0.5", "Toluene", "12.5"}}, 0, dryWeight, 1.0f, ReportOptions{}, {16}, {"   "}, "######.#"},
      {"air: the air factor of a sampled volume", {kIstd, {"0.5", "Toluene", "12.5"}}, 0, 0.04f, 1.0f,
       ReportOptions{}, {0.5}, {"   "}, "#####.##"},
      {"base multiplier (the list's, on its first record): amounts scaled to its units in single precision first",
       {{"10", "*Naphthalene-d8", "40.0", "1000"}, {"0.5", "Phenol", "0.0123"}, {"0.5", "Isophorone", "0.000123"}},
       0, 1.0f, 1.0f,
       ReportOptions{}, {12, 0.5}, {"   ", "U  "}, "######.#"},
      {"no J values: U and J become ND at the sample factor x MDL, found ones stay",
       {kIstd, {"10", "Phenol", "4"}, {"10", "Cresol", "7"}, {"10", "Toluene", "30"}}, 0, 2.0f, 1.0f, NoJValues(),
       {20, 20, 60}, {"ND ", "ND ", "   "}, "########"},
      {"a cutoff of 1 percent: almost every amount below the MDL is a J value",
       {kIstd, {"10", "Phenol", "0.2"}, {"10", "Cresol", "0.05"}}, 0, 1.0f, 1.0f, CasAndCutoff(0.01f), {0.2, 10},
       {"J  ", "U  "}, "########"},
      {"rounding ladder by magnitude",
       {kIstd, {"0.001", "a", "0.0456"}, {"0.001", "b", "0.96"}, {"0.001", "c", "99.6"}, {"0.001", "d", "123456"},
        {"0.001", "e", "0.005"}, {"0.001", "f", "456.7"}, {"0.001", "g", "4567"}, {"0.001", "h", "45678"}},
       0, 1.0f, 1.0f, ReportOptions{}, {0.04, 1, 100, 120000, 0.005, 460, 4600, 46000},
       {"   ", "   ", "   ", "   ", "   ", "   ", "   ", "   "}, "####.###"},
  };
  // Holds the results of each case in the order of the cases; the second loop uses them both as
  // leftovers and as the expected values.
  std::vector<Results> reused;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NameList list = ListOf(c.compounds);
    SampleParameters parameters;
    parameters.SampleFactor = c.sampleFactor;
    parameters.SurrogateDilution = c.surrogateDilution;
    // Records count from 1 and one is the internal standard, so the first target is at 2 plus the
    // surrogates. Starting earlier would let a surrogate's MDL into the choice of mask.
    parameters.smallestTargetMdl = SmallestTargetMdl(list, 2 + c.surrogates);
    const QuanTable table = TableOf(c.compounds);
    const Results r = Quantify(table, list, Surrogates(c.surrogates), parameters, c.options, "NAMES.BNW");
    // Must stop the test on a mismatch, as the loop below indexes the expected values and flags by
    // this count.
    ASSERT_EQ(r.ResultCount(), static_cast<int>(c.values.size()));
    EXPECT_EQ(r.SurrogateCount, c.surrogates);
    EXPECT_EQ(r.FirstTarget, 2 + c.surrogates);
    for (int k = 1; k <= r.ResultCount(); ++k) {
      EXPECT_NEAR(r.Reported(k).Value, c.values[static_cast<size_t>(k - 1)], 1e-9) << "compound " << k;
      EXPECT_EQ(r.Reported(k).FlagText, c.flags[static_cast<size_t>(k - 1)]) << "compound " << k;
      // Reported at its limit: a U or an ND, never a surrogate or a J.
      const std::string flag = c.flags[static_cast<size_t>(k - 1)];
      // The rfind from position 0 asks whether the flag starts with "ND".
      EXPECT_EQ(r.Reported(k).NotDetected, flag[0] == 'U' || flag.rfind("ND", 0) == 0) << "compound " << k;
      EXPECT_EQ(r.Reported(k).CasNumber, c.options.casNumbers ? RightAlign("71-43-2", 11) : Blanks(11));
    }
    EXPECT_EQ(r.ResultFormat, c.mask);
    EXPECT_EQ(r.compounds[0].kind, CompoundKind::InternalStandard);
    // The same input gives the same results: nothing read is changed.
    EXPECT_EQ(Quantify(table, list, Surrogates(c.surrogates), parameters, c.options, "NAMES.BNW"), r);
    reused.push_back(r);
  }
  // Results computed into the value of another sample are those computed anew: nothing of it is left.
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    // Takes the results of the next case, the last one wrapping round to the first, so the value
    // written over has other compounds and often another number of them.
    Results into = reused[(k + 1) % reused.size()];
    // Sets the fields by hand because the cases may leave them false or equal by chance; any that
    // QuantifyInto failed to reset would then break the comparison with the fresh results.
    for (ResultEntry& e : into.compounds) {  // what another sample's review and amounts left
      e.ChangedOnReview = e.found = e.NotDetected = true;
      e.AmountRead = e.AmountScaled = 99.0;
    }
    const NameList list = ListOf(c.compounds);
    SampleParameters parameters;
    parameters.SampleFactor = c.sampleFactor;
    parameters.SurrogateDilution = c.surrogateDilution;
    parameters.smallestTargetMdl = SmallestTargetMdl(list, 2 + c.surrogates);
    QuantifyInto(into, TableOf(c.compounds), list, Surrogates(c.surrogates), parameters, c.options, "NAMES.BNW");
    EXPECT_EQ(into, reused[k]) << c.what;
  }
}

// The limits of the steps belong to the finer mask: 2.0 itself already prints one decimal, while
// 2.5 prints none. A value too small for the last step, as 0.000001, returns the mask passed in.
TEST(Quantify, MaskFromTheSmallestMdlTimesTheFactorOrTheOneBefore) {
  const struct {
    float h;
    const char* mask;
  } cases[] = {{2.5f, "########"}, {2.0f, "######.#"}, {0.1f, "######.#"}, {0.05f, "#####.##"},
               {0.001f, "####.###"}, {0.0005f, "###.####"}, {0.00001f, "##.#####"}, {0.000001f, "kept"}};
  for (const auto& c : cases) EXPECT_EQ(MaskForSmallestLimit(c.h, "kept"), c.mask) << c.h;
}

TEST(Quantify, ReportedTextUnitsAndTheAirWindow) {
  const std::vector<Compound> compounds = {kIstd, {"10", "$Toluene-d8", "51"}, {"0.5", "Benzene", "1.25"}};
  const NameList list = ListOf(compounds);
  SampleParameters parameters;
  parameters.SampleFactor = 1.0f;
  parameters.SurrogateDilution = 1.0f;
  // Set directly instead of searched for in the list; 0.5 x 1 gives the target mask one decimal.
  parameters.smallestTargetMdl = 0.5f;
  const Results r = Quantify(TableOf(compounds), list, Surrogates(1), parameters, ReportOptions{}, "L");
  // 51 of 50 spiked is 102 percent. The target mask would print 102.0, so a recovery must not go
  // through it.
  EXPECT_EQ(ReportedValueText(r, 1), "     102");  // a recovery: whole numbers
  EXPECT_EQ(ReportedValueText(r, 2), "     1.0");  // 1.25 rounds to 1, printed with the target mask
  Sample header;
  header.MatrixCode = "W";
  EXPECT_EQ(ReportUnits(r, header), Pad("UG/L", 32));
  header.MatrixCode = "A";
  // Blank air units stand for none given, and the total is then reported in nanograms; the list's
  // UG/L is not used for an air sample here.
  header.AirUnits = Blanks(32);
  EXPECT_EQ(ReportUnits(r, header), Pad("total nanograms", 32));
  header.AirUnits = Pad("ug/m3", 32);
  EXPECT_EQ(ReportUnits(r, header), Pad("ug/m3", 32));
  // Each compound's units and recovery, as the CSV rows and the results database take them.
  ReportOptions formI;
  formI.formI = true;  // a data sheet has no air window
  // An internal standard is not reported and so has no units, whatever the matrix.
  EXPECT_EQ(UnitsOf(r, r.compounds[0], header, ReportOptions{}), "");
  EXPECT_EQ(UnitsOf(r, r.Reported(1), header, ReportOptions{}), "percent recovery");
  EXPECT_EQ(UnitsOf(r, r.Reported(2), header, ReportOptions{}), Pad("ug/m3", 32));
  EXPECT_EQ(UnitsOf(r, r.Reported(2), header, formI), Pad("UG/L", 32));
  EXPECT_EQ(r.Reported(1).Recovery(), 102.0);
  // No recovery is an empty optional, not 0, which would read as a surrogate that was lost
  // entirely.
  EXPECT_FALSE(r.Reported(2).Recovery().has_value());
}

// Both faults must come as a LabFault of their own kind, and a name list that is merely empty is
// not one of them: it gives zero results even when the surrogate file declares two surrogates.
TEST(Quantify, ListsThatDoNotFitAndSpikesOfZeroAreFaults) {
  SampleParameters parameters;
  parameters.SampleFactor = 1.0f;
  parameters.SurrogateDilution = 1.0f;
  const std::vector<Compound> two = {kIstd, {"10", "$Toluene-d8", "51"}};
  // One internal standard and two surrogates need three records.
  try {
    Quantify(TableOf(two), ListOf(two), Surrogates(2), parameters, ReportOptions{}, "files/NAMES.VOW");
    // Reached only when nothing was thrown; without it the test would pass on a list that was
    // computed after all.
    ADD_FAILURE() << "a short list was computed";
  } catch (const LabFault& f) {
    EXPECT_EQ(f.kind, LabFault::Kind::Refused);
    // Checked before the lines are indexed: the message comes first, then the list name exactly as
    // it was passed in.
    ASSERT_GE(f.lines.size(), 2u);
    EXPECT_EQ(f.lines[0], "Name list is shorter than its surrogate file says!");
    EXPECT_EQ(f.lines[1], "files/NAMES.VOW");
  }
  SurrogateFile zero = Surrogates(1);
  // The recovery divides by the spike, so 51 over 0 has to end in a fault before an infinite
  // percentage can be reported.
  zero.SurrogateSpike = {0.0};
  try {
    Quantify(TableOf(two), ListOf(two), zero, parameters, ReportOptions{}, "files/NAMES.VOW");
    ADD_FAILURE() << "a surrogate spiked at 0 was computed";
  } catch (const LabFault& f) {
    EXPECT_EQ(f.kind, LabFault::Kind::DivisionByZero);
  }
  // An empty list (a missing one) gives no results.
  EXPECT_EQ(Quantify(QuanTable{}, NameList{}, Surrogates(2), parameters, ReportOptions{}, "x").ResultCount(), 0);
}

}  // namespace
}  // namespace chemrep::testing
