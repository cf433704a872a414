// Reads a method's archived and current surrogate hold files back into one history of recoveries.
#include "reports/surrogate_history.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <tuple>

#include "core/name_list.h"
#include "platform/directory_listing.h"
#include "platform/files.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {
namespace {

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Digits(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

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

struct ReadLine {
  HistoryRow row;
  std::optional<int> time;
  size_t printed = 0;  // the position in the order the lines were printed
};

}  // namespace

std::optional<CalendarDate> ReadCalendarDate(std::string_view text) {
  const std::string t = Trim(text);
  char separator = 0;
  for (char c : t)
    if (c == '/' || c == '-' || c == '.') {
      separator = c;
      break;
    }
  if (!separator) return std::nullopt;
  const std::vector<std::string_view> parts = SplitOn(t, separator);
  if (parts.size() != 3) return std::nullopt;
  for (std::string_view part : parts)
    if (!AllDigits(part)) return std::nullopt;
  if (parts[0].size() > 2 || parts[1].size() > 2 || (parts[2].size() != 2 && parts[2].size() != 4)) return std::nullopt;
  CalendarDate d{Digits(parts[2]), Digits(parts[0]), Digits(parts[1])};
  if (parts[2].size() == 2) d.year += d.year >= 70 ? 1900 : 2000;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month)) return std::nullopt;
  return d;
}

std::string CalendarDateText(const CalendarDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", d.month % 100, d.day % 100, d.year % 10000);
  return text;
}

std::optional<int> ReadTimeOfDay(std::string_view text) {
  const std::string t = Trim(text);
  const std::vector<std::string_view> parts = SplitOn(t, ':');
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  for (std::string_view part : parts)
    if (!AllDigits(part) || part.size() > 2) return std::nullopt;
  const int h = Digits(parts[0]), m = Digits(parts[1]), s = parts.size() == 3 ? Digits(parts[2]) : 0;
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  return h * 3600 + m * 60 + s;
}

