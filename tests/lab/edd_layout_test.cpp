// The deliverables' columns: the three files in the order a client's loader reads them, the four-file
// split of the same columns, the columns that are never empty, and the check of rows against the rules
// of the one table, naming the row and column of every broken rule.
#include "lab/edd_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace chemrep::testing {
namespace {

// Pins the layouts as literal text and as shared column objects, then runs rows through
// CheckEddRows and compares the full list of problems it returns. The tests reach a file's columns
// by name through File and compare headers as one joined string, so a moved or renamed column
// shows up in the failure text. GoodResult is the row that passes; the rule tests copy it, change
// a few columns and expect exactly the problems those changes cause. The last test covers the
// writer's side, where EddFields puts a row's values in file order and EddDateTime formats date
// and time.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The reference points into the layout, so the layout must outlive it. Calls such as
// File(ThreeFileLayout(), ...) keep the result past the statement and rely on the layout lasting
// that long.
const EddFileLayout& File(const EddLayout& layout, std::string_view name) {
  const EddFileLayout* file = layout.File(name);
  EXPECT_NE(file, nullptr) << name;
  return *file;
}

TEST(EddLayout, TheThreeFilesHoldTheirColumnsInTheOrderOfTheFormat) {
  const EddLayout& layout = ThreeFileLayout();
  ASSERT_EQ(layout.files.size(), 3u);
  // A null column pointer ends the test here, before EddHeader is asked for the names behind these
  // pointers.
  for (const EddFileLayout& file : layout.files)
    for (const EddColumn* column : file.columns) ASSERT_NE(column, nullptr) << file.name << " names a column of no rule";
  // The sizes say at once that a column was lost or added, which is hard to see in a mismatch of
  // the long header strings below.
  EXPECT_EQ(File(layout, "Sample_v3").columns.size(), 29u);
  EXPECT_EQ(File(layout, "TestResultQC_v3").columns.size(), 66u);
  EXPECT_EQ(File(layout, "Batch_v3").columns.size(), 8u);
  // The "#" belongs to the expected header text and stands before the first column of this file
  // only; the other two headers begin with a bare name.
  EXPECT_EQ(Joined(EddHeader(File(layout, "Sample_v3"))),
            "#data_provider, sys_sample_code, sample_name, sample_matrix_code, sample_type_code, sample_source, "
            "parent_sample_code, sample_delivery_group, sample_date, sys_loc_code, start_depth, end_depth, "
            "depth_unit, chain_of_custody, sent_to_lab_date, sample_receipt_date, sampler, sampling_company_code, "
            "sampling_reason, sampling_technique, task_code, collection_quarter, composite_yn, composite_desc, "
            "sample_class, custom_field_1, custom_field_2, custom_field_3, comment");
  EXPECT_EQ(Joined(EddHeader(File(layout, "TestResultQC_v3"))),
            "sys_sample_code, lab_anl_method_name, analysis_date, fraction, column_number, test_type, "
            "lab_matrix_code, analysis_location, basis, container_id, dilution_factor, prep_method, prep_date, "
            "leachate_method, leachate_date, lab_name_code, qc_level, lab_sample_id, percent_moisture, "
            "subsample_amount, subsample_amount_unit, analyst_name, instrument_id, comment, preservative, "
            "final_volume, final_volume_unit, cas_rn, chemical_name, result_value, result_error_delta, "
            "result_type_code, reportable_result, detect_flag, lab_qualifiers, validator_qualifiers, "
            "interpreted_qualifiers, validated_yn, method_detection_limit, reporting_detection_limit, "
            "quantitation_limit, result_unit, detection_limit_unit, tic_retention_time, minimum_detectable_conc, "
            "counting_error, uncertainty, critical_value, validation_level, result_comment, qc_original_conc, "
            "qc_spike_added, qc_spike_measured, qc_spike_recovery, qc_dup_original_conc, qc_dup_spike_added, "
            "qc_dup_spike_measured, qc_dup_spike_recovery, qc_rpd, qc_spike_lcl, qc_spike_ucl, qc_rpd_cl, "
            "qc_spike_status, qc_dup_spike_status, qc_rpd_status, lab_sdg");
  // The first six columns are the same six that open TestResultQC_v3, so a batch row names its
  // test by the same key.
  EXPECT_EQ(Joined(EddHeader(File(layout, "Batch_v3"))),
            "sys_sample_code, lab_anl_method_name, analysis_date, fraction, column_number, test_type, "
            "test_batch_type, test_batch_id");
}

TEST(EddLayout, TheFourFilesSplitTheSameColumns) {
  const EddLayout& three = ThreeFileLayout();
  const EddLayout& four = FourFileLayout();
  ASSERT_EQ(four.files.size(), 4u);
  // The vectors hold pointers, so equality means that both layouts point at the same EddColumn
  // objects. Copies with equal names would fail here.
  EXPECT_EQ(File(four, "LabSample").columns, File(three, "Sample_v3").columns);
  EXPECT_EQ(File(four, "LabBatch").columns, File(three, "Batch_v3").columns);
  // Test and result hold every column of TestResultQC_v3, in its order; only the six that name the
  // test are in both, and they lead each file.
  const std::vector<const EddColumn*>& all = File(three, "TestResultQC_v3").columns;
  const std::vector<const EddColumn*>& test = File(four, "LabTest").columns;
  const std::vector<const EddColumn*>& result = File(four, "LabResult").columns;
  // The key is sys_sample_code to test_type, the first six columns of the combined file. Both
  // halves must start with it for a result row to be matched to its test row.
  const std::vector<const EddColumn*> key(all.begin(), all.begin() + 6);
  EXPECT_EQ(std::vector<const EddColumn*>(test.begin(), test.begin() + 6), key);
  EXPECT_EQ(std::vector<const EddColumn*>(result.begin(), result.begin() + 6), key);
  std::vector<const EddColumn*> merged = key;
  size_t t = 6, r = 6;
  // Walks the combined columns after the key and takes each from whichever half has it next. A
  // column that neither half has next is skipped, which leaves merged shorter than all and fails
  // the comparison.
  for (size_t i = 6; i < all.size(); ++i) {
    if (t < test.size() && test[t] == all[i]) merged.push_back(test[t++]);
    else if (r < result.size() && result[r] == all[i]) merged.push_back(result[r++]);
  }
  EXPECT_EQ(merged, all);
  // Both indexes must reach the end. A column that is repeated or out of order in one half would
  // stop its index early, even if the merged list came out right.
  EXPECT_EQ(t, test.size());
  EXPECT_EQ(r, result.size());
  // The split is not a single cut: lab_sdg is the last of the 66 columns, after all the result
  // columns, yet it closes the test file. With cas_rn first after the key in the result file, the
  // columns from lab_matrix_code to final_volume_unit must come from the test file.
  EXPECT_EQ(test.back()->name, "lab_sdg");
  EXPECT_EQ(result[6]->name, "cas_rn");
}

TEST(EddLayout, TheColumnsADeliverableNeverLeavesEmpty) {
  std::set<std::string> required;
  for (const EddColumn& column : EddColumns())
    if (column.required) required.insert(std::string(column.name));
  // Checks that these names are required, not that no others are: a newly required column outside
  // both lists passes unnoticed.
  for (const char* name :
       {"sys_sample_code", "analysis_date", "lab_anl_method_name", "fraction", "test_type", "lab_matrix_code",
        "analysis_location", "lab_name_code", "qc_level", "lab_sample_id", "subsample_amount",
        "subsample_amount_unit", "cas_rn", "chemical_name", "result_type_code", "reportable_result", "detect_flag",
        "result_unit", "detection_limit_unit", "lab_sdg", "dilution_factor", "test_batch_type", "test_batch_id"})
    EXPECT_TRUE(required.count(name)) << name;
  // column_number is part of the key that names a test and may still be empty.
  for (const char* name : {"result_value", "lab_qualifiers", "column_number", "prep_date", "result_comment"})
    EXPECT_FALSE(required.count(name)) << name;
  // Rows are filled and read by column name, so a name may stand in the table only once; insert
  // reports false in second for a repeat.
  std::set<std::string_view> names;
  for (const EddColumn& column : EddColumns()) EXPECT_TRUE(names.insert(column.name).second) << column.name << " twice";
}

// A detected target of a water sample that keeps every rule of TestResultQC_v3.
EddRow GoodResult() {
  EddRow row;
  // Columns not set here, such as prep_date and lab_qualifiers, count as empty, and the row still
  // passes. test_batch_id is required in the table but absent here too, because a row is held only
  // to the columns of its own file.
  row.Set("sys_sample_code", "MW-3")
      .Set("lab_anl_method_name", "SW8260B")
      .Set("analysis_date", "12/16/2026 14:02")
      .Set("fraction", "T")
      .Set("column_number", "NA")
      .Set("test_type", "INITIAL")
      .Set("lab_matrix_code", "WG")
      .Set("analysis_location", "LB")
      .Set("dilution_factor", "1")
      .Set("lab_name_code", "GLEL")
      .Set("qc_level", "2")
      .Set("lab_sample_id", "L26-1216-03")
      .Set("subsample_amount", "5")
      .Set("subsample_amount_unit", "mL")
      .Set("cas_rn", "71-43-2")
      .Set("chemical_name", "Benzene")
      .Set("result_value", "7.0")
      .Set("result_type_code", "TRG")
      .Set("reportable_result", "Yes")
      .Set("detect_flag", "Y")
      .Set("method_detection_limit", "5")
      .Set("reporting_detection_limit", "5")
      .Set("result_unit", "ug/L")
      .Set("detection_limit_unit", "ug/L")
      .Set("lab_sdg", "GLEL2612");
  return row;
}

TEST(EddLayout, EveryBrokenRuleIsNamedWithItsRowAndColumn) {
  const EddFileLayout& file = File(ThreeFileLayout(), "TestResultQC_v3");
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> changes;
    // The whole list is compared, so an extra problem fails a case just as a missing one does.
    // Problems come in the order of the file's columns, not of the changes: in the "values off the
    // lists" case test_type is changed before column_number but reported after it.
    std::vector<EddProblem> problems;
  };
  // Values sit close to the edge of their rule: DILUTION2 passes and DILUTION0 does not, as
  // numbering starts at 1; "t" fails where "T" passes, as case counts; 02/29/2026 fails because
  // 2026 is no leap year. The non-detect without its limit still has method_detection_limit 5, so
  // only the reporting limit can be at fault.
  const std::vector<Case> cases = {
      {"a good row", {}, {}},
      {"reruns and a total fraction", {{"test_type", "DILUTION2"}, {"fraction", "D"}}, {}},
      {"a required column empty",
       {{"lab_anl_method_name", ""}},
       {{1, "lab_anl_method_name", "is empty, and a deliverable must give it"}}},
      {"no number", {{"dilution_factor", "1x"}}, {{1, "dilution_factor", "\"1x\" is no number"}}},
      {"the instrument's date", {{"analysis_date", "12/16/26 14:02"}},
       {{1, "analysis_date", "\"12/16/26 14:02\" is no date and time MM/DD/YYYY HH:MM"}}},
      {"a day the calendar has not", {{"analysis_date", "02/29/2026 14:02"}},
       {{1, "analysis_date", "\"02/29/2026 14:02\" is no date and time MM/DD/YYYY HH:MM"}}},
      {"no hour 24", {{"prep_date", "12/16/2026 24:00"}},
       {{1, "prep_date", "\"12/16/2026 24:00\" is no date and time MM/DD/YYYY HH:MM"}}},
      {"values off the lists",
       {{"fraction", "t"}, {"test_type", "DILUTION0"}, {"column_number", "1C"}, {"reportable_result", "Y"}},
       {{1, "fraction", "\"t\" is none of D, T"},
        {1, "column_number", "\"1C\" is none of NA"},
        {1, "test_type", "\"DILUTION0\" is none of INITIAL, REEXTRACT1, 2 ..., DILUTION1, 2 ..."},
        {1, "reportable_result", "\"Y\" is none of Yes, No"}}},
      {"a non-detect with a value and no U",
       {{"detect_flag", "N"}, {"lab_qualifiers", "J"}},
       {{1, "result_value", "must be empty when detect_flag is N"},
        {1, "lab_qualifiers", "must hold U when detect_flag is N"}}},
      {"a non-detect without its limit",
       {{"detect_flag", "N"}, {"result_value", ""}, {"lab_qualifiers", "U"}, {"reporting_detection_limit", ""}},
       {{1, "reporting_detection_limit", "must not be empty when detect_flag is N"}}},
      {"a detect without a value",
       {{"result_value", ""}},
       {{1, "result_value", "must not be empty when detect_flag is Y"}}},
      {"a column the file does not have",
       {{"test_batch_id", "B1"}},
       {{1, "test_batch_id", "is no column of TestResultQC_v3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh row, so one case's changes cannot leak into the next.
    EddRow row = GoodResult();
    for (const auto& [column, text] : c.changes) row.Set(column, text);
    EXPECT_EQ(CheckEddRows(file, {row}), c.problems);
  }
  // Rows are counted from the first after the header.
  EddRow bad = GoodResult();
  bad.Set("cas_rn", "");
  EXPECT_EQ(CheckEddRows(file, {GoodResult(), GoodResult(), bad}),
            (std::vector<EddProblem>{{3, "cas_rn", "is empty, and a deliverable must give it"}}));
}

TEST(EddLayout, ARuleBetweenColumnsHoldsOnlyInAFileWithBoth) {
  // The test file of the four-file layout has no detect_flag: its rows are not held to it.
  EddRow row = GoodResult();
  // Only the flag changes, so the row keeps its value 7.0 and has no U, which breaks two rules at
  // once.
  row.Set("detect_flag", "N");
  const EddFileLayout& result = File(FourFileLayout(), "LabResult");
  EddRow resultRow;
  // Only the file's own columns are copied, because a leftover such as lab_matrix_code would be
  // reported as no column of LabResult.
  for (const EddColumn* column : result.columns) resultRow.Set(column->name, std::string(row.Get(column->name)));
  EXPECT_EQ(CheckEddRows(result, {resultRow}),
            (std::vector<EddProblem>{{1, "result_value", "must be empty when detect_flag is N"},
                                     {1, "lab_qualifiers", "must hold U when detect_flag is N"}}));
  const EddFileLayout& test = File(FourFileLayout(), "LabTest");
  EddRow testRow;
  for (const EddColumn* column : test.columns) testRow.Set(column->name, std::string(row.Get(column->name)));
  // The same values pass here: result_value and lab_qualifiers are in the result file alone, so
  // nothing in this row can contradict the flag.
  EXPECT_EQ(CheckEddRows(test, {testRow}), std::vector<EddProblem>{});
}

TEST(EddLayout, AWriterTakesTheFieldsInTheOrderOfTheFile) {
  const EddFileLayout& batch = File(ThreeFileLayout(), "Batch_v3");
  EddRow row;
  // Set in another order than the file's, to show that the layout decides the positions. The five
  // columns left unset still give empty fields, which keeps the last two in seventh and eighth
  // place.
  row.Set("test_batch_id", "VOA1216").Set("sys_sample_code", "MW-3").Set("test_batch_type", "Analysis");
  EXPECT_EQ(EddFields(batch, row), (std::vector<std::string>{"MW-3", "", "", "", "", "", "Analysis", "VOA1216"}));
  // The time is in seconds since midnight, here 50579. The 59 seconds are dropped, not rounded up
  // to 14:03.
  EXPECT_EQ(EddDateTime({2026, 12, 16}, 14 * 3600 + 2 * 60 + 59), "12/16/2026 14:02");
  // Without a time the hour and minute are written as 00:00, since the format has no form for a
  // date alone.
  EXPECT_EQ(EddDateTime({1999, 1, 5}, std::nullopt), "01/05/1999 00:00");
}

}  // namespace
}  // namespace chemrep::testing
