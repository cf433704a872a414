// Reads the lines of a method's archived and current surrogate hold files into one history of
// recoveries, ordered by the time each sample was analysed.
#include "lab/surrogate_history.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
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
  // Most recoveries are whole numbers: their digits are their value exactly.
  if (!point && digits == item.size() && digits <= 15) {
    uint64_t whole = 0;
    for (const char c : item) whole = whole * 10 + static_cast<uint64_t>(c - '0');
    return static_cast<double>(whole);
  }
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

  std::string Where() const { return *file + " line " + std::to_string(number); }
  // Where, and the sample number when the line has one.
  std::string Who() const {
    const std::string_view sample = items.size() > kSampleItem ? Trimmed(items[kSampleItem]) : std::string_view();
    return Where() + (sample.empty() ? "" : " (" + std::string(sample) + ")");
  }
};

// The items of a line into `items`, reusing its room.
void SplitHeldLine(std::string_view text, std::vector<std::string_view>& items) {
  items.clear();
  // The items are a few characters each: a look at each character costs less than a search per item.
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ',') continue;
    items.push_back(text.substr(from, i - from));
    from = i + 1;
  }
  items.push_back(text.substr(from));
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

constexpr std::string_view kMatrixWords[] = {"water", "soil", "air", ""};

unsigned char MatrixNumber(std::string_view word) {
  for (unsigned char k = 0; k < 3; ++k)
    if (word == kMatrixWords[k]) return k;
  return 3;
}

constexpr double kNoRecovery = std::numeric_limits<double>::quiet_NaN();

// A date in 32 bits, ordered as the dates are: the day in the lowest 5, the month in the next 4, the year
// (from 0 to 8,388,607; every date read has four digits at most) above them.
uint32_t Packed(const CalendarDate& d) {
  auto part = [](int v, int most) { return static_cast<uint32_t>(std::clamp(v, 0, most)); };
  return part(d.year, (1 << 23) - 1) << 9 | part(d.month, 15) << 5 | part(d.day, 31);
}
CalendarDate Unpacked(uint32_t packed) {
  return {static_cast<int>(packed >> 9), static_cast<int>(packed >> 5 & 15), static_cast<int>(packed & 31)};
}

// The key a row is ordered by, with its place before the order so that keys never tie.
struct OrderKey {
  uint32_t date = 0;  // packed
  int time = 0;
  uint32_t place = 0;
  bool operator<(const OrderKey& o) const { return std::tie(date, time, place) < std::tie(o.date, o.time, o.place); }
};

}  // namespace

// Builds a history's rows: their texts into its one text, their recoveries into its one array.
class HistoryBuilder {
 public:
  explicit HistoryBuilder(SurrogateHistory& history) : h_(history) {}

  // Room for `rows` rows more: their sample numbers and times some 20 characters.
  void Reserve(size_t rows) {
    h_.rows_.reserve(h_.rows_.size() + rows);
    h_.recoveries_.reserve(h_.recoveries_.size() + rows * static_cast<size_t>(h_.surrogates_));
    h_.text_.reserve(h_.text_.size() + rows * 20);
  }
  uint32_t AddSource(std::string name) {
    h_.sources_.push_back(std::move(name));
    return Narrow(h_.sources_.size() - 1);
  }

  // A row without its recoveries, which follow with AddRecovery, one per surrogate. Its sort date is its
  // date, when read, until the rows are ordered.
  void AddRow(std::string_view sample, std::string_view date, std::string_view time, bool dated,
              CalendarDate sortDate, std::string_view matrix, uint32_t source, uint32_t line) {
    SurrogateHistory::Entry& e = h_.rows_.emplace_back();
    e.sortDate = Packed(sortDate);
    e.dated = dated;
    e.matrix = MatrixNumber(matrix);
    e.source = source;
    e.line = line;
    e.sampleAt = Narrow(h_.text_.size());
    e.sampleSize = Narrow(sample.size());
    e.timeSize = Narrow(time.size());
    h_.text_ += sample;
    h_.text_ += time;
    // Rows come mostly in the order analysed, so most share the date text of the row before.
    if (h_.rows_.size() == 1 || date != Piece(lastDateAt_, lastDateSize_)) {
      lastDateAt_ = Narrow(h_.text_.size());
      lastDateSize_ = Narrow(date.size());
      h_.text_ += date;
    }
    e.dateAt = lastDateAt_;
    e.dateSize = lastDateSize_;
  }
  void AddRecovery(std::optional<double> value) { h_.recoveries_.push_back(value.value_or(kNoRecovery)); }
  void AddRow(const HistoryRow& row) {
    AddRow(row.sampleNumber, row.dateAnalysed, row.analysisTime, row.date.has_value(), row.sortDate, row.matrix,
           AddSource(row.source), 0);
    for (const std::optional<double>& r : row.recoveries) AddRecovery(r);
  }

