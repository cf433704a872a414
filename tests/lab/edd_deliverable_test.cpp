// The deliverable's rows of stored reports: a table of the rows a detect, a J value, a non-detect, a
// surrogate, an internal standard, an MS/MSD compound, a soil and an air sample and a late sample give;
// the gaps named per report; the 4-file layout's tests once each; and a file's text read back whole.
#include "lab/edd_deliverable.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace chemrep::testing {
namespace {

// Builds reports in memory, turns them into the rows of a data deliverable and checks those rows
// column by column. A report passes through EddRowsOf with the method settings and the other
// reports of the delivery, which gives one sample row, batch rows and result rows;
// CheckEddReportRows then names what is missing or broken in them. The later tests spread such
// rows over the files of a layout, write a file as text and read it back. The fixtures are built
// anew on each call, so a test can change its copy freely.
MethodSettings Settings() {
  MethodSettings s;
  s.lab = {"GLEL", "GLEL", "GLEL2612", "LB", "2"};
  AnalysisMethod& vo = s.methods["VO"];
  vo.analyticalMethod = "SW8260B";
  vo.prepMethod = "SW5030B";
  // The 20.0 is the reporting limit of one compound, found by its CAS number. Acetone therefore
  // shows 20 beside a detection limit of 10, while Vinyl Chloride, not listed, falls back on its
  // own 5.
  vo.water = {"WG", "", {}, "ug/L", "5", "mL", {{"67-64-1", 20.0}}, {}};
  // Spike limits are found by compound name, not by CAS number: lower and upper recovery, then the
  // RPD limit.
  vo.water.spikeLimits["BENZENE"] = {76, 127, 11};
  // A prep method given for the matrix replaces the method's own, so a soil reports SW5035; the
  // blank one of water and air replaces nothing.
  vo.soil = {"SO", "SW5035", {}, "ug/kg", "5", "g", {}, {}};
  vo.air = {"AA", "", {}, "ng", "1", "L", {}, {}};
  return s;
}

// The numeric amountRead and recovery stay unset; a caller that needs them fills them in
// afterwards, as the water report does for its standard and its surrogate.
CompoundRecord Compound(int entry, CompoundKind kind, std::string cas, std::string name, std::string text,
                        std::string flag, std::string mdl, std::string units) {
  CompoundRecord c;
  c.entry = entry;
  c.kind = kind;
  c.casNumber = std::move(cas);
  c.name = std::move(name);
  c.reportedText = std::move(text);
  c.flag = std::move(flag);
  c.mdl = std::move(mdl);
  c.units = std::move(units);
  return c;
}

// A water sample of the VO method, printed and kept.
ReportRecord WaterReport() {
  // The dates come in two forms on purpose, 12/16/26 and 12-14-2026, and both have to end up as
  // month/day/year with four digits.
  ReportRecord r;
  r.report.kind = ReportKind::QuantitationReport;
  Sample& h = r.sample.header;
  h.QuanFileName = "SAMPLE1.VO";
  h.ListCode = "VO";
  h.LabSampleNumber = "L26-1216-03";
  h.ClientSampleNumber = "MW-3 DOWNGRADIENT";
  h.DateReceived = "12-14-2026";
  h.DateSampled = "12-13-2026";
  h.DateExtracted = "12-16-2026";
  h.DateAnalysed = "12/16/26";
  h.AnalysisTime = "14:32:07";
  h.MatrixCode = "W";
  h.DilutionText = "1";
  r.sample.SampleFactor = 1.0f;
  CompoundRecord standard = Compound(1, CompoundKind::InternalStandard, "74-97-5", "Bromochloromethane", "", "", "50", "");
  // The amount is what earns this standard a result row. The other internal standard is left
  // without one and gives no row.
  standard.amountRead = 50.0;
  CompoundRecord surrogate = Compound(2, CompoundKind::Surrogate, "2037-26-5", "Toluene-d8", "98", "", "50",
                                      "percent recovery");
  surrogate.recovery = 98.2;
  r.compounds = {Compound(0, CompoundKind::InternalStandard, "540-36-3", "1,4-Difluorobenzene", "", "", "50", ""),
                 standard,
                 surrogate,
                 Compound(3, CompoundKind::Target, "71-43-2", "Benzene", "7.0", "", "5", "UG/L"),
                 Compound(4, CompoundKind::Target, "75-09-2", "Methylene Chloride", "3", "J", "5", "UG/L"),
                 Compound(5, CompoundKind::Target, "67-64-1", "Acetone", "10.0", "U", "10", "UG/L"),
                 Compound(6, CompoundKind::Target, "75-01-4", "Vinyl Chloride", "5.0", "ND", "5", "UG/L")};
  return r;
}

// The MS/MSD report of the water sample.
ReportRecord MsMsdReport() {
  ReportRecord r;
  r.report.kind = ReportKind::MsMsdReport;
  r.sample.header.LabSampleNumber = "L26-1216-03";
  r.sample.header.MatrixCode = "W";
  r.sample.header.ListCode = "VO";
  r.sample.header.DateAnalysed = "12-17-2026";
  r.sample.header.QuanFileName = "SAMPLE1.VO";
  r.sample.SampleFactor = 1.0f;
  // The values agree with each other: (45.5 - 7) / 50 = 77 % and (62 - 7) / 50 = 110 %. The RPD of
  // 30.7 is that of the amounts found, 16.5 / 53.75, not of the two recoveries. The spike carries
  // no CAS number, and its name is in capitals where the water report has Benzene.
  r.spikes = {{3, "BENZENE", "V023", 50, 7.0, 45.5, 62.0, 77, 110, 30.7, ""}};
  return r;
}

// The pointer leads into the rows passed in, so these must be a named object that outlives its
// use; null means that no row has the name.
const EddRow* RowOf(const EddReportRows& rows, std::string_view chemical) {
  for (const EddRow& r : rows.results)
    if (r.Get("chemical_name") == chemical) return &r;
  return nullptr;
}

TEST(EddDeliverable, RowsOfEachKindOfResult) {
  struct Case {
    const char* what;
    // A function rather than a finished report, so that each case starts from a fresh fixture and
    // its changes cannot reach the next one.
    std::function<ReportRecord()> report;
    const char* chemical;
    std::map<std::string, std::string> expected;
  };
  const std::vector<ReportRecord> noOthers;
  const Case cases[] = {
      {"a detect", WaterReport, "Benzene",
       {{"result_value", "7.0"}, {"detect_flag", "Y"}, {"lab_qualifiers", ""}, {"result_type_code", "TRG"},
        {"reportable_result", "Yes"}, {"analysis_date", "12/16/2026 14:32"}, {"result_unit", "ug/L"},
        {"method_detection_limit", "5"}, {"lab_sample_id", "L26-1216-03"}, {"lab_sdg", "GLEL2612"}}},
      {"a J value", WaterReport, "Methylene Chloride",
       {{"result_value", "3"}, {"detect_flag", "Y"}, {"lab_qualifiers", "J"}}},
      {"a non-detect: its limits and U, no value", WaterReport, "Acetone",
       {{"result_value", ""}, {"detect_flag", "N"}, {"lab_qualifiers", "U"}, {"method_detection_limit", "10"},
        {"reporting_detection_limit", "20"}}},
      {"the report's ND is U", WaterReport, "Vinyl Chloride",
       {{"result_value", ""}, {"detect_flag", "N"}, {"lab_qualifiers", "U"}, {"reporting_detection_limit", "5"}}},
      {"a surrogate's recovery in percent", WaterReport, "Toluene-d8",
       {{"result_value", "98"}, {"result_type_code", "SUR"}, {"result_unit", "%"}, {"method_detection_limit", ""}}},
      {"an internal standard with its amount is not reportable", WaterReport, "Bromochloromethane",
       {{"result_value", "50"}, {"result_type_code", "IS"}, {"reportable_result", "No"}, {"detect_flag", "Y"}}},
      {"a soil on a dry weight basis",
       [] {
         // At 18 % moisture the dry weight factor is 1 / (1 - 0.18) = 1.22, and it raises the
         // detection limit from 5 to 5 x 1.22 = 6.1. The amount weighed stays at 5 g.
         ReportRecord r = WaterReport();
         r.sample.header.MatrixCode = "S";
         r.sample.header.MoistureText = "18";
         r.sample.MoistureCorrected = true;
         r.sample.SampleFactor = 1.22f;
         return r;
       },
       "Benzene",
       {{"basis", "Dry"}, {"percent_moisture", "18"}, {"lab_matrix_code", "SO"}, {"result_unit", "ug/kg"},
        {"prep_method", "SW5035"}, {"subsample_amount", "5"}, {"subsample_amount_unit", "g"},
        {"method_detection_limit", "6.1"}}},
      {"an air sample: the volume typed is the portion analysed",
       [] {
         // The 500 typed with the sample goes out in mL and takes the place of the 1 L that the
         // settings give for air.
         ReportRecord r = WaterReport();
         r.sample.header.MatrixCode = "A";
         r.sample.AirVolumeText = "500";
         return r;
       },
       "Benzene",
       {{"basis", ""}, {"percent_moisture", ""}, {"lab_matrix_code", "AA"}, {"result_unit", "ng"},
        {"subsample_amount", "500"}, {"subsample_amount_unit", "mL"}}},
      {"a late sample: H and the comment",
       [] {
         // The H is added behind the qualifier already there, so the U of Acetone becomes UH. The
         // header still says sampled 12-13-2026, which would be in time: the lateness comes from
         // the kept text, which is also copied whole into the comment.
         ReportRecord r = WaterReport();
         r.formFields = {{std::string(kHoldingTimeField),
                          "Holding time exceeded: sampled 11-30-2026, analysed 12/16/26: 16 days, the limit is 14"}};
         return r;
       },
       "Acetone",
       {{"lab_qualifiers", "UH"},
        {"result_comment", "Holding time exceeded: sampled 11-30-2026, analysed 12/16/26: 16 days, the limit is 14"}}},
      {"a holding time not checked is said, without H",
       [] {
         // The same field carries both outcomes, so the H must depend on what the text says and
         // not on the field being filled.
         ReportRecord r = WaterReport();
         r.formFields = {{std::string(kHoldingTimeField), "Holding time not checked: date sampled is blank"}};
         return r;
       },
       "Methylene Chloride", {{"lab_qualifiers", "J"}, {"result_comment", "Holding time not checked: date sampled is blank"}}},
      {"a tentatively identified compound of the TIC sheet: its retention time in minutes, no limits",
       [] {
         // The sheet's compounds replace those of the water report. The time 12:20 is minutes and
         // seconds, 12 + 20 / 60 = 12.333 in decimal minutes.
         ReportRecord r = WaterReport();
         r.report.kind = ReportKind::FormITic;
         CompoundRecord tic = Compound(1, CompoundKind::Tic, "91-20-3", "Naphthalene", "12", "JN", "", "UG/L");
         tic.ticRetentionTime = "12:20";
         r.compounds = {tic};
         return r;
       },
       "Naphthalene",
       {{"result_type_code", "TIC"}, {"tic_retention_time", "12.333"}, {"result_value", "12"},
        {"lab_qualifiers", "JN"}, {"detect_flag", "Y"}, {"method_detection_limit", ""}}},
      {"a Form I's delivery group", [] {
         // The group kept with the form goes before the GLEL2612 of the settings.
         ReportRecord r = WaterReport();
         r.report.kind = ReportKind::FormI;
         r.formFields = {{"EpaSdgNo", "SDG7"}};
         return r;
       },
       "Benzene", {{"lab_sdg", "SDG7"}}},
  };
  for (const Case& c : cases) {
    const EddReportRows rows = EddRowsOf(c.report(), noOthers, Settings());
    const EddRow* row = RowOf(rows, c.chemical);
    // Ends the whole test at the first missing row, since the next line reads through the pointer.
    ASSERT_NE(row, nullptr) << c.what;
    for (const auto& [column, text] : c.expected) EXPECT_EQ(row->Get(column), text) << c.what << ": " << column;
    // The fixtures and settings are complete, so a gap here means that a required column was left
    // blank or filled wrongly for this kind of result.
    EXPECT_EQ(CheckEddReportRows(rows), std::vector<EddGap>{}) << c.what;
  }
}

TEST(EddDeliverable, AnMsMsdCompoundGivesTheQcColumnsUnderItsParent) {
  // The MS/MSD report is converted with the whole delivery at hand, itself included; the water
  // report is its parent and shares its lab sample number.
  const std::vector<ReportRecord> delivered = {WaterReport(), MsMsdReport()};
  const EddReportRows rows = EddRowsOf(delivered[1], delivered, Settings());
  ASSERT_EQ(rows.results.size(), 1u);
  const EddRow& benzene = rows.results[0];
  // The recoveries 77 and 110 lie inside 76-127 and leave their status blank, while the RPD of
  // 30.7 is above 11 and gets the star. The report has no analysis time, so its date ends in
  // 00:00. The client's sample name and the CAS number come from the parent.
  const std::map<std::string, std::string> expected = {
      {"sys_sample_code", "MW-3 DOWNGRADIENT-MS"}, {"cas_rn", "71-43-2"}, {"result_value", "45.5"},
      {"analysis_date", "12/17/2026 00:00"},      {"qc_original_conc", "7"}, {"qc_spike_added", "50"},
      {"qc_spike_measured", "45.5"},              {"qc_spike_recovery", "77.0"}, {"qc_dup_spike_measured", "62"},
      {"qc_dup_spike_recovery", "110.0"},         {"qc_rpd", "30.7"},        {"qc_spike_lcl", "76"},
      {"qc_spike_ucl", "127"},                    {"qc_rpd_cl", "11"},       {"qc_spike_status", ""},
      {"qc_dup_spike_status", ""},                {"qc_rpd_status", "*"},    {"method_detection_limit", ""}};
  for (const auto& [column, text] : expected) EXPECT_EQ(benzene.Get(column), text) << column;
  EXPECT_EQ(rows.sample.Get("sample_type_code"), "MS");
  EXPECT_EQ(rows.sample.Get("parent_sample_code"), "MW-3 DOWNGRADIENT");
  EXPECT_EQ(CheckEddReportRows(rows), std::vector<EddGap>{});

  // Without its parent among the reports, the MS/MSD stands under its lab sample number and has no CAS.
  const EddReportRows alone = EddRowsOf(delivered[1], {}, Settings());
  EXPECT_EQ(alone.sample.Get("sys_sample_code"), "L26-1216-03-MS");
  const std::vector<EddGap> gaps = CheckEddReportRows(alone);
  // One gap is expected: a spike gives only its name, so without the parent nothing supplies the
  // CAS number. It counts as missing, not as a broken rule.
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_EQ(gaps[0].problem.column, "cas_rn");
  EXPECT_TRUE(gaps[0].missing);
}

// The outcome of the frozen QC limits kept with a report stands in the qc_ columns: a surrogate's limits
// and status, and an MS/MSD compound's in place of the limits of METHODS.CFG.
TEST(EddDeliverable, FrozenQcLimitsKeptWithAReportGiveItsQcColumns) {
  ReportRecord water = WaterReport();
  // The 2 is the entry number of the surrogate. Its recovery of 98.2 lies within 84.4-114.9, yet
  // the kept status says outside and the star must follow: the judgement is carried over, not made
  // again.
  water.formFields = {{"QcLimits.2", "84.4-114.9"}, {"QcStatus.2", "outside"}};
  const EddReportRows judged = EddRowsOf(water, {}, Settings());
  const EddRow* surrogate = RowOf(judged, "Toluene-d8");
  ASSERT_NE(surrogate, nullptr);
  EXPECT_EQ(surrogate->Get("qc_spike_lcl"), "84.4");
  EXPECT_EQ(surrogate->Get("qc_spike_ucl"), "114.9");
  EXPECT_EQ(surrogate->Get("qc_spike_status"), "*");
  const EddReportRows unjudged = EddRowsOf(WaterReport(), {}, Settings());
  ASSERT_NE(RowOf(unjudged, "Toluene-d8"), nullptr);
  EXPECT_EQ(RowOf(unjudged, "Toluene-d8")->Get("qc_spike_status"), "") << "nothing judged, nothing marked";

  ReportRecord msMsd = MsMsdReport();
  // The suffix 1 reaches the report's only spike, whose own first value is 3, so it is not that
  // number. The RPD of 30.7 passes the kept limit of 32.5, where the 11 of the settings would have
  // marked it, and the limit loses its "<=" on the way into the column.
  msMsd.formFields = {{"QcRecoveryLimits.1", "70.2-130.8"}, {"QcMsStatus.1", "within"},
                      {"QcMsdStatus.1", "within"},          {"QcRpdLimit.1", "<= 32.5"},
                      {"QcRpdStatus.1", "within"}};
  const std::vector<ReportRecord> delivered = {WaterReport(), msMsd};
  const EddReportRows rows = EddRowsOf(msMsd, delivered, Settings());
  ASSERT_EQ(rows.results.size(), 1u);
  const std::map<std::string, std::string> expected = {
      {"qc_spike_lcl", "70.2"}, {"qc_spike_ucl", "130.8"}, {"qc_rpd_cl", "32.5"},
      {"qc_spike_status", ""},  {"qc_dup_spike_status", ""}, {"qc_rpd_status", ""}};
  for (const auto& [column, text] : expected) EXPECT_EQ(rows.results[0].Get(column), text) << column;
  EXPECT_EQ(CheckEddReportRows(rows), std::vector<EddGap>{});
}

TEST(EddDeliverable, TheSampleAndBatchRowsOfAReport) {
  const EddReportRows rows = EddRowsOf(WaterReport(), {}, Settings());
  EXPECT_EQ(rows.who, "L26-1216-03 (SAMPLE1.VO)");
  EXPECT_EQ(rows.sample.Get("#data_provider"), "GLEL");
  EXPECT_EQ(rows.sample.Get("sys_sample_code"), "MW-3 DOWNGRADIENT");
  EXPECT_EQ(rows.sample.Get("sample_matrix_code"), "WG");
  EXPECT_EQ(rows.sample.Get("sample_type_code"), "N");
  // No time of sampling is known, so the date is completed with midnight.
  EXPECT_EQ(rows.sample.Get("sample_date"), "12/13/2026 00:00");
  // A report gives an analysis batch and a prep batch. Their ids are the list code, A or P, and a
  // date written year first; extraction and analysis fall on the same day here, so only the letter
  // differs.
  ASSERT_EQ(rows.batches.size(), 2u);
  EXPECT_EQ(rows.batches[0].Get("test_batch_type"), "Analysis");
  EXPECT_EQ(rows.batches[0].Get("test_batch_id"), "VO-A-20261216");
  EXPECT_EQ(rows.batches[0].Get("analysis_date"), "12/16/2026 14:32");
  EXPECT_EQ(rows.batches[1].Get("test_batch_id"), "VO-P-20261216");
  EXPECT_EQ(rows.results.size(), 6u) << "the internal standard without an amount has no row";
}

TEST(EddDeliverable, GapsAreNamedWithTheirFileAndTheBrokenRulesApart) {
  MethodSettings lacking = Settings();
  // Two settings are blanked to see where each one is needed: the method name in batch and result
  // rows, the QC level in result rows only.
  lacking.methods["VO"].analyticalMethod.clear();
  lacking.lab.qcLevel.clear();
  ReportRecord unreadable = WaterReport();
  // Month 13 and day 45 make no date. The field is filled, so it has to count as a broken rule and
  // not as a missing value.
  unreadable.sample.header.DateSampled = "13-45-2026";
  const std::vector<EddGap> gaps = CheckEddReportRows(EddRowsOf(unreadable, {}, lacking));
  std::map<std::string, int> missing;
  std::vector<std::string> broken;
  for (const EddGap& g : gaps) {
    // Gaps come one per row and column, so the two batch rows and six result rows of the report
    // can be read from the counts.
    if (g.missing) ++missing[g.file + " " + g.problem.column];
    else broken.push_back(g.file + " " + g.problem.column);
  }
  EXPECT_EQ(missing, (std::map<std::string, int>{{"Batch_v3 lab_anl_method_name", 2},
                                                 {"TestResultQC_v3 lab_anl_method_name", 6},
                                                 {"TestResultQC_v3 qc_level", 6}}));
  EXPECT_EQ(broken, std::vector<std::string>{"Sample_v3 sample_date"});
}

TEST(EddDeliverable, TheFourFileLayoutHasEachTestOnceAndEachSampleOnce) {
  // A rerun of the same sample: the client's number stays, while the file and the time change. The
  // sample row therefore merges into one, the analysis times 14:32 and 18:01 keep two tests apart,
  // and the results (2 x 6) and batch rows (2 x 2) are all kept.
  ReportRecord second = WaterReport();
  second.sample.header.QuanFileName = "SAMPLE1R.VO";
  second.sample.header.AnalysisTime = "18:01:00";
  const std::vector<EddReportRows> reports = {EddRowsOf(WaterReport(), {}, Settings()),
                                              EddRowsOf(second, {}, Settings())};
  // The rows come back in the order of the layout's files: samples, tests, results, batches.
  const std::vector<std::vector<EddRow>> files = EddFileRows(FourFileLayout(), reports);
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0].size(), 1u) << "one sample";
  EXPECT_EQ(files[1].size(), 2u) << "two tests";
  EXPECT_EQ(files[2].size(), 12u) << "every result";
  EXPECT_EQ(files[3].size(), 4u) << "every batch row";
  for (size_t k = 0; k < files.size(); ++k)
    EXPECT_EQ(CheckEddRows(FourFileLayout().files[k], files[k]), std::vector<EddProblem>{}) << k;
  EXPECT_EQ(files[1][1].Get("analysis_date"), "12/16/2026 18:01");
  EXPECT_EQ(files[2][0].Get("lab_matrix_code"), "") << "LabResult holds no test column";
}

