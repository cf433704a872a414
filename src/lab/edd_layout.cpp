// Holds the deliverables' columns and their rules, and checks rows before a client's loader refuses them.
#include "lab/edd_layout.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "text/typed_number.h"

namespace chemrep {
namespace {

using Kind = EddValueKind;

// The valid values of the columns that have a list. A client's format file has the last word: its lists
// are changed here and nowhere else.
constexpr std::string_view kFractions[] = {"D", "T"};
// A "#" at the end stands for a number from 1 up: IsListed accepts "DILUTION2" for "DILUTION#" but
// neither "DILUTION" nor "DILUTION02".
constexpr std::string_view kTestTypes[] = {"INITIAL", "REEXTRACT#", "DILUTION#"};
constexpr std::string_view kColumnNumbers[] = {"NA"};  // the laboratory's methods run on one column
// Two spellings that are not interchangeable: reportable_result takes these words, while
// detect_flag and the _yn columns take the single letters below. The comparison minds case, so
// "yes" is refused.
constexpr std::string_view kYesNo[] = {"Yes", "No"};
constexpr std::string_view kYN[] = {"Y", "N"};
constexpr std::string_view kResultTypes[] = {"TRG", "SUR", "IS", "TIC"};
// EddRowsOf writes "N" and "MS" out as literals, so a change to these two must be made there as
// well.
constexpr std::string_view kSampleTypes[] = {"N", "FD", "TB", "LB", "MS", "SD"};
// BatchRowsOf writes these same two words, capital letter included; they have to stay alike.
constexpr std::string_view kBatchTypes[] = {"Prep", "Analysis"};

// Do not pass Kind::OneOf here: the list of values is empty, so every text but an empty one would
// be refused. Listed is for that.
constexpr EddColumn Optional(std::string_view name, Kind kind = Kind::Text) { return {name, false, kind, {}}; }
constexpr EddColumn Required(std::string_view name, Kind kind = Kind::Text) { return {name, true, kind, {}}; }
// The column keeps a span and no copy of the values, so the list must live as long as the column,
// as the constants above do.
constexpr EddColumn Listed(std::string_view name, bool required, std::span<const std::string_view> values) {
  return {name, required, Kind::OneOf, values};
}

// Every column, each once, in the order the files first name them. Required: what a loader refuses
// empty; of a sample also who delivers it, its matrix and its type.
constexpr EddColumn kColumns[] = {
    // Sample_v3
    Required("#data_provider"),
    Required("sys_sample_code"),
    Optional("sample_name"),
    Required("sample_matrix_code"),
    Listed("sample_type_code", true, kSampleTypes),
    Optional("sample_source"),
    Optional("parent_sample_code"),
    Optional("sample_delivery_group"),
    Optional("sample_date", Kind::DateTime),
    Optional("sys_loc_code"),
    Optional("start_depth", Kind::Number),
    Optional("end_depth", Kind::Number),
    Optional("depth_unit"),
    Optional("chain_of_custody"),
    Optional("sent_to_lab_date", Kind::DateTime),
    Optional("sample_receipt_date", Kind::DateTime),
    Optional("sampler"),
    Optional("sampling_company_code"),
    Optional("sampling_reason"),
    Optional("sampling_technique"),
    Optional("task_code"),
    Optional("collection_quarter"),
    Listed("composite_yn", false, kYN),
    Optional("composite_desc"),
    Optional("sample_class"),
    Optional("custom_field_1"),
    Optional("custom_field_2"),
    Optional("custom_field_3"),
    Optional("comment"),
    // TestResultQC_v3
    Required("lab_anl_method_name"),
    Required("analysis_date", Kind::DateTime),
    Listed("fraction", true, kFractions),
    Listed("column_number", false, kColumnNumbers),
    Listed("test_type", true, kTestTypes),
    Required("lab_matrix_code"),
    Required("analysis_location"),
    Optional("basis"),
    Optional("container_id"),
    Required("dilution_factor", Kind::Number),
    Optional("prep_method"),
    Optional("prep_date", Kind::DateTime),
    Optional("leachate_method"),
    Optional("leachate_date", Kind::DateTime),
    Required("lab_name_code"),
    Required("qc_level"),
    Required("lab_sample_id"),
    Optional("percent_moisture", Kind::Number),
    Required("subsample_amount", Kind::Number),
    Required("subsample_amount_unit"),
    Optional("analyst_name"),
    Optional("instrument_id"),
    Optional("preservative"),
    Optional("final_volume", Kind::Number),
    Optional("final_volume_unit"),
    Required("cas_rn"),
    Required("chemical_name"),
    Optional("result_value", Kind::Number),
    Optional("result_error_delta", Kind::Number),
    Listed("result_type_code", true, kResultTypes),
    Listed("reportable_result", true, kYesNo),
    Listed("detect_flag", true, kYN),
    Optional("lab_qualifiers"),
    Optional("validator_qualifiers"),
    Optional("interpreted_qualifiers"),
    Listed("validated_yn", false, kYN),
    Optional("method_detection_limit", Kind::Number),
    Optional("reporting_detection_limit", Kind::Number),
    Optional("quantitation_limit", Kind::Number),
    Required("result_unit"),
    Required("detection_limit_unit"),
    Optional("tic_retention_time", Kind::Number),
    Optional("minimum_detectable_conc", Kind::Number),
    Optional("counting_error", Kind::Number),
    Optional("uncertainty", Kind::Number),
    Optional("critical_value", Kind::Number),
    Optional("validation_level"),
    Optional("result_comment"),
    Optional("qc_original_conc", Kind::Number),
    Optional("qc_spike_added", Kind::Number),
    Optional("qc_spike_measured", Kind::Number),
    Optional("qc_spike_recovery", Kind::Number),
    Optional("qc_dup_original_conc", Kind::Number),
    Optional("qc_dup_spike_added", Kind::Number),
    Optional("qc_dup_spike_measured", Kind::Number),
    Optional("qc_dup_spike_recovery", Kind::Number),
    Optional("qc_rpd", Kind::Number),
    Optional("qc_spike_lcl", Kind::Number),
    Optional("qc_spike_ucl", Kind::Number),
    Optional("qc_rpd_cl", Kind::Number),
    Optional("qc_spike_status"),
    Optional("qc_dup_spike_status"),
    Optional("qc_rpd_status"),
    Required("lab_sdg"),
    // Batch_v3
    Listed("test_batch_type", true, kBatchTypes),
    Required("test_batch_id"),
};

// A non-detect is reported at its limit, never as a measured value.
constexpr EddCondition kConditions[] = {
    {"detect_flag", "N", "lab_qualifiers", EddCondition::Need::HoldsLetter, 'U'},
    {"detect_flag", "N", "result_value", EddCondition::Need::Empty},
    {"detect_flag", "N", "reporting_detection_limit", EddCondition::Need::NotEmpty},
    {"detect_flag", "Y", "result_value", EddCondition::Need::NotEmpty},
};

// The files' columns by name, in order.
constexpr std::string_view kSampleFile[] = {
    "#data_provider", "sys_sample_code", "sample_name", "sample_matrix_code", "sample_type_code",
    "sample_source", "parent_sample_code", "sample_delivery_group", "sample_date", "sys_loc_code",
    "start_depth", "end_depth", "depth_unit", "chain_of_custody", "sent_to_lab_date", "sample_receipt_date",
    "sampler", "sampling_company_code", "sampling_reason", "sampling_technique", "task_code",
    "collection_quarter", "composite_yn", "composite_desc", "sample_class", "custom_field_1", "custom_field_2",
    "custom_field_3", "comment"};

// The six columns that name one test of a sample: a result and a batch row join their test by them.
constexpr std::string_view kTestKey[] = {"sys_sample_code", "lab_anl_method_name", "analysis_date",
                                         "fraction",        "column_number",       "test_type"};
// "comment" also stands in the sample file. kColumns defines it once, so one rule holds for it in
// both files.
constexpr std::string_view kTestColumns[] = {
    "lab_matrix_code", "analysis_location", "basis", "container_id", "dilution_factor", "prep_method",
    "prep_date", "leachate_method", "leachate_date", "lab_name_code", "qc_level", "lab_sample_id",
    "percent_moisture", "subsample_amount", "subsample_amount_unit", "analyst_name", "instrument_id",
    "comment", "preservative", "final_volume", "final_volume_unit"};
// The order here is the order of the fields in the written file, so moving a name moves its column
// in the deliverable.
constexpr std::string_view kResultColumns[] = {
    "cas_rn", "chemical_name", "result_value", "result_error_delta", "result_type_code", "reportable_result",
    "detect_flag", "lab_qualifiers", "validator_qualifiers", "interpreted_qualifiers", "validated_yn",
    "method_detection_limit", "reporting_detection_limit", "quantitation_limit", "result_unit",
    "detection_limit_unit", "tic_retention_time", "minimum_detectable_conc", "counting_error", "uncertainty",
    "critical_value", "validation_level", "result_comment", "qc_original_conc", "qc_spike_added",
    "qc_spike_measured", "qc_spike_recovery", "qc_dup_original_conc", "qc_dup_spike_added",
    "qc_dup_spike_measured", "qc_dup_spike_recovery", "qc_rpd", "qc_spike_lcl", "qc_spike_ucl", "qc_rpd_cl",
    "qc_spike_status", "qc_dup_spike_status", "qc_rpd_status"};
// A list of its own because its place differs: after the result columns in TestResultQC_v3, after
// the test columns in LabTest, and not at all in LabResult.
constexpr std::string_view kSdgColumn[] = {"lab_sdg"};
constexpr std::string_view kBatchColumns[] = {"test_batch_type", "test_batch_id"};

// A file of the columns of these lists, one list after the other.
EddFileLayout FileOf(std::string_view name, std::initializer_list<std::span<const std::string_view>> parts) {
  // The file holds pointers into kColumns, not copies. Each name in the lists must therefore stand
  // in kColumns too: FindEddColumn returns null for an unknown one, and the checks and writers use
  // the pointers without testing them.
  EddFileLayout file{name, {}};
  for (std::span<const std::string_view> part : parts)
    for (std::string_view column : part) file.columns.push_back(FindEddColumn(column));
  return file;
}

// An empty text is not a number here, which IsListed relies on before it looks at the first digit.
// Only the characters 0 to 9 count, whatever the locale.
bool Digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "12/16/2026 14:02": two-digit month and day, four-digit year, a blank, hours 00-23 and minutes 00-59.
bool IsEddDateTime(std::string_view text) {
  // The length is tested first, so the fixed positions here and below are inside the text.
  if (text.size() != 16 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':') return false;
  // The fields start at these positions; the one at 6 is the year with four digits, the others
  // have two.
  for (size_t i : {0, 3, 6, 11, 14})
    if (!Digits(text.substr(i, i == 6 ? 4 : 2))) return false;
  // Only digits are left at these places now, so plain arithmetic will do: "14:02" gives 14 hours
  // and 2 minutes.
  const int hours = (text[11] - '0') * 10 + (text[12] - '0'), minutes = (text[14] - '0') * 10 + (text[15] - '0');
  // The pattern alone would let month 13 through; ReadCalendarDate decides whether the first ten
  // characters are a date.
  return ReadCalendarDate(text.substr(0, 10)).has_value() && hours < 24 && minutes < 60;
}

// A text matches a value exactly or, where the value ends in "#", as its stem followed by a
// number.
bool IsListed(std::string_view text, std::span<const std::string_view> values) {
  for (std::string_view value : values) {
    if (value == text) return true;
    if (!value.empty() && value.back() == '#') {
      const std::string_view stem = value.substr(0, value.size() - 1);
      // The text must be longer than the stem, so a bare "REEXTRACT" without its number does not
      // match.
      if (text.size() > stem.size() && text.substr(0, stem.size()) == stem) {
        const std::string_view number = text.substr(stem.size());
        // For "DILUTION12" the rest is "12" and matches; "0", "01" and "1a" do not.
        if (Digits(number) && number[0] != '0') return true;
      }
    }
  }
  return false;
}

// Writes the values for a message, with the "#" spelled out: the test types read "INITIAL,
// REEXTRACT1, 2 ..., DILUTION1, 2 ...". The last character of each value is read, so no list may
// hold an empty one.
std::string ValueList(std::span<const std::string_view> values) {
  std::string list;
  for (std::string_view value : values) {
    if (!list.empty()) list += ", ";
    list += value.back() == '#' ? std::string(value.substr(0, value.size() - 1)) + "1, 2 ..." : std::string(value);
  }
  return list;
}

// What is wrong with a column's text; empty when nothing is.
std::string ValueProblem(const EddColumn& column, std::string_view text) {
  // Emptiness is settled before the kind, so an optional number, date or listed column may be left
  // empty. CheckEddReportRows looks for the opening words "is empty" to tell a missing value from
  // a wrong one.
  if (text.empty()) return column.required ? "is empty, and a deliverable must give it" : "";
  switch (column.kind) {
    case Kind::Text: return "";
    case Kind::Number:
      // What is tested is whether a number could be read, not its value, so "0" passes.
      return ReadNumber(text, NumberKind::Decimal) ? "" : "\"" + std::string(text) + "\" is no number";
    case Kind::DateTime:
      return IsEddDateTime(text) ? "" : "\"" + std::string(text) + "\" is no date and time MM/DD/YYYY HH:MM";
    case Kind::OneOf:
      return IsListed(text, column.values)
                 ? ""
                 : "\"" + std::string(text) + "\" is none of " + ValueList(column.values);
  }
  // Each kind returns inside the switch; this covers a value outside the enumeration.
  return "";
}

bool HasColumn(const EddFileLayout& file, std::string_view name) {
  return std::any_of(file.columns.begin(), file.columns.end(), [&](const EddColumn* c) { return c->name == name; });
}

}  // namespace

// The span looks at constants that last for the whole program, so a caller may keep it.
std::span<const EddColumn> EddColumns() { return kColumns; }

// Names must match exactly, case included. The pointer stays valid for the whole program, which
// lets the layouts hold it; null means there is no such column.
const EddColumn* FindEddColumn(std::string_view name) {
  for (const EddColumn& column : kColumns)
    if (column.name == name) return &column;
  return nullptr;
}

std::span<const EddCondition> EddConditions() { return kConditions; }

// The pointer points into this layout and lasts as long as it does; null when no file has the
// name.
const EddFileLayout* EddLayout::File(std::string_view fileName) const {
  for (const EddFileLayout& file : files)
    if (file.name == fileName) return &file;
  return nullptr;
}

// Built at the first call and then shared, so each call returns the same object. EddFormatName
// compares addresses and depends on this.
const EddLayout& ThreeFileLayout() {
  static const EddLayout layout{
      "3-file",
      {FileOf("Sample_v3", {kSampleFile}),
       FileOf("TestResultQC_v3", {kTestKey, kTestColumns, kResultColumns, kSdgColumn}),
       FileOf("Batch_v3", {kTestKey, kBatchColumns})}};
  return layout;
}

// The same columns as the 3-file layout, with TestResultQC_v3 split in two. LabTest and LabResult
// both carry the test key, so a result can be joined to its test again.
const EddLayout& FourFileLayout() {
  static const EddLayout layout{"4-file",
                                {FileOf("LabSample", {kSampleFile}),
                                 FileOf("LabTest", {kTestKey, kTestColumns, kSdgColumn}),
                                 FileOf("LabResult", {kTestKey, kResultColumns}),
                                 FileOf("LabBatch", {kTestKey, kBatchColumns})}};
  return layout;
}

// A later Set replaces the earlier text, which EddRowsOf uses to put kept limits over those of the
// settings. An empty text is stored too, so its name still appears in texts(). The row is returned
// so that calls can be chained.
EddRow& EddRow::Set(std::string_view column, std::string text) {
  texts_.insert_or_assign(std::string(column), std::move(text));
  return *this;
}

// A column never set and one set to an empty text look the same here. The view points into the
// row, so copy it if it must outlast the next Set of that column or the row itself.
std::string_view EddRow::Get(std::string_view column) const {
  const auto it = texts_.find(column);
  return it == texts_.end() ? std::string_view() : std::string_view(it->second);
}

// EddFields walks the same columns in the same order, which keeps each value under its name.
std::vector<std::string> EddHeader(const EddFileLayout& file) {
  std::vector<std::string> names;
  for (const EddColumn* column : file.columns) names.emplace_back(column->name);
  return names;
}

// Works by the file's columns and not by the row's, so a column never set still takes its place as
// an empty field, and a text under a foreign name is left out.
std::vector<std::string> EddFields(const EddFileLayout& file, const EddRow& row) {
  std::vector<std::string> fields;
  for (const EddColumn* column : file.columns) fields.emplace_back(row.Get(column->name));
  return fields;
}

// Goes over each row twice: first by the file's columns, for values that break their own rule or a
// condition, then by the row's own names, for those the file does not have. Nothing is changed,
// and an empty result means no rule was broken.
std::vector<EddProblem> CheckEddRows(const EddFileLayout& file, const std::vector<EddRow>& rows) {
  std::vector<EddProblem> problems;
  for (size_t r = 0; r < rows.size(); ++r) {
    const EddRow& row = rows[r];
    for (const EddColumn* column : file.columns) {
      // The column's own rule comes first, and broken conditions are added after "; ". A
      // result_value of "abc" with detect_flag "N" gives: "abc" is no number; must be empty when
      // detect_flag is N.
      std::string what = ValueProblem(*column, row.Get(column->name));
      for (const EddCondition& c : kConditions) {
        // A condition is kept with the column it judges, not the one that decides it. It is passed
        // over when the file lacks the deciding column or that column holds another value.
        if (c.other != column->name || !HasColumn(file, c.column) || row.Get(c.column) != c.value) continue;
        const std::string_view text = row.Get(c.other);
        const std::string when = " when " + std::string(c.column) + " is " + std::string(c.value);
        // The letter may stand anywhere in the text, so "UJ" satisfies a need for U. An empty text
        // does not hold it and is reported here, though lab_qualifiers is optional by its own
        // rule.
        if (c.need == EddCondition::Need::HoldsLetter && text.find(c.letter) == std::string_view::npos)
          what += (what.empty() ? "" : "; ") + std::string("must hold ") + c.letter + when;
        else if (c.need == EddCondition::Need::Empty && !text.empty())
          what += (what.empty() ? "" : "; ") + std::string("must be empty") + when;
        else if (c.need == EddCondition::Need::NotEmpty && text.empty())
          what += (what.empty() ? "" : "; ") + std::string("must not be empty") + when;
      }
      // At most one problem per column and row, however many rules it breaks. Rows are counted
      // from 1, without the header.
      if (!what.empty()) problems.push_back({r + 1, std::string(column->name), std::move(what)});
    }
    // The loop above cannot see a name the file lacks, such as the "column 30" ReadEddFileText
    // gives to a surplus field. Such a name is reported even when its text is empty.
    for (const auto& [name, text] : row.texts())
      if (!HasColumn(file, name)) problems.push_back({r + 1, name, "is no column of " + std::string(file.name)});
  }
  return problems;
}

std::string EddDateTime(const CalendarDate& date, std::optional<int> secondsOfDay) {
  // Seconds are cut off, not rounded: 50579 seconds are 842 whole minutes, written "14:02"
  // although 59 seconds have passed. Without a time of day the text ends in "00:00".
  const int minutes = secondsOfDay ? *secondsOfDay / 60 : 0;
  char text[32];
  // The remainders hold each part to its width, so parts that are not negative always give the 16
  // characters IsEddDateTime asks for.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", date.month % 100, date.day % 100, date.year % 10000,
                minutes / 60 % 100, minutes % 60);
  return text;
}

}  // namespace chemrep