  // Row k's recoveries and source from a stored row (of as many surrogates).
  void TakeRecoveries(size_t k, const HistoryRow& from) {
    double* to = h_.recoveries_.data() + k * static_cast<size_t>(h_.surrogates_);
    for (const std::optional<double>& r : from.recoveries) *to++ = r.value_or(kNoRecovery);
    h_.rows_[k].source = AddSource(from.source);
    h_.rows_[k].line = 0;
  }

  // Sets the sort date of the rows whose date was not read, and orders the rows by date and time analysed
  // (`times` has each row's, or -1 where it cannot be read).
  void OrderByAnalysis(const std::vector<int>& times) {
    std::vector<OrderKey> keys;
    keys.reserve(h_.rows_.size());
    uint32_t lastDate = Packed(CalendarDate{});
    int lastTime = 0;
    for (size_t printed = 0; printed < h_.rows_.size(); ++printed) {
      SurrogateHistory::Entry& row = h_.rows_[printed];
      if (row.dated) {
        const bool sameDay = row.sortDate == lastDate;
        lastDate = row.sortDate;
        lastTime = times[printed] >= 0 ? times[printed] : (sameDay ? lastTime : 0);
      }
      row.sortDate = lastDate;
      keys.push_back({lastDate, lastTime, Narrow(printed)});
    }
    Order(keys);
  }

  // Orders the rows by the keys (one per row, its place that in the rows), where they are.
  void Order(std::vector<OrderKey>& keys) {
    if (std::is_sorted(keys.begin(), keys.end())) return;
    SortKeys(keys);
    std::vector<SurrogateHistory::Entry>& rows = h_.rows_;
    const size_t n = static_cast<size_t>(h_.surrogates_);
    std::vector<double> held(n);
    double* recoveries = h_.recoveries_.data();
    auto move = [&](size_t to, size_t from) {
      rows[to] = rows[from];
      std::copy_n(recoveries + from * n, n, recoveries + to * n);
    };
    // Row j of the order is the row at keys[j].place; each cycle of that permutation is followed once, a
    // place done when its key points at itself.
    for (size_t start = 0; start < rows.size(); ++start) {
      if (keys[start].place == start) continue;
      const SurrogateHistory::Entry heldRow = rows[start];
      std::copy_n(recoveries + start * n, n, held.begin());
      size_t j = start;
      for (;;) {
        const size_t from = keys[j].place;
        keys[j].place = Narrow(j);
        if (from == start) {
          rows[j] = heldRow;
          std::copy_n(held.begin(), n, recoveries + j * n);
          break;
        }
        move(j, from);
        j = from;
      }
    }
  }

  // The keys in order. Where each fits its bits (a date of a year below 16384, a time of day, fewer than
  // 2^24 rows), the keys are sorted as single numbers, which is faster.
  static void SortKeys(std::vector<OrderKey>& keys) {
    constexpr uint64_t kDates = uint64_t{1} << 23, kTimes = uint64_t{1} << 17, kPlaces = uint64_t{1} << 24;
    const bool fit = keys.size() < kPlaces && std::all_of(keys.begin(), keys.end(), [&](const OrderKey& k) {
      return k.date < kDates && k.time >= 0 && static_cast<uint64_t>(k.time) < kTimes;
    });
    if (!fit) {
      std::sort(keys.begin(), keys.end());
      return;
    }
    std::vector<uint64_t> packed;
    packed.reserve(keys.size());
    for (const OrderKey& k : keys) packed.push_back(uint64_t{k.date} << 41 | static_cast<uint64_t>(k.time) << 24 | k.place);
    std::sort(packed.begin(), packed.end());
    for (size_t j = 0; j < keys.size(); ++j) keys[j].place = static_cast<uint32_t>(packed[j] & (kPlaces - 1));
  }

