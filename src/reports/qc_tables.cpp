// Builds the control limits of each surrogate and spiked compound of a method in one matrix and writes
// them as tables.
#include "reports/qc_tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "text/csv.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

const char* YesNo(bool v) { return v ? "yes" : "no"; }

const char* TrendText(Trend t) {
  switch (t) {
    case Trend::Above: return "above mean";
    case Trend::Below: return "below mean";
    case Trend::None: break;
  }
  return "";
}

// Every rule, in the order a point's rules are written.
constexpr ControlRule kControlRules[] = {ControlRule::OneThreeS, ControlRule::TwoTwoS, ControlRule::RangeFourS,
                                         ControlRule::FourOneS, ControlRule::SevenX};

// The exact decimal of the double rounded to one place, as "%.1f" writes it, without the locale, into
// text (room for 400 characters); returns its end. Most values were read with one decimal: ten times
// such a value lies within a hair of a whole number k, and the value's exact decimal (as far from
// a half as that) rounds to k tenths, written without the general conversion.
char* WriteQcFigure(char* text, double v) {
  const double tenths = v * 10;
  if (std::abs(tenths) < 1e15) {
    const double whole = std::nearbyint(tenths);
    if (std::abs(tenths - whole) < 1e-6) {
      char* at = text;
      if (std::signbit(v)) *at++ = '-';
      const auto k = static_cast<uint64_t>(std::abs(whole));
      at = std::to_chars(at, text + 400, k / 10).ptr;
      *at++ = '.';
      *at++ = static_cast<char>('0' + k % 10);
      return at;
    }
  }
  return std::to_chars(text, text + 400, v, std::chars_format::fixed, 1).ptr;
}

// How many points of the series are outside the control limits (or, with warning, the warning limits).
int CountOutside(const QcSeries& s, bool warning) {
  int n = 0;
  for (const QcPoint& p : s.points) n += (warning ? p.flags.outsideWarning : p.flags.outsideControl) ? 1 : 0;
  return n;
}

// The limits of each series and the flags of its values.
void JudgeSeries(MatrixQc& qc) {
  for (QcSeries& s : qc.series) {
    std::vector<double> values;
    values.reserve(s.points.size());
    for (const QcPoint& p : s.points) values.push_back(p.value);
    s.limits = qc.kind == QcKind::Rpd ? ComputeUpperControlLimits(values) : ComputeControlLimits(values);
    const std::vector<PointFlagBits> flags = FlagRecoveryBits(values, s.limits);
    for (size_t i = 0; i < flags.size(); ++i) s.points[i].flags = flags[i];
  }
}

void Dated(std::string& first, std::string& last, const std::optional<CalendarDate>& date) {
  if (!date) return;
  if (first.empty()) first = CalendarDateText(*date);
  last = CalendarDateText(*date);
}

// The first and last dates read of a run of rows, written out once at its end.
struct DateSpan {
  std::optional<CalendarDate> first, last;
  void Add(const std::optional<CalendarDate>& date) {
    if (!date) return;
    if (!first) first = date;
    last = date;
  }
  void WriteTo(std::string& firstText, std::string& lastText) const {
    if (first) firstText = CalendarDateText(*first);
    if (last) lastText = CalendarDateText(*last);
  }
};

std::string SeriesWord(QcKind kind) { return kind == QcKind::Surrogate ? "surrogate" : "compound"; }
std::string ValueWord(QcKind kind) { return kind == QcKind::Rpd ? "rpd" : "recovery"; }

std::string KindHeading(QcKind kind) {
  switch (kind) {
    case QcKind::Surrogate: return "";
    case QcKind::SpikeRecovery: return "MS/MSD spike recovery";
    case QcKind::Rpd: return "MS/MSD RPD";
  }
  return "";
}

std::string Digits(int n) { return std::to_string(n); }

}  // namespace

uint32_t MatrixQc::AddPointText(std::string_view sample, std::string_view date) {
  if (dates.empty() || dates.back() != date) dates.push_back(date);
  pointTexts.push_back({sample.data(), static_cast<uint32_t>(sample.size()), static_cast<uint32_t>(dates.size() - 1)});
  return static_cast<uint32_t>(pointTexts.size() - 1);
}

std::string_view QcRunText(QcRun run) {
  switch (run) {
    case QcRun::Ms: return "MS";
    case QcRun::Msd: return "MSD";
    case QcRun::None: break;
  }
  return "";
}

