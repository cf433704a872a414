// Reads the lines of a method's archived and current surrogate hold files into one history of
// recoveries, ordered by the time each sample was analysed.
#include "lab/surrogate_history.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "lab/hold_file.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/text_lines.h"

namespace chemrep {
namespace {

// A whole recovery item: an optional sign, digits, an optional point and decimals.
std::optional<double> ReadRecoveryNumber(std::string_view item) {
  size_t i = (!item.empty() && (item[0] == '-' || item[0] == '+')) ? 1 : 0;
  size_t digits = 0;
  bool point = false;
  for (; i < item.size(); ++i) {
    if (item[i] >= '0' && item[i] <= '9') {
      ++digits;
    } else if (item[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  return Val(item);
}

bool KnownMatrix(const std::string& word) { return word == "water" || word == "soil" || word == "air"; }

// The items of a hold line: the item count, the sample number, date and time analysed, the date
// extracted, the run file, the matrix, then the recoveries.
constexpr size_t kCountItem = 0, kSampleItem = 1, kDateItem = 2, kTimeItem = 3, kMatrixItem = 6, kFirstRecovery = 7;

// One line of a hold file, read as far as the history needs it.
struct HeldLine {
  std::vector<std::string> items;  // as written, blanks included
  std::string where;               // "SR30000.VO line 4"
  std::string who;                 // where, and the sample number when the line has one
};

// A row of the history with what it is ordered by.
struct ReadLine {
  HistoryRow row;
  std::optional<int> time;
  size_t printed = 0;  // the position in the order the lines were printed
  std::tuple<CalendarDate, int, size_t> key;
};

HeldLine SplitHeldLine(const std::string& text, const std::string& where) {
  HeldLine line;
  for (std::string_view item : SplitHoldItems(text)) line.items.emplace_back(item);
  line.where = where;
  const std::string sample = line.items.size() > kSampleItem ? Trim(line.items[kSampleItem]) : "";
  line.who = where + (sample.empty() ? "" : " (" + sample + ")");
  return line;
}

// Why a line cannot be read into the method's columns, or nothing when it can.
std::optional<std::string> WhyLeftOut(const std::vector<std::string>& items, int surrogates) {
  const std::string count = Trim(items[kCountItem]);
  if (!AllDigits(count) || count.size() > 3) return "no item count at its start; left out";
  const int declared = DigitsValue(count) - 6;
  if (items.size() < kFirstRecovery) return "cut short before its matrix; left out";
  const std::string matrix = Trim(items[kMatrixItem]);
  if (!KnownMatrix(matrix)) return "matrix \"" + matrix + "\" is not water, soil or air; left out";
  if (declared != surrogates)
    return "holds " + std::to_string(declared) + " surrogates, the method has " + std::to_string(surrogates) +
           "; left out";
  const size_t held = items.size() - kFirstRecovery;
  if (held < static_cast<size_t>(surrogates))
    return "cut short, " + std::to_string(held) + " of " + std::to_string(surrogates) + " recoveries; left out";
  if (held > static_cast<size_t>(surrogates))
    return std::to_string(held) + " recoveries where its count says " + std::to_string(surrogates) + "; left out";
  return std::nullopt;
}

// Recovery k (from 1) of a line, or nothing (and a note) when it is no number or may have been cut.
std::optional<double> ReadRecovery(const HeldLine& line, int k, std::vector<std::string>& notes) {
  const std::string& raw = line.items[kFirstRecovery + static_cast<size_t>(k - 1)];
  const std::string item = Trim(raw);
  const std::string which = line.who + ": recovery of surrogate " + std::to_string(k) + " \"" + item + "\"";
  const std::optional<double> value = ReadRecoveryNumber(item);
  if (!value) {
    notes.push_back(which + " is no number; left out");
    return std::nullopt;
  }
  if (item.size() == 4 && AllDigits(item) && raw.front() != ' ') {
    // Below 1000 the item starts with the blank of the sign; four digits may be the end of a longer number.
    notes.push_back(which + " is 1000 percent or more, perhaps cut to its last 4 digits; left out");
    return std::nullopt;
  }
  return value;
}

// The row of a line that fits the method's columns.
ReadLine RowOf(const HeldLine& line, int surrogates, std::vector<std::string>& notes) {
  ReadLine read;
  HistoryRow& row = read.row;
  row.sampleNumber = Trim(line.items[kSampleItem]);
  row.dateAnalysed = Trim(line.items[kDateItem]);
  row.analysisTime = Trim(line.items[kTimeItem]);
  row.matrix = Trim(line.items[kMatrixItem]);
  row.source = line.where;
  row.date = ReadCalendarDate(row.dateAnalysed);
  read.time = ReadTimeOfDay(row.analysisTime);
  for (int k = 1; k <= surrogates; ++k) row.recoveries.push_back(ReadRecovery(line, k, notes));
  if (!row.date)
    notes.push_back(line.who + ": date analysed \"" + row.dateAnalysed +
                    "\" cannot be read; kept after the line printed before it");
  return read;
}

// Every line of the sources that fits the method, in the order the lines were printed; the others
// are noted.
std::vector<ReadLine> ReadFittingLines(const std::vector<HoldSource>& sources, int surrogates,
                                       std::vector<std::string>& notes) {
  std::vector<ReadLine> lines;
  size_t count = 0;
  for (const HoldSource& source : sources) count += source.lines.size();
  lines.reserve(count);
  for (const HoldSource& source : sources) {
    for (size_t n = 0; n < source.lines.size(); ++n) {
      const std::string& text = source.lines[n];
      if (Trim(text).empty()) continue;
      const HeldLine line = SplitHeldLine(text, source.name + " line " + std::to_string(n + 1));
      if (const std::optional<std::string> why = WhyLeftOut(line.items, surrogates)) {
        notes.push_back(line.who + ": " + *why);
        continue;
      }
      lines.push_back(RowOf(line, surrogates, notes));
      lines.back().printed = lines.size() - 1;
    }
  }
  return lines;
}

// Orders the rows by date and time analysed. What cannot be read is taken from the line printed
// before it, so such a row stays just after it.
void OrderByAnalysis(std::vector<ReadLine>& lines) {
  CalendarDate lastDate{};
  int lastTime = 0;
  for (ReadLine& line : lines) {
    if (line.row.date) {
      const bool sameDay = *line.row.date == lastDate;
      lastDate = *line.row.date;
      lastTime = line.time ? *line.time : (sameDay ? lastTime : 0);
    }
    line.row.sortDate = lastDate;
    line.key = {lastDate, lastTime, line.printed};
  }
  std::sort(lines.begin(), lines.end(), [](const ReadLine& a, const ReadLine& b) { return a.key < b.key; });
}

}  // namespace

SurrogateHistory WithStoredRecoveries(SurrogateHistory history, const std::vector<HistoryRow>& stored, int surrogates,
                                      std::optional<CalendarDate> since) {
  // The rows of the hold lines by their sample, date and time analysed: one look-up per stored row.
  auto key = [](const HistoryRow& r) {
    return Trim(r.sampleNumber) + '\x1f' + Trim(r.dateAnalysed) + '\x1f' + Trim(r.analysisTime);
  };
  std::unordered_map<std::string, size_t> held;
  held.reserve(history.rows.size());
  for (size_t k = 0; k < history.rows.size(); ++k) held.emplace(key(history.rows[k]), k);
  bool added = false;
  for (const HistoryRow& row : stored) {
    if (static_cast<int>(row.recoveries.size()) != surrogates) {
      history.notes.push_back(row.source + ": " + std::to_string(row.recoveries.size()) + " surrogates, not " +
                              std::to_string(surrogates));
      continue;
    }
    if (const auto found = held.find(key(row)); found != held.end()) {
      HistoryRow& h = history.rows[found->second];
      h.recoveries = row.recoveries;
      h.source = row.source;
    } else if (!since || row.sortDate >= *since) {
      // A report printed again for the same analysis replaces the one before it.
      held.emplace(key(row), history.rows.size());
      history.rows.push_back(row);
      added = true;
    }
  }
  if (added) {
    auto order = [](const HistoryRow& r) { return std::pair(r.sortDate, ReadTimeOfDay(r.analysisTime).value_or(0)); };
    std::stable_sort(history.rows.begin(), history.rows.end(),
                     [&](const HistoryRow& a, const HistoryRow& b) { return order(a) < order(b); });
  }
  return history;
}

SurrogateHistory ReadSurrogateHistory(const std::vector<HoldSource>& sources, int surrogates,
                                      std::optional<CalendarDate> since) {
  SurrogateHistory history;
  std::vector<ReadLine> lines = ReadFittingLines(sources, surrogates, history.notes);
  OrderByAnalysis(lines);
  history.rows.reserve(lines.size());
  for (ReadLine& line : lines)
    if (!since || line.row.sortDate >= *since) history.rows.push_back(std::move(line.row));
  return history;
}

}  // namespace chemrep