TEST(EddDeliverable, AFilesTextReadsBackAsItsRows) {
  const EddFileLayout& file = *ThreeFileLayout().File("TestResultQC_v3");
  ReportRecord r = WaterReport();
  // A comma and quotes inside a value would split or end the field unless the writer quotes it, so
  // this name tests both the writing and the reading.
  r.sample.header.ClientSampleNumber = "MW-3, \"deep\"";
  // The second file of this layout is the one with the tests and results together, the same as the
  // file named above; the two must stay in step.
  const std::vector<EddRow> rows = EddFileRows(ThreeFileLayout(), {EddRowsOf(r, {}, Settings())})[1];
  const std::string text = EddFileText(file, rows);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "sys_sample_code,lab_anl_method_name,analysis_date,fraction,"
                                                "column_number,test_type,lab_matrix_code,analysis_location,basis,"
                                                "container_id,dilution_factor,prep_method,prep_date,leachate_method,"
                                                "leachate_date,lab_name_code,qc_level,lab_sample_id,percent_moisture,"
                                                "subsample_amount,subsample_amount_unit,analyst_name,instrument_id,"
                                                "comment,preservative,final_volume,final_volume_unit,cas_rn,"
                                                "chemical_name,result_value,result_error_delta,result_type_code,"
                                                "reportable_result,detect_flag,lab_qualifiers,validator_qualifiers,"
                                                "interpreted_qualifiers,validated_yn,method_detection_limit,"
                                                "reporting_detection_limit,quantitation_limit,result_unit,"
                                                "detection_limit_unit,tic_retention_time,minimum_detectable_conc,"
                                                "counting_error,uncertainty,critical_value,validation_level,"
                                                "result_comment,qc_original_conc,qc_spike_added,qc_spike_measured,"
                                                "qc_spike_recovery,qc_dup_original_conc,qc_dup_spike_added,"
                                                "qc_dup_spike_measured,qc_dup_spike_recovery,qc_rpd,qc_spike_lcl,"
                                                "qc_spike_ucl,qc_rpd_cl,qc_spike_status,qc_dup_spike_status,"
                                                "qc_rpd_status,lab_sdg");
  const EddFileRead read = ReadEddFileText(text);
  EXPECT_EQ(read.header, EddHeader(file));
  ASSERT_EQ(read.rows.size(), rows.size());
  // Compares all the texts of a row, so a value shifted into a neighbouring column fails even
  // where the header is right.
  for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(read.rows[k].texts(), rows[k].texts()) << k;
  EXPECT_EQ(read.rows[0].Get("sys_sample_code"), "MW-3, \"deep\"");
}

// The group, the lab and then the layout's format or the file's name are joined by dots. The group
// is used as given, whether a delivery group or a plain number.
TEST(EddDeliverable, TheArchiveAndItsFilesAreNamedForTheGroupTheLabAndTheFormat) {
  EXPECT_EQ(EddArchiveName("GLEL2612", "GLEL", ThreeFileLayout()), "GLEL2612.GLEL.EQuIS_3file.zip");
  EXPECT_EQ(EddArchiveName("20261222", "GLEL", FourFileLayout()), "20261222.GLEL.EFWEDD.zip");
  EXPECT_EQ(EddMemberName("GLEL2612", "GLEL", *FourFileLayout().File("LabResult")), "GLEL2612.GLEL.LabResult.txt");
}

}  // namespace
}  // namespace chemrep::testing