std::string QcFigure(double v) {
  char text[400];
  return std::string(text, WriteQcFigure(text, v));
}

std::string QcValueWords(QcKind kind) { return kind == QcKind::Rpd ? "% RPD" : "% recovery"; }

std::vector<std::string> MatricesOf(const SurrogateHistory& history) {
  bool has[3] = {false, false, false};
  const char* const words[] = {"water", "soil", "air"};
  for (size_t k = 0; k < history.size(); ++k) {
    const std::string_view matrix = history[k].matrix;
    for (int m = 0; m < 3; ++m) has[m] = has[m] || matrix == words[m];
  }
  std::vector<std::string> found;
  for (int m = 0; m < 3; ++m)
    if (has[m]) found.emplace_back(words[m]);
  return found;
}

std::vector<std::string> MatricesOf(const std::vector<SpikeHistoryRow>& rows) {
  std::vector<std::string> found;
  for (const char* matrix : {"water", "soil", "air"})
    if (std::any_of(rows.begin(), rows.end(), [&](const SpikeHistoryRow& r) { return r.matrix == matrix; }))
      found.emplace_back(matrix);
  return found;
}

MatrixQc AnalyseMatrix(const SurrogateHistory& history, const MethodSurrogates& method, const std::string& code,
                       const std::string& matrix) {
  MatrixQc qc;
  qc.kind = QcKind::Surrogate;
  qc.code = code;
  qc.title = method.title;
  qc.matrix = matrix;
  qc.series.resize(method.names.size());
  size_t rows = 0;
  for (size_t r = 0; r < history.size(); ++r) rows += history[r].matrix == matrix ? 1 : 0;
  for (size_t k = 0; k < method.names.size(); ++k) {
    qc.series[k].name = method.names[k];
    qc.series[k].points.reserve(rows);
  }
  qc.pointTexts.reserve(rows);
  DateSpan span;
  std::vector<DateSpan> spans(qc.series.size());
  // Rows come in the order analysed, so most share the date of the row before them.
  std::optional<CalendarDate> shownDate;
  std::string_view date;
  for (size_t r = 0; r < history.size(); ++r) {
    const HistoryRowView row = history[r];
    if (row.matrix != matrix) continue;
    ++qc.samples;
    span.Add(row.date);
    if (!row.date) {
      date = row.dateAnalysed;
      shownDate.reset();
    } else if (row.date != shownDate) {
      date = qc.texts->emplace_back(CalendarDateText(*row.date));
      shownDate = row.date;
    }
    const uint32_t text = qc.AddPointText(row.sampleNumber, date);
    for (size_t k = 0; k < qc.series.size() && k < row.recoveries.size(); ++k) {
      const std::optional<double> recovery = row.Recovery(k);
      if (!recovery) continue;
      QcSeries& s = qc.series[k];
      s.points.push_back({*recovery, text, QcRun::None, {}});
      spans[k].Add(row.date);
    }
  }
  span.WriteTo(qc.firstDate, qc.lastDate);
  for (size_t k = 0; k < qc.series.size(); ++k) spans[k].WriteTo(qc.series[k].firstDate, qc.series[k].lastDate);
  JudgeSeries(qc);
  return qc;
}

MatrixQc AnalyseSpikes(const std::vector<SpikeHistoryRow>& rows, QcKind kind, const std::string& code,
                       const std::string& title, const std::string& matrix) {
  MatrixQc qc;
  qc.kind = kind;
  qc.code = code;
  qc.title = title;
  qc.matrix = matrix;
  std::map<std::string, size_t> seriesOf;  // by the compound's name upper-cased
  for (const SpikeHistoryRow& row : rows) {
    if (row.matrix != matrix) continue;
    ++qc.samples;
    Dated(qc.firstDate, qc.lastDate, row.date);
    const std::string_view date =
        row.date ? std::string_view(qc.texts->emplace_back(CalendarDateText(*row.date))) : row.dateAnalysed;
    const uint32_t text = qc.AddPointText(row.sampleNumber, date);
    for (const SpikeRecord& spike : row.spikes) {
      if (!SpikeJudged(spike)) continue;
      const std::string key = Upper(Trim(spike.name));
      auto [at, added] = seriesOf.emplace(key, qc.series.size());
      if (added) qc.series.push_back({Trim(spike.name), {}, {}, "", ""});
      QcSeries& s = qc.series[at->second];
      if (kind == QcKind::Rpd) {
        // The RPD of a Form III whose recoveries average 0 was not computed.
        if (spike.comment.empty()) s.points.push_back({std::abs(spike.rpd), text, QcRun::None, {}});
      } else {
        s.points.push_back({spike.msRecovery, text, QcRun::Ms, {}});
        s.points.push_back({spike.msdRecovery, text, QcRun::Msd, {}});
      }
      Dated(s.firstDate, s.lastDate, row.date);
    }
  }
  JudgeSeries(qc);
  return qc;
}

