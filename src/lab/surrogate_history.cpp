// Reads the lines of a method's archived and current surrogate hold files into one history of
// recoveries, ordered by the time each sample was analysed.
#include "lab/surrogate_history.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <unordered_map>

#include "lab/hold_file.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/text_lines.h"

namespace chemrep {
namespace {

// A whole recovery item: an optional sign, digits, an optional point and decimals; nothing for any
// other text.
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

// An item without the blanks around it, as a view of the line.
std::string_view Trimmed(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

bool KnownMatrix(std::string_view word) { return word == "water" || word == "soil" || word == "air"; }

// The items of a hold line: the item count, the sample number, date and time analysed, the date
// extracted, the run file, the matrix, then the recoveries.
constexpr size_t kCountItem = 0, kSampleItem = 1, kDateItem = 2, kTimeItem = 3, kMatrixItem = 6, kFirstRecovery = 7;

// One line of a hold file, read as far as the history needs it: views of its items (blanks included)
// into the line's text, which outlives it.
struct HeldLine {
  std::vector<std::string_view> items;
  const std::string* file = nullptr;
  size_t number = 0;  // from 1

  std::string Where() const {
    std::string where;
    AppendWhere(where);
    return where;
  }
  void AppendWhere(std::string& out) const {
    char digits[24];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, number);
    out.reserve(out.size() + file->size() + 6 + static_cast<size_t>(r.ptr - digits));
    out += *file;
    out += " line ";
    out.append(digits, r.ptr);
  }
  // Where, and the sample number when the line has one.
  std::string Who() const {
    const std::string_view sample = items.size() > kSampleItem ? Trimmed(items[kSampleItem]) : std::string_view();
    return Where() + (sample.empty() ? "" : " (" + std::string(sample) + ")");
  }
};

// The rows of the lines that fit, in the order printed, with the time of day each was analysed.
struct ReadLines {
  std::vector<HistoryRow> rows;
  std::vector<std::optional<int>> times;
  // The date analysed of the row before, read: most rows share it.
  std::string lastDateText;
  std::optional<CalendarDate> lastDate;
};

// The items of a line into `items`, reusing its room.
void SplitHeldLine(std::string_view text, std::vector<std::string_view>& items) {
  items.clear();
  size_t from = 0;
  for (;;) {
    const size_t comma = text.find(',', from);
    if (comma == std::string_view::npos) {
      items.push_back(text.substr(from));
      return;
    }
    items.push_back(text.substr(from, comma - from));
    from = comma + 1;
  }
}

// Why a line cannot be read into the method's columns, or nothing when it can.
std::optional<std::string> WhyLeftOut(const std::vector<std::string_view>& items, int surrogates) {
  const std::string_view count = Trimmed(items[kCountItem]);
  if (!AllDigits(count) || count.size() > 3) return "no item count at its start; left out";
  const int declared = DigitsValue(count) - 6;
  if (items.size() < kFirstRecovery) return "cut short before its matrix; left out";
  const std::string_view matrix = Trimmed(items[kMatrixItem]);
  if (!KnownMatrix(matrix)) return "matrix \"" + std::string(matrix) + "\" is not water, soil or air; left out";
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
  const std::string_view raw = line.items[kFirstRecovery + static_cast<size_t>(k - 1)];
  const std::string_view item = Trimmed(raw);
  auto which = [&] {
    return line.Who() + ": recovery of surrogate " + std::to_string(k) + " \"" + std::string(item) + "\"";
  };
  const std::optional<double> value = ReadRecoveryNumber(item);
  if (!value) {
    notes.push_back(which() + " is no number; left out");
    return std::nullopt;
  }
  if (item.size() == 4 && AllDigits(item) && raw.front() != ' ') {
    // Below 1000 the item starts with the blank of the sign; four digits may be the end of a longer number.
    notes.push_back(which() + " is 1000 percent or more, perhaps cut to its last 4 digits; left out");
    return std::nullopt;
  }
  return value;
}

// The row of a line that fits the method's columns.
void AddRowOf(const HeldLine& line, int surrogates, ReadLines& read, std::vector<std::string>& notes) {
  HistoryRow& row = read.rows.emplace_back();
  row.sampleNumber = Trimmed(line.items[kSampleItem]);
  row.dateAnalysed = Trimmed(line.items[kDateItem]);
  row.analysisTime = Trimmed(line.items[kTimeItem]);
  row.matrix = Trimmed(line.items[kMatrixItem]);
  line.AppendWhere(row.source);
  if (read.rows.size() == 1 || row.dateAnalysed != read.lastDateText) {
    read.lastDateText = row.dateAnalysed;
    read.lastDate = ReadCalendarDate(row.dateAnalysed);
  }
  row.date = read.lastDate;
  read.times.push_back(ReadTimeOfDay(row.analysisTime));
  row.recoveries.reserve(static_cast<size_t>(surrogates));
  for (int k = 1; k <= surrogates; ++k) row.recoveries.push_back(ReadRecovery(line, k, notes));
  if (!row.date)
    notes.push_back(line.Who() + ": date analysed \"" + row.dateAnalysed +
                    "\" cannot be read; kept after the line printed before it");
}

// Every line of the sources that fits the method, in the order the lines were printed; the others
// are noted.
ReadLines ReadFittingLines(const std::vector<HoldSource>& sources, int surrogates, std::vector<std::string>& notes) {
  ReadLines lines;
  // The lines of a source given whole, as views of its text.
  std::vector<std::vector<std::string_view>> split(sources.size());
  size_t count = 0;
  for (size_t k = 0; k < sources.size(); ++k) {
    const HoldSource& source = sources[k];
    if (source.lines.empty() && !source.text.empty()) split[k] = SplitTextLineViews(source.text);
    else split[k].assign(source.lines.begin(), source.lines.end());
    count += split[k].size();
  }
  lines.rows.reserve(count);
  lines.times.reserve(count);
  HeldLine line;
  for (size_t k = 0; k < sources.size(); ++k) {
    line.file = &sources[k].name;
    const std::vector<std::string_view>& texts = split[k];
    for (size_t n = 0; n < texts.size(); ++n) {
      const std::string_view text = texts[n];
      if (Trimmed(text).empty()) continue;
      SplitHeldLine(text, line.items);
      line.number = n + 1;
      if (const std::optional<std::string> why = WhyLeftOut(line.items, surrogates)) {
        notes.push_back(line.Who() + ": " + *why);
        continue;
      }
      AddRowOf(line, surrogates, lines, notes);
    }
  }
  return lines;
}

// Orders the rows by date and time analysed. What cannot be read is taken from the line printed
// before it, so such a row stays just after it.
void OrderByAnalysis(ReadLines& lines) {
  std::vector<HistoryRow>& rows = lines.rows;
  // The keys are sorted, with the position printed last so that they never tie, and the rows then
  // moved into that order where they are.
  std::vector<std::tuple<CalendarDate, int, size_t>> keys;
  keys.reserve(rows.size());
  CalendarDate lastDate{};
  int lastTime = 0;
  for (size_t printed = 0; printed < rows.size(); ++printed) {
    HistoryRow& row = rows[printed];
    if (row.date) {
      const bool sameDay = *row.date == lastDate;
      lastDate = *row.date;
      const std::optional<int>& time = lines.times[printed];
      lastTime = time ? *time : (sameDay ? lastTime : 0);
    }
    row.sortDate = lastDate;
    keys.emplace_back(lastDate, lastTime, printed);
  }
  std::sort(keys.begin(), keys.end());
  // Row j of the order is the row printed at std::get<2>(keys[j]); each cycle of that permutation is
  // followed once, a position done when its key points at itself.
  for (size_t start = 0; start < rows.size(); ++start) {
    if (std::get<2>(keys[start]) == start) continue;
    HistoryRow held = std::move(rows[start]);
    size_t j = start;
    for (;;) {
      const size_t from = std::get<2>(keys[j]);
      std::get<2>(keys[j]) = j;
      if (from == start) {
        rows[j] = std::move(held);
        break;
      }
      rows[j] = std::move(rows[from]);
      j = from;
    }
  }
}

}  // namespace

SurrogateHistory WithStoredRecoveries(SurrogateHistory history, const std::vector<HistoryRow>& stored, int surrogates,
                                      std::optional<CalendarDate> since) {
  if (stored.empty()) return history;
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
  ReadLines lines = ReadFittingLines(sources, surrogates, history.notes);
  OrderByAnalysis(lines);
  history.rows = std::move(lines.rows);
  if (since) std::erase_if(history.rows, [&](const HistoryRow& row) { return row.sortDate < *since; });
  return history;
}

}  // namespace chemrep
