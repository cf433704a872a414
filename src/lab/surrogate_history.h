// The surrogate recoveries of a method's past samples, read back from the lines of its archived hold
// files (SR<digits>.<code>) and its current hold file, one row per sample in the order the samples were
// analysed.
#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/calendar_date.h"

namespace chemrep {

// One hold file's lines, in the order they were printed.
struct HoldSource {
  std::string name;  // the file name, for the notes
  std::vector<std::string> lines;
  std::string text = {};  // or, with no lines, the file's bytes whole (its lines as a text file splits them)
};

struct HistoryRow {
  std::string sampleNumber;
  std::string dateAnalysed;  // as held
  std::string analysisTime;  // as held
  std::optional<CalendarDate> date;  // the date analysed read, when it can be
  CalendarDate sortDate;      // the date it is ordered by: its own, else that of the line printed before it
  std::string matrix;         // "water", "soil" or "air"
  std::string source;         // the hold file and line ("SR30000.VO line 4")
  // One per surrogate; nothing where the recovery cannot be read or may have been cut.
  std::vector<std::optional<double>> recoveries;
};

struct SurrogateHistory {
  std::vector<HistoryRow> rows;    // every matrix, ordered by date and time analysed
  std::vector<std::string> notes;  // every line and recovery left out, and why; every date not read
};

// Reads the lines of the hold files (given oldest first) for a method of `surrogates` surrogates. A
// line whose item count differs from that number, that is cut short, that has items beyond its count or
// a matrix word other than water, soil or air is noted and left out, never read into the wrong columns.
// A recovery that is no number, or four digits without the blank a recovery below 1000 is written with
// (a recovery of 10000 or more keeps only its last four digits), is noted and left out alone. Rows are
// ordered by date and time analysed; where they tie, or cannot be read, a row keeps its place after
// the line printed before it. With since, rows ordered before that date are left out.
SurrogateHistory ReadSurrogateHistory(const std::vector<HoldSource>& sources, int surrogates,
                                      std::optional<CalendarDate> since = std::nullopt);

// The history with the recoveries the results database keeps for printed reports: a stored row of the
// same sample, date and time analysed as a hold line replaces that line's recoveries (the hold file
// keeps four characters, the database the number computed); one no hold file has is added. Rows of a
// surrogate count other than `surrogates` are noted and left out; with since, rows analysed before it.
// The rows stay ordered by date and time analysed.
SurrogateHistory WithStoredRecoveries(SurrogateHistory history, const std::vector<HistoryRow>& stored, int surrogates,
                                      std::optional<CalendarDate> since = std::nullopt);

}  // namespace chemrep