std::string LimitsCsv(const MatrixQc& qc) {
  std::string csv = CsvRecord({SeriesWord(qc.kind), "n", "mean", "sd", "lower warning", "upper warning",
                               "lower control", "upper control", "provisional"});
  for (const QcSeries& s : qc.series) {
    const ControlLimits& l = s.limits;
    auto limit = [&](double v) { return l.HasLimits() ? QcFigure(v) : std::string(); };
    auto lower = [&](double v) { return l.upperOnly ? std::string() : limit(v); };
    csv += CsvRecord({Cp437ToUtf8(s.name), std::to_string(l.n), l.n > 0 ? QcFigure(l.mean) : "", l.sd ? QcFigure(*l.sd) : "",
                      lower(l.lowerWarning), limit(l.upperWarning), lower(l.lowerControl), limit(l.upperControl),
                      YesNo(l.provisional)});
  }
  return csv;
}

namespace {

// A field of the lab's code page 437 text as UTF-8, as every CSV file of the program writes it: plain
// printable ASCII that no spreadsheet takes for a formula goes as it is, anything else through the
// conversion and the quoting.
void AppendTextField(std::string& out, std::string_view text) {
  bool plain = text.empty() || (text[0] != '=' && text[0] != '+' && text[0] != '-' && text[0] != '@');
  for (size_t i = 0; plain && i < text.size(); ++i) {
    const char c = text[i];
    plain = c >= 0x20 && c < 0x7F && c != ',' && c != '"';
  }
  if (plain) {
    out += text;
  } else {
    AppendCsvField(out, Cp437ToUtf8(text));
  }
}

// A figure as QcFigure writes it; a number is never quoted.
void AppendFigure(std::string& out, double v) {
  char text[400];
  out.append(text, WriteQcFigure(text, v));
}

// The points' records go out in pieces of about this size.
constexpr size_t kCsvPiece = 1 << 20;

}  // namespace

void WritePointsCsv(const MatrixQc& qc, const std::function<void(std::string_view)>& out) {
  std::vector<std::string> header = {"sample", "date analysed", SeriesWord(qc.kind), ValueWord(qc.kind),
                                     "outside warning", "outside control", "trend", "rules"};
  const bool runs = qc.kind == QcKind::SpikeRecovery;
  if (runs) header.insert(header.begin() + 1, "run");
  std::string csv = CsvRecord(header);
  csv.reserve(kCsvPiece + 4096);
  for (const QcSeries& s : qc.series) {
    // The lab's code page 437 text is written as UTF-8, as in every other CSV file of the program.
    const std::string name = CsvField(Cp437ToUtf8(s.name));
    for (const QcPoint& p : s.points) {
      AppendTextField(csv, qc.SampleOf(p));
      csv += ',';
      if (runs) {
        AppendCsvField(csv, QcRunText(p.run));
        csv += ',';
      }
      AppendTextField(csv, qc.DateOf(p));
      csv += ',';
      csv += name;
      csv += ',';
      AppendFigure(csv, p.value);
      csv += ',';
      csv += YesNo(p.flags.outsideWarning);
      csv += ',';
      csv += YesNo(p.flags.outsideControl);
      csv += ',';
      csv += TrendText(p.flags.trend);
      csv += ',';
      bool firstRule = true;
      for (const ControlRule rule : kControlRules) {
        if (!p.flags.Broke(rule)) continue;
        if (!firstRule) csv += ' ';
        csv += ControlRuleName(rule);
        firstRule = false;
      }
      csv += "\r\n";
      if (csv.size() >= kCsvPiece) {
        out(csv);
        csv.clear();
      }
    }
  }
  if (!csv.empty()) out(csv);
}

std::string PointsCsv(const MatrixQc& qc) {
  std::string csv;
  WritePointsCsv(qc, [&](std::string_view piece) { csv += piece; });
  return csv;
}