  // Leaves out the rows ordered before `since`.
  void KeepSince(const CalendarDate& sinceDate) {
    const uint32_t since = Packed(sinceDate);
    std::vector<SurrogateHistory::Entry>& rows = h_.rows_;
    const size_t n = static_cast<size_t>(h_.surrogates_);
    size_t kept = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
      if (rows[k].sortDate < since) continue;
      if (kept != k) {
        rows[kept] = rows[k];
        std::copy_n(h_.recoveries_.begin() + static_cast<std::ptrdiff_t>(k * n), n,
                    h_.recoveries_.begin() + static_cast<std::ptrdiff_t>(kept * n));
      }
      ++kept;
    }
    rows.resize(kept);
    h_.recoveries_.resize(kept * n);
  }

 private:
  static uint32_t Narrow(size_t v) {
    if (v > std::numeric_limits<uint32_t>::max()) throw std::length_error("a surrogate history of over 4 GB");
    return static_cast<uint32_t>(v);
  }
  std::string_view Piece(uint32_t at, uint32_t size) const { return std::string_view(h_.text_).substr(at, size); }

  SurrogateHistory& h_;
  uint32_t lastDateAt_ = 0, lastDateSize_ = 0;
};

HistoryRowView SurrogateHistory::operator[](size_t k) const {
  const Entry& e = rows_[k];
  const std::string_view text = text_;
  const size_t n = static_cast<size_t>(surrogates_);
  return {text.substr(e.sampleAt, e.sampleSize),
          text.substr(e.dateAt, e.dateSize),
          text.substr(e.sampleAt + e.sampleSize, e.timeSize),
          e.dated ? std::optional<CalendarDate>(Unpacked(e.sortDate)) : std::nullopt,
          Unpacked(e.sortDate),
          kMatrixWords[e.matrix],
          std::span<const double>(recoveries_.data() + k * n, n)};
}

HistoryRow SurrogateHistory::Row(size_t k) const {
  const HistoryRowView view = (*this)[k];
  HistoryRow row;
  row.sampleNumber = view.sampleNumber;
  row.dateAnalysed = view.dateAnalysed;
  row.analysisTime = view.analysisTime;
  row.date = view.date;
  row.sortDate = view.sortDate;
  row.matrix = view.matrix;
  const Entry& e = rows_[k];
  row.source = sources_[e.source];
  if (e.line != 0) row.source += " line " + std::to_string(e.line);
  for (size_t s = 0; s < view.recoveries.size(); ++s) row.recoveries.push_back(view.Recovery(s));
  return row;
}

namespace {

// How many lines a file's bytes hold: as many as line feeds, or as carriage returns in a file without them.
size_t LinesIn(std::string_view text) {
  const size_t feeds = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  return 1 + (feeds > 0 ? feeds : static_cast<size_t>(std::count(text.begin(), text.end(), '\r')));
}

}  // namespace

struct SurrogateHistoryReader::State {
  explicit State(int surrogates) : history(surrogates), build(history) {}
  SurrogateHistory history;
  HistoryBuilder build;
  std::vector<int> times;  // each row's time of day analysed, or -1
  HeldLine line;
  std::string file;
  uint32_t source = 0;
  // The date analysed of the row before, read: most rows share it.
  std::string lastDateText;
  std::optional<CalendarDate> lastDate;
};

SurrogateHistoryReader::SurrogateHistoryReader(int surrogates) : s_(std::make_unique<State>(surrogates)) {}
SurrogateHistoryReader::~SurrogateHistoryReader() = default;

void SurrogateHistoryReader::Expect(size_t lines) {
  s_->build.Reserve(lines);
  s_->times.reserve(s_->times.size() + lines);
}

void SurrogateHistoryReader::BeginFile(const std::string& name) {
  s_->file = name;
  s_->source = s_->build.AddSource(name);
  s_->line.file = &s_->file;
  s_->line.number = 0;
}

void SurrogateHistoryReader::Line(std::string_view text) {
  State& s = *s_;
  HeldLine& line = s.line;
  SurrogateHistory& history = s.history;
  const int surrogates = history.Surrogates();
  ++line.number;
  if (Trimmed(text).empty()) return;
  SplitHeldLine(text, line.items);
  if (const std::optional<std::string> why = WhyLeftOut(line.items, surrogates)) {
    history.notes.push_back(line.Who() + ": " + *why);
    return;
  }
  const std::string_view date = Trimmed(line.items[kDateItem]);
  const std::string_view time = Trimmed(line.items[kTimeItem]);
  if (s.times.empty() || date != s.lastDateText) {
    s.lastDateText = date;
    s.lastDate = ReadCalendarDate(date);
  }
  s.build.AddRow(Trimmed(line.items[kSampleItem]), date, time, s.lastDate.has_value(),
                 s.lastDate.value_or(CalendarDate{}), Trimmed(line.items[kMatrixItem]), s.source,
                 static_cast<uint32_t>(line.number));
  s.times.push_back(ReadTimeOfDay(time).value_or(-1));
  for (int k = 1; k <= surrogates; ++k) s.build.AddRecovery(ReadRecovery(line, k, history.notes));
  if (!s.lastDate)
    history.notes.push_back(line.Who() + ": date analysed \"" + std::string(date) +
                            "\" cannot be read; kept after the line printed before it");
}

