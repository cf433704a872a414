// Builds the control limits of each surrogate of a method in one matrix and writes them as tables.
#include "reports/surrogate_qc.h"

#include <cstdio>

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

// The flag is passed as a pointer to member, so one loop counts either the warning or the control
// flags.
int Count(const SurrogateQc& s, bool PointFlags::*flag) {
  int n = 0;
  for (const QcPoint& p : s.points) n += (p.flags.*flag) ? 1 : 0;
  return n;
}

}  // namespace

std::string QcFigure(double v) {
  char text[32];
  // snprintf cuts a figure that is too long for the buffer instead of writing past its end.
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

std::vector<std::string> MatricesOf(const SurrogateHistory& history) {
  std::vector<std::string> found;
  // The outer loop over the matrix words fixes the order of the result, and the break adds each
  // word at most once. Rows with another matrix word, or none, are not reported.
  for (const char* matrix : {"water", "soil", "air"})
    for (const HistoryRow& row : history.rows)
      if (row.matrix == matrix) {
        found.emplace_back(matrix);
        break;
      }
  return found;
}

MatrixQc AnalyseMatrix(const SurrogateHistory& history, const MethodSurrogates& method, const std::string& code,
                       const std::string& matrix) {
  MatrixQc qc;
  qc.code = code;
  qc.title = method.title;
  qc.matrix = matrix;
  // Sized by the method's names, not by the history: a surrogate without a single recovery still
  // gets its row in the tables, and recoveries beyond the named surrogates are dropped below.
  qc.surrogates.resize(method.names.size());
  for (size_t k = 0; k < method.names.size(); ++k) qc.surrogates[k].name = method.names[k];
  for (const HistoryRow& row : history.rows) {
    if (row.matrix != matrix) continue;
    ++qc.samples;
    if (row.date) {
      // The first date is set once and the last is overwritten by each dated row, so the two are
      // the earliest and latest only if history.rows is in date order. No sorting is done here.
      if (qc.firstDate.empty()) qc.firstDate = CalendarDateText(*row.date);
      qc.lastDate = CalendarDateText(*row.date);
    }
    const std::string date = row.date ? CalendarDateText(*row.date) : row.dateAnalysed;
    // A recovery missing from a row adds no point, so surrogates can end up with different numbers
    // of points, and point i of one need not be the same sample as point i of another.
    for (size_t k = 0; k < qc.surrogates.size() && k < row.recoveries.size(); ++k)
      if (row.recoveries[k]) qc.surrogates[k].points.push_back({row.sampleNumber, date, *row.recoveries[k], {}});
  }
  for (SurrogateQc& s : qc.surrogates) {
    std::vector<double> values;
    // The values are taken in the order of the points, which is what lets flags[i] be stored in
    // points[i] below.
    for (const QcPoint& p : s.points) values.push_back(p.recovery);
    // The limits need all of the surrogate's recoveries, so they are computed before any point is
    // flagged against them.
    s.limits = ComputeControlLimits(values);
    const std::vector<PointFlags> flags = FlagRecoveries(values, s.limits);
    for (size_t i = 0; i < flags.size(); ++i) s.points[i].flags = flags[i];
  }
  return qc;
}

std::string LimitsCsv(const MatrixQc& qc) {
  std::string csv = CsvRecord({"surrogate", "n", "mean", "sd", "lower warning", "upper warning", "lower control",
                               "upper control", "provisional"});
  for (const SurrogateQc& s : qc.surrogates) {
    const ControlLimits& l = s.limits;
    auto limit = [&](double v) { return l.HasLimits() ? QcFigure(v) : std::string(); };
    // Mean, sd and limits are tested separately: a surrogate with a single recovery has a mean,
    // but its sd and limits stay empty.
    csv += CsvRecord({Cp437ToUtf8(s.name), std::to_string(l.n), l.n > 0 ? QcFigure(l.mean) : "", l.sd ? QcFigure(*l.sd) : "",
                      limit(l.lowerWarning), limit(l.upperWarning), limit(l.lowerControl), limit(l.upperControl),
                      YesNo(l.provisional)});
  }
  return csv;
}

std::string PointsCsv(const MatrixQc& qc) {
  std::string csv = CsvRecord(
      {"sample", "date analysed", "surrogate", "recovery", "outside warning", "outside control", "trend", "rules"});
  for (const SurrogateQc& s : qc.surrogates)
    for (const QcPoint& p : s.points) {
      std::string rules;
      // The names of all rules a point breaks share one CSV field, separated by blanks.
      for (const ControlRule r : p.flags.rules) rules += (rules.empty() ? "" : " ") + std::string(ControlRuleName(r));
      // The lab's code page 437 text is written as UTF-8, as in every other CSV file of the program.
      csv += CsvRecord({Cp437ToUtf8(p.sample), Cp437ToUtf8(p.date), Cp437ToUtf8(s.name), QcFigure(p.recovery), YesNo(p.flags.outsideWarning),
                        YesNo(p.flags.outsideControl), TrendText(p.flags.trend), rules});
    }
  return csv;
}

std::string SummaryTable(const MatrixQc& qc) {
  std::string out = qc.code + " " + qc.matrix + (qc.title.empty() ? "" : "  " + qc.title) + "\n";
  out += std::to_string(qc.samples) + (qc.samples == 1 ? " sample" : " samples");
  if (!qc.firstDate.empty()) out += ", analysed " + qc.firstDate + " to " + qc.lastDate;
  out += "\n";
  // The columns add up to 80: 25 for the name, 3 for the count, six figures of 7 and two counts of
  // 5.
  std::string heading = Pad("SURROGATE", 25) + RightAlign("N", 3);
  for (const char* name : {"MEAN", "SD", "LWL", "UWL", "LCL", "UCL"}) heading += RightAlign(name, 7);
  out += heading + RightAlign(">WL", 5) + RightAlign(">CL", 5) + "\n";
  bool anyProvisional = false;
  for (const SurrogateQc& s : qc.surrogates) {
    const ControlLimits& l = s.limits;
    auto cell = [](const std::string& text, size_t width) { return RightAlign(text, width); };
    auto limit = [&](double v) { return cell(l.HasLimits() ? QcFigure(v) : "-", 7); };
    // The name is cut to 24 characters so that the 25th column of the heading's name field is free
    // for the provisional star.
    std::string line = Pad(Left(s.name, 24), 24) + (l.provisional ? "*" : " ") + cell(std::to_string(l.n), 3);
    line += cell(l.n > 0 ? QcFigure(l.mean) : "-", 7) + cell(l.sd ? QcFigure(*l.sd) : "-", 7);
    line += limit(l.lowerWarning) + limit(l.upperWarning) + limit(l.lowerControl) + limit(l.upperControl);
    line += cell(std::to_string(Count(s, &PointFlags::outsideWarning)), 5);
    line += cell(std::to_string(Count(s, &PointFlags::outsideControl)), 5);
    out += TrimRight(line) + "\n";
    // Remembers whether a row was starred, so that the footnote is printed only when there is a
    // star to explain.
    anyProvisional = anyProvisional || l.provisional;
  }
  if (anyProvisional)
    out += "* provisional: fewer than " + std::to_string(kRecoveriesForFinalLimits) + " recoveries\n";
  return out;
}

}  // namespace chemrep