std::string SummaryTable(const MatrixQc& qc) {
  const std::string kind = KindHeading(qc.kind);
  std::string out = qc.code + " " + qc.matrix + (kind.empty() ? "" : "  " + kind) +
                    (qc.title.empty() ? "" : "  " + qc.title) + "\n";
  out += std::to_string(qc.samples) + (qc.samples == 1 ? " sample" : " samples");
  if (!qc.firstDate.empty()) out += ", analysed " + qc.firstDate + " to " + qc.lastDate;
  out += "\n";
  // The N column is as wide as its largest count; the names give up what it takes beyond three digits.
  size_t nWidth = 3;
  for (const QcSeries& s : qc.series) nWidth = std::max(nWidth, Digits(s.limits.n).size() + 1);
  const size_t nameWidth = 24 - std::min<size_t>(nWidth - 3, 12);
  std::string heading = Pad(qc.kind == QcKind::Surrogate ? "SURROGATE" : "COMPOUND", nameWidth + 1) +
                        RightAlign("N", nWidth);
  for (const char* name : {"MEAN", "SD", "LWL", "UWL", "LCL", "UCL"}) heading += RightAlign(name, 7);
  out += heading + RightAlign(">WL", 5) + RightAlign(">CL", 5) + "\n";
  bool anyProvisional = false;
  for (const QcSeries& s : qc.series) {
    const ControlLimits& l = s.limits;
    auto cell = [](const std::string& text, size_t width) { return RightAlign(text, width); };
    auto limit = [&](double v) { return cell(l.HasLimits() ? QcFigure(v) : "-", 7); };
    auto lower = [&](double v) { return l.upperOnly ? cell("-", 7) : limit(v); };
    std::string line = Pad(Left(s.name, nameWidth), nameWidth) + (l.provisional ? "*" : " ") +
                       cell(Digits(l.n), nWidth);
    line += cell(l.n > 0 ? QcFigure(l.mean) : "-", 7) + cell(l.sd ? QcFigure(*l.sd) : "-", 7);
    line += lower(l.lowerWarning) + limit(l.upperWarning) + lower(l.lowerControl) + limit(l.upperControl);
    line += cell(Digits(CountOutside(s, true)), 5);
    line += cell(Digits(CountOutside(s, false)), 5);
    out += TrimRight(line) + "\n";
    anyProvisional = anyProvisional || l.provisional;
  }
  if (anyProvisional)
    out += "* provisional: fewer than " + std::to_string(kRecoveriesForFinalLimits) +
           (qc.kind == QcKind::Surrogate ? " recoveries\n" : " values\n");
  return out;
}

std::vector<FrozenLimits> FreezeAll(const MatrixQc& qc) {
  std::vector<FrozenLimits> frozen;
  for (const QcSeries& s : qc.series)
    if (std::optional<FrozenLimits> f = FreezeOf(s.limits, qc.code, qc.matrix, qc.kind, s.name, s.firstDate,
                                                 s.lastDate))
      frozen.push_back(std::move(*f));
  return frozen;
}

std::string FrozenLimitsTable(const std::vector<FrozenLimits>& frozen) {
  std::string out;
  const FrozenLimits* last = nullptr;
  for (const FrozenLimits& f : frozen) {
    if (!last || last->frozenAt != f.frozenAt || last->frozenBy != f.frozenBy || last->effective != f.effective ||
        last->matrix != f.matrix) {
      if (last) out += "\n";
      out += f.listCode + " " + f.matrix + "  effective " + CalendarDateText(f.effective) + "  frozen " + f.frozenAt +
             " by " + f.frozenBy + "\n";
      out += Pad("KIND", 15) + Pad("COMPOUND", 22) + RightAlign("N", 6) + "  " + Pad("FROM", 10) + " " +
             Pad("TO", 10) + RightAlign("LCL", 7) + RightAlign("UCL", 7) + "\n";
      last = &f;
    }
    const bool rpd = f.kind == QcKind::Rpd;
    std::string line = Pad(QcKindName(f.kind), 15) + Pad(Left(f.compound, 21), 22) + RightAlign(Digits(f.n), 6) +
                       "  " + Pad(f.firstDate, 10) + " " + Pad(f.lastDate, 10) +
                       RightAlign(rpd ? "-" : QcFigure(f.lowerControl), 7) + RightAlign(QcFigure(f.upperControl), 7);
    out += TrimRight(line) + "\n";
  }
  return out;
}

}  // namespace chemrep
