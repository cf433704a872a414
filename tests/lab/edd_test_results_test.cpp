// The deliverable rows of one analysed sample: the method settings fill the columns the results do not
// hold, a non-detect gives its limits and U in place of a value, a late sample is qualified H with its
// comment, and the rows keep every rule of TestResultQC_v3 unless the settings lack a required value.
#include "lab/edd_test_results.h"

#include <gtest/gtest.h>

#include "lab/holding_time.h"

namespace chemrep::testing {
namespace {

// Sends one sample, its results and the laboratory's settings through TestResultQcRows, then reads
// single columns of the rows and runs them through CheckEddRows. Rows come back in the order of
// the results, so the indexes in the tests follow Results: 0 the surrogate, 1 benzene, 2 acetone,
// 3 vinyl chloride. The fixtures return by value, so a test can alter its own copy without
// touching the others.
MethodSettings Settings() {
  MethodSettings s;
  s.lab = {"GLEL", "GLEL", "GLEL2612", "LB", "2"};
  AnalysisMethod& vo = s.methods["VO"];
  vo.analyticalMethod = "SW8260B";
  vo.prepMethod = "SW5030B";
  vo.holdingTimes.sampledToAnalysed = 14;
  // Acetone (67-64-1) alone has a reporting limit of its own, 20. Vinyl chloride has none, which
  // gives the tests both ways of finding the limit.
  vo.water = {"WG", "", {}, "ug/L", "5", "mL", {{"67-64-1", 20.0}}, {}};
  // Soil names its own prep method, which takes the place of the method's SW5030B.
  vo.soil = {"SO", "SW5035", {}, "ug/kg", "5", "g", {}, {}};
  return s;
}

EddSampleTest WaterTest() {
  EddSampleTest t;
  // The trailing blanks must be gone from the row's sys_sample_code.
  t.sysSampleCode = "MW-3 DOWNGRADIENT       ";
  t.labSampleId = "L26-1216-03   ";
  t.listCode = "VO";
  t.matrixCode = "W";
  // The two dates are written differently, with dashes and a four-digit year or slashes and two
  // digits; both must come out as MM/DD/YYYY.
  t.dateExtracted = "12-16-2026";
  t.dateAnalysed = "12/16/26";
  t.analysisTime = "14:02:11";
  // The dilution is given as padded text and as a number, both 2, so detection limits of 5 and 10
  // appear in the rows as 10 and 20.
  t.dilutionFactor = "       2";
  t.sampleFactor = 2.0;
  return t;
}

std::vector<EddResultEntry> Results() {
  using Kind = EddResultEntry::Kind;
  // The non-detects carry the text 20.0, which must not reach result_value. Their flags differ, U
  // and ND, and both must become U.
  return {{Kind::Surrogate, "2037-26-5", "Toluene-d8", "98", true, "", 5, "percent recovery"},
          {Kind::Target, "71-43-2", "Benzene", "7.0", true, "J", 5, "UG/L"},
          {Kind::Target, "67-64-1", "Acetone", "20.0", false, "U", 10, "UG/L"},
          {Kind::Target, "75-01-4", "Vinyl Chloride", "20.0", false, "ND", 10, "UG/L"}};
}

const EddFileLayout& TestResults() { return *ThreeFileLayout().File("TestResultQC_v3"); }

TEST(EddTestResults, RowsOfASampleKeepEveryRuleOfTheFile) {
  const std::vector<EddRow> rows = TestResultQcRows(WaterTest(), Results(), Settings());
  // Ends the test on a wrong count, before the rows are indexed.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(CheckEddRows(TestResults(), rows), std::vector<EddProblem>{});
  const EddRow& benzene = rows[1];
  EXPECT_EQ(benzene.Get("sys_sample_code"), "MW-3 DOWNGRADIENT");
  EXPECT_EQ(benzene.Get("lab_anl_method_name"), "SW8260B");
  EXPECT_EQ(benzene.Get("analysis_date"), "12/16/2026 14:02");
  EXPECT_EQ(benzene.Get("prep_date"), "12/16/2026 00:00");
  EXPECT_EQ(benzene.Get("lab_matrix_code"), "WG");
  EXPECT_EQ(benzene.Get("dilution_factor"), "2");
  EXPECT_EQ(benzene.Get("result_value"), "7.0");
  EXPECT_EQ(benzene.Get("detect_flag"), "Y");
  EXPECT_EQ(benzene.Get("lab_qualifiers"), "J");
  EXPECT_EQ(benzene.Get("result_unit"), "ug/L") << "the method's unit in place of the name list's";
  EXPECT_EQ(benzene.Get("method_detection_limit"), "10");
  EXPECT_EQ(benzene.Get("lab_sdg"), "GLEL2612") << "the laboratory's default group";
  const EddRow& surrogate = rows[0];
  EXPECT_EQ(surrogate.Get("result_type_code"), "SUR");
  EXPECT_EQ(surrogate.Get("result_value"), "98");
  EXPECT_EQ(surrogate.Get("result_unit"), "%");
}

TEST(EddTestResults, ANonDetectGivesItsLimitsAndUInPlaceOfAValue) {
  const std::vector<EddRow> rows = TestResultQcRows(WaterTest(), Results(), Settings());
  const EddRow& acetone = rows[2];
  EXPECT_EQ(acetone.Get("result_value"), "");
  EXPECT_EQ(acetone.Get("detect_flag"), "N");
  EXPECT_EQ(acetone.Get("lab_qualifiers"), "U");
  EXPECT_EQ(acetone.Get("method_detection_limit"), "20");
  // 20 from the settings times 2 gives 40. Vinyl chloride below falls back to its detection limit,
  // 10 times 2.
  EXPECT_EQ(acetone.Get("reporting_detection_limit"), "40") << "the method's reporting limit times the dilution";
  EXPECT_EQ(rows[3].Get("lab_qualifiers"), "U") << "the report's ND";
  EXPECT_EQ(rows[3].Get("reporting_detection_limit"), "20") << "the MDL where the method sets no limit";
}

TEST(EddTestResults, ALateSampleIsQualifiedHWithItsComment) {
  EddSampleTest late = WaterTest();
  Sample dates;
  // From December 1 to December 16 is 15 days, one more than the 14 the method allows.
  dates.DateSampled = "12-01-2026";
  dates.DateAnalysed = late.dateAnalysed;
  const HoldingTimeOutcome outcome = CheckHoldingTimes(dates, Settings().methods["VO"].holdingTimes);
  // The rows learn of the lateness only through these two fields, so the outcome has to be copied
  // in before they are built.
  late.holdingTimeComment = outcome.ResultComment();
  late.holdingTimeExceeded = outcome.Exceeded();
  const std::vector<EddRow> rows = TestResultQcRows(late, Results(), Settings());
  // H is added after the qualifier already there, so UH still holds the U a non-detect must have.
  EXPECT_EQ(CheckEddRows(TestResults(), rows), std::vector<EddProblem>{});
  EXPECT_EQ(rows[0].Get("lab_qualifiers"), "H");
  EXPECT_EQ(rows[1].Get("lab_qualifiers"), "JH");
  EXPECT_EQ(rows[2].Get("lab_qualifiers"), "UH");
  EXPECT_EQ(rows[1].Get("result_comment"),
            "Holding time exceeded: sampled 12-01-2026, analysed 12/16/26: 15 days, the limit is 14");
  EXPECT_EQ(TestResultQcRows(WaterTest(), Results(), Settings())[1].Get("result_comment"), "");
}

TEST(EddTestResults, ASoilOnADryWeightBasisWithTheMatrixsOwnPrepMethod) {
  EddSampleTest soil = WaterTest();
  soil.matrixCode = "S";
  soil.dryWeight = true;
  soil.percentMoisture = "18";
  // The row is copied, since the vector it comes from is gone at the end of the statement.
  const EddRow row = TestResultQcRows(soil, Results(), Settings())[1];
  EXPECT_EQ(row.Get("lab_matrix_code"), "SO");
  EXPECT_EQ(row.Get("prep_method"), "SW5035");
  EXPECT_EQ(row.Get("basis"), "Dry");
  EXPECT_EQ(row.Get("percent_moisture"), "18");
  EXPECT_EQ(row.Get("subsample_amount_unit"), "g");
}

TEST(EddTestResults, WhatTheSettingsLackTheCheckNames) {
  EddSampleTest unknown = WaterTest();
  // The settings have no method under PP, so the columns a method would fill stay empty. The date
  // has a day 41 and cannot be read.
  unknown.listCode = "PP";
  unknown.dateAnalysed = "12/41/26";
  const std::vector<EddRow> rows = TestResultQcRows(unknown, {Results()[1]}, Settings());
  std::vector<std::string> columns;
  for (const EddProblem& p : CheckEddRows(TestResults(), rows)) columns.push_back(p.column);
  // The names come in the file's column order. result_unit is required as well but not listed, so
  // it is filled even without a method.
  EXPECT_EQ(columns, (std::vector<std::string>{"lab_anl_method_name", "analysis_date", "lab_matrix_code",
                                               "subsample_amount", "subsample_amount_unit"}));
  EXPECT_EQ(rows[0].Get("analysis_date"), "12/41/26") << "a date that cannot be read is given as written";
}

}  // namespace
}  // namespace chemrep::testing
