// The columns of the electronic data deliverables (EDD) a client loads into its environmental database:
// one table of every column with its rule, the files of the 3-file and 4-file layouts as ordered lists
// of those columns, and the check of rows against the rules, so that a writer and a checker never
// disagree about a column.
#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lab/calendar_date.h"

namespace chemrep {

// What a column's text must be when it is not empty.
enum class EddValueKind {
  Text,      // anything
  Number,    // a decimal number: 5, 0.25, 1.2E-3
  DateTime,  // MM/DD/YYYY HH:MM, a day the calendar has
  OneOf,     // one of the column's values; a value ending in "#" stands for its text and a number from 1
};

struct EddColumn {
  std::string_view name;
  bool required;  // never empty
  EddValueKind kind;
  std::span<const std::string_view> values;  // OneOf
};

// Every column of every file, each once (a column two files share has one rule).
std::span<const EddColumn> EddColumns();
// The column of that name; nothing for a name no file has.
const EddColumn* FindEddColumn(std::string_view name);

// A rule between two columns of a row: when `column` holds `value`, `other` must hold the letter (or be
// empty, or not be empty). "lab_qualifiers holds U when detect_flag is N".
struct EddCondition {
  enum class Need { HoldsLetter, Empty, NotEmpty };
  std::string_view column, value;
  std::string_view other;
  Need need;
  char letter = 0;
};
std::span<const EddCondition> EddConditions();

// One file of a layout: its name and its columns in order.
struct EddFileLayout {
  std::string_view name;
  std::vector<const EddColumn*> columns;
};

// The files of a deliverable.
struct EddLayout {
  std::string_view name;
  std::vector<EddFileLayout> files;
  // The file of that name; nothing when the layout has none.
  const EddFileLayout* File(std::string_view fileName) const;
};

// Sample_v3 (29 columns), TestResultQC_v3 (66) and Batch_v3 (8).
const EddLayout& ThreeFileLayout();
// The same columns split four ways: LabSample (Sample_v3's), LabTest (the test columns of
// TestResultQC_v3 with lab_sdg), LabResult (the six columns that name a test, then the result columns)
// and LabBatch (Batch_v3's).
const EddLayout& FourFileLayout();

// One row of a file: texts by column name; a column not set is empty.
class EddRow {
 public:
  EddRow& Set(std::string_view column, std::string text);
  std::string_view Get(std::string_view column) const;
  const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

// The header of a file: its column names in order.
std::vector<std::string> EddHeader(const EddFileLayout& file);
// A row's texts in the order of the file's columns.
std::vector<std::string> EddFields(const EddFileLayout& file, const EddRow& row);

// A rule a row breaks: the row (from 1, the first after the header), the column and what is wrong.
struct EddProblem {
  size_t row = 0;
  std::string column;
  std::string what;
  bool operator==(const EddProblem&) const = default;
};

// Every rule the rows break: a required column empty, a text that is no number, no date and time of the
// format or none of the column's values, a rule between two columns of the file, and a text set for a
// column the file does not have. In row order, each row's columns in the file's order.
std::vector<EddProblem> CheckEddRows(const EddFileLayout& file, const std::vector<EddRow>& rows);

// A date and time as the deliverables write them, "12/16/2026 14:02"; a date without a time is at 00:00.
std::string EddDateTime(const CalendarDate& date, std::optional<int> secondsOfDay);

}  // namespace chemrep
