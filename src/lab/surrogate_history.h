// The surrogate recoveries of a method's past samples, read back from the lines of its archived hold
// files (SR<digits>.<code>) and its current hold file, one row per sample in the order the samples were
// analysed.
#pragma once
#include <cmath>
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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

// A row of the history written out whole, and the row the results database gives of a printed report.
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

// A row of a history as its readers see it: views into the history, which outlives the view.
struct HistoryRowView {
  std::string_view sampleNumber, dateAnalysed, analysisTime;
  std::optional<CalendarDate> date;
  CalendarDate sortDate;
  std::string_view matrix;  // "water", "soil", "air", or "" for another
  std::span<const double> recoveries;  // one per surrogate, NaN where there is none

  std::optional<double> Recovery(size_t k) const {
    const double v = recoveries[k];
    return std::isnan(v) ? std::nullopt : std::optional<double>(v);
  }
};

// The recoveries of a method's samples, kept for a long history: a row is a few numbers, its texts pieces
// of one text the history keeps, its recoveries a stretch of one array.
class SurrogateHistory {
 public:
  SurrogateHistory() = default;
  explicit SurrogateHistory(int surrogates) : surrogates_(surrogates) {}

  int Surrogates() const { return surrogates_; }
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // Row k, in the order analysed.
  HistoryRowView operator[](size_t k) const;
  // Row k written out whole, with where it came from.
  HistoryRow Row(size_t k) const;

  std::vector<std::string> notes;  // every line and recovery left out, and why; every date not read

 private:
  friend class HistoryBuilder;
  struct Entry {
    uint32_t sortDate = 0;  // year, month and day in bits, ordered as the dates are
    // Pieces of text_: the sample number with the time analysed right after it, and the date analysed
    // (rows of one day share it).
    uint32_t sampleAt = 0, sampleSize = 0, timeSize = 0, dateAt = 0, dateSize = 0;
    uint32_t source = 0;  // sources_[source], with " line " and line when line is not 0
    uint32_t line = 0;
    unsigned char matrix = 0;  // of kMatrixWords
    bool dated = false;        // the date analysed was read: it is sortDate
  };
  int surrogates_ = 0;
  std::vector<Entry> rows_;
  std::vector<double> recoveries_;  // surrogates_ per row, in the order of rows_
  std::string text_;
  std::vector<std::string> sources_;
};

// Reads a history a line at a time, the lines of each hold file in turn (the files oldest first), so that
// no file need be held whole; what ReadSurrogateHistory does of the lines given all at once.
class SurrogateHistoryReader {
 public:
  explicit SurrogateHistoryReader(int surrogates);
  ~SurrogateHistoryReader();
  SurrogateHistoryReader(const SurrogateHistoryReader&) = delete;
  SurrogateHistoryReader& operator=(const SurrogateHistoryReader&) = delete;

  // Room for about `lines` lines more (a guess beyond them costs no memory used).
  void Expect(size_t lines);
  // The lines that follow are of this hold file, from its first.
  void BeginFile(const std::string& name);
  void Line(std::string_view text);
  // The rows read, ordered; with since, those ordered before it left out.
  SurrogateHistory Finish(std::optional<CalendarDate> since = std::nullopt);

 private:
  struct State;
  std::unique_ptr<State> s_;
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