SurrogateHistory SurrogateHistoryReader::Finish(std::optional<CalendarDate> since) {
  State& s = *s_;
  s.build.OrderByAnalysis(s.times);
  if (since) s.build.KeepSince(*since);
  std::vector<int>().swap(s.times);
  return std::move(s.history);
}

namespace {

// A stored row's sample, date and time analysed, as they are matched with a hold line's.
void AppendMatchKey(std::string& key, std::string_view sample, std::string_view date, std::string_view time) {
  key.clear();
  key += Trimmed(sample);
  key += '\x1f';
  key += Trimmed(date);
  key += '\x1f';
  key += Trimmed(time);
}

}  // namespace

SurrogateHistory WithStoredRecoveries(SurrogateHistory history, const std::vector<HistoryRow>& stored, int surrogates,
                                      std::optional<CalendarDate> since) {
  if (stored.empty()) return history;
  // The stored rows of each analysis: a report printed again for the same analysis replaces the one
  // before it, so the last one's recoveries count. The rows are few and the hold lines many: each hold
  // line is looked up among them.
  struct Analysis {
    size_t last = 0;                   // the stored row whose recoveries count
    std::optional<size_t> first;       // the first within since, added when no hold line has the analysis
    bool held = false;                 // a hold line has it
  };
  std::unordered_map<std::string, size_t> byKey;
  std::vector<Analysis> analyses;
  std::string key;
  for (size_t s = 0; s < stored.size(); ++s) {
    const HistoryRow& row = stored[s];
    if (static_cast<int>(row.recoveries.size()) != surrogates) {
      history.notes.push_back(row.source + ": " + std::to_string(row.recoveries.size()) + " surrogates, not " +
                              std::to_string(surrogates));
      continue;
    }
    AppendMatchKey(key, row.sampleNumber, row.dateAnalysed, row.analysisTime);
    const auto [at, added] = byKey.emplace(key, analyses.size());
    if (added) analyses.emplace_back();
    Analysis& a = analyses[at->second];
    a.last = s;
    if (!a.first && (!since || row.sortDate >= *since)) a.first = s;
  }
  HistoryBuilder build(history);
  // The first hold line of an analysis takes its stored recoveries.
  for (size_t k = 0; k < history.size(); ++k) {
    const HistoryRowView row = history[k];
    AppendMatchKey(key, row.sampleNumber, row.dateAnalysed, row.analysisTime);
    const auto found = byKey.find(key);
    if (found == byKey.end() || analyses[found->second].held) continue;
    analyses[found->second].held = true;
    build.TakeRecoveries(k, stored[analyses[found->second].last]);
  }
  // The others are added in the order stored, and the rows ordered again.
  std::vector<const Analysis*> added;
  for (const Analysis& a : analyses)
    if (!a.held && a.first) added.push_back(&a);
  if (added.empty()) return history;
  std::sort(added.begin(), added.end(), [](const Analysis* a, const Analysis* b) { return *a->first < *b->first; });
  build.Reserve(added.size());
  for (const Analysis* a : added) {
    build.AddRow(stored[*a->first]);
    if (a->last != *a->first) build.TakeRecoveries(history.size() - 1, stored[a->last]);
  }
  std::vector<OrderKey> keys;
  keys.reserve(history.size());
  for (size_t k = 0; k < history.size(); ++k) {
    const HistoryRowView row = history[k];
    keys.push_back({Packed(row.sortDate), ReadTimeOfDay(row.analysisTime).value_or(0), static_cast<uint32_t>(k)});
  }
  build.Order(keys);
  return history;
}

SurrogateHistory ReadSurrogateHistory(const std::vector<HoldSource>& sources, int surrogates,
                                      std::optional<CalendarDate> since) {
  SurrogateHistoryReader reader(surrogates);
  size_t lines = 0;
  for (const HoldSource& source : sources)
    lines += !source.lines.empty() || source.text.empty() ? source.lines.size() : LinesIn(source.text);
  reader.Expect(lines);
  for (const HoldSource& source : sources) {
    reader.BeginFile(source.name);
    if (!source.lines.empty() || source.text.empty()) {
      for (const std::string& text : source.lines) reader.Line(text);
    } else {
      TextLineReader split(source.text);
      for (std::string_view text; split.Next(text);) reader.Line(text);
    }
  }
  return reader.Finish(since);
}

}  // namespace chemrep