SurrogateHistory ReadSurrogateHistory(const std::vector<HoldSource>& sources, int surrogates,
                                      std::optional<CalendarDate> since) {
  SurrogateHistory history;
  std::vector<ReadLine> lines;
  size_t printed = 0;
  for (const HoldSource& source : sources) {
    for (size_t n = 0; n < source.lines.size(); ++n) {
      const std::string& text = source.lines[n];
      if (Trim(text).empty()) continue;
      const std::string where = source.name + " line " + std::to_string(n + 1);
      std::vector<std::string> items;
      for (std::string_view item : SplitOn(text, ',')) items.emplace_back(item);
      const std::string sample = items.size() > 1 ? Trim(items[1]) : "";
      const std::string who = where + (sample.empty() ? "" : " (" + sample + ")");
      const std::string count = Trim(items[0]);
      if (!AllDigits(count) || count.size() > 3) {
        history.notes.push_back(who + ": no item count at its start; left out");
        continue;
      }
      const int declared = Digits(count) - 6;
      if (items.size() < 7) {
        history.notes.push_back(who + ": cut short before its matrix; left out");
        continue;
      }
      const std::string matrix = Trim(items[6]);
      if (!KnownMatrix(matrix)) {
        history.notes.push_back(who + ": matrix \"" + matrix + "\" is not water, soil or air; left out");
        continue;
      }
      if (declared != surrogates) {
        history.notes.push_back(who + ": holds " + std::to_string(declared) + " surrogates, the method has " +
                                std::to_string(surrogates) + "; left out");
        continue;
      }
      const size_t held = items.size() - 7;
      if (held < static_cast<size_t>(surrogates)) {
        history.notes.push_back(who + ": cut short, " + std::to_string(held) + " of " + std::to_string(surrogates) +
                                " recoveries; left out");
        continue;
      }
      if (held > static_cast<size_t>(surrogates)) {
        history.notes.push_back(who + ": " + std::to_string(held) + " recoveries where its count says " +
                                std::to_string(surrogates) + "; left out");
        continue;
      }
      ReadLine line;
      line.printed = printed++;
      HistoryRow& row = line.row;
      row.sampleNumber = sample;
      row.dateAnalysed = Trim(items[2]);
      row.analysisTime = Trim(items[3]);
      row.matrix = matrix;
      row.source = where;
      row.date = ReadCalendarDate(row.dateAnalysed);
      line.time = ReadTimeOfDay(row.analysisTime);
      for (int k = 0; k < surrogates; ++k) {
        const std::string& raw = items[7 + static_cast<size_t>(k)];
        const std::string item = Trim(raw);
        std::optional<double> value = ReadRecoveryNumber(item);
        const std::string which = who + ": recovery of surrogate " + std::to_string(k + 1) + " \"" + item + "\"";
        if (!value) {
          history.notes.push_back(which + " is no number; left out");
        } else if (item.size() == 4 && AllDigits(item) && raw.front() != ' ') {
          // Below 1000 the item starts with the blank of the sign; four digits may be the end of a longer number.
          history.notes.push_back(which + " is 1000 percent or more, perhaps cut to its last 4 digits; left out");
          value.reset();
        }
        row.recoveries.push_back(value);
      }
      if (!row.date) history.notes.push_back(who + ": date analysed \"" + row.dateAnalysed +
                                              "\" cannot be read; kept after the line printed before it");
      lines.push_back(std::move(line));
    }
  }
  // What cannot be read is taken from the line printed before it, so such a row stays just after it.
  CalendarDate lastDate{};
  int lastTime = 0;
  std::vector<std::tuple<CalendarDate, int, size_t>> keys;
  for (ReadLine& line : lines) {
    if (line.row.date) {
      const bool sameDay = *line.row.date == lastDate;
      lastDate = *line.row.date;
      lastTime = line.time ? *line.time : (sameDay ? lastTime : 0);
    }
    line.row.sortDate = lastDate;
    keys.emplace_back(lastDate, lastTime, line.printed);
  }
  std::vector<size_t> order(lines.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  for (size_t i : order)
    if (!since || lines[i].row.sortDate >= *since) history.rows.push_back(std::move(lines[i].row));
  return history;
}

std::vector<HoldSource> ReadHoldSources(const std::string& filesDir, const std::string& code) {
  const std::string upperCode = Upper(code);
  struct Found {
    std::filesystem::file_time_type written;
    std::string name;
  };
  std::vector<Found> archives;
  std::string current;
  HostDirectories directories;
  for (const std::string& name : directories.OrdinaryFiles(filesDir.empty() ? "." : filesDir)) {
    const std::string upper = Upper(name);
    if (upper == "SURRHOLD." + upperCode) {
      current = name;
      continue;
    }
    const size_t dot = upper.find('.');
    if (upper.rfind("SR", 0) != 0 || dot == std::string::npos || upper.substr(dot + 1) != upperCode ||
        !AllDigits(std::string_view(upper).substr(2, dot - 2)))
      continue;
    std::error_code ignored;
    archives.push_back({std::filesystem::last_write_time(filesDir + name, ignored), name});
  }
  std::sort(archives.begin(), archives.end(),
            [](const Found& a, const Found& b) { return std::tie(a.written, a.name) < std::tie(b.written, b.name); });
  std::vector<HoldSource> sources;
  for (const Found& archive : archives) sources.push_back({archive.name, ReadTextLines(filesDir + archive.name)});
  if (!current.empty()) sources.push_back({current, ReadTextLines(filesDir + current)});
  return sources;
}

std::optional<MethodSurrogates> ReadMethodSurrogates(const std::string& filesDir, const std::string& code,
                                                     const std::string& matrix) {
  const std::string surrogateFile = filesDir + "SURROGAT." + Upper(code);
  if (!CanRead(surrogateFile)) return std::nullopt;
  MethodSurrogates method;
  int count = 0;
  {
    RecordFile file(ResolveForRead(surrogateFile), 3, RecordFile::Mode::ReadOnly);
    switch (file.Read(1)[0]) {
      case 'V': method.title = "GC/MS VOLATILE ORGANICS ANALYSIS"; break;
      case 'B': method.title = "GC/MS SEMI-VOLATILE ORGANICS ANALYSIS"; break;
      case 'G': method.title = "GC ORGANICS ANALYSIS"; break;
      default: break;
    }
    method.internalStandards = static_cast<int>(RoundHalfEven(Val(file.Read(2))));
    count = static_cast<int>(RoundHalfEven(Val(file.Read(3))));
  }
  count = std::clamp(count, 0, 20);
  method.internalStandards = std::max(0, method.internalStandards);
  const std::string list = filesDir + "NAMES." + Upper(code) + (matrix == "soil" ? "S" : "W");
  std::optional<RecordFile> names;
  if (CanRead(list)) names.emplace(ResolveForRead(list), kNameListRecord, RecordFile::Mode::ReadOnly);
  for (int k = 1; k <= count; ++k) {
    const long record = method.internalStandards + k;
    std::string name;
    if (names && record <= names->Count()) name = Trim(ParseNameListEntry(names->Read(record)).CompoundName);
    method.names.push_back(name.empty() ? "SS" + StrInt(k) : name);
  }
  return method;
}

}  // namespace chemrep
