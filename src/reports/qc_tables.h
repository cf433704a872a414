// Quality control of one method in one matrix: the control limits of each surrogate from its recovery
// history, of each spiked compound from its MS and MSD recoveries and from their RPDs, every value
// against them, and the tables written of it (limits and points as CSV, the summary on the terminal).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lab/control_limits.h"
#include "lab/frozen_limits.h"
#include "lab/spike_history.h"
#include "reports/surrogate_history.h"

namespace chemrep {

// A point's flags (PointFlags) in a few bytes: a long history has hundreds of thousands of points.
using QcFlags = PointFlagBits;

// The texts of a sample's points, into the history it was analysed from (which outlives the analysis) or
// into the texts its MatrixQc keeps: one for all the points of a row.
struct QcPointText {
  const char* sample = nullptr;  // the lab sample number, of sampleSize characters
  uint32_t sampleSize = 0;
  uint32_t date = 0;  // in MatrixQc::dates: as MM-DD-YYYY, or as held when it cannot be read
};

enum class QcRun : unsigned char { None, Ms, Msd };  // a spike recovery's run, "MS" or "MSD"

struct QcPoint {
  double value = 0;    // a recovery, or an RPD
  uint32_t text = 0;   // its sample's texts, in MatrixQc::pointTexts
  QcRun run = QcRun::None;
  QcFlags flags;
};
static_assert(sizeof(QcPoint) <= 16, "a long history has hundreds of thousands of points");

// The values of one surrogate or spiked compound and their limits.
struct QcSeries {
  std::string name;
  ControlLimits limits;
  std::vector<QcPoint> points;  // in the order analysed
  std::string firstDate, lastDate;  // MM-DD-YYYY of its first and last value ("" when unread)
};

struct MatrixQc {
  QcKind kind = QcKind::Surrogate;
  std::string code;    // the list code, "VO"
  std::string title;   // the analysis, "GC/MS VOLATILE ORGANICS ANALYSIS"
  std::string matrix;  // "water", "soil" or "air"
  int samples = 0;     // rows of the matrix
  std::string firstDate, lastDate;  // MM-DD-YYYY of the first and last sample analysed ("" when unread)
  std::vector<QcSeries> series;
  std::vector<QcPointText> pointTexts;  // one per sample of the points, in the order analysed
  std::vector<std::string_view> dates;  // the dates analysed of pointTexts, one for the samples of a day
  std::string_view SampleOf(const QcPoint& p) const {
    const QcPointText& t = pointTexts[p.text];
    return {t.sample, t.sampleSize};
  }
  std::string_view DateOf(const QcPoint& p) const { return dates[pointTexts[p.text].date]; }
  // The texts of the next sample (views that outlive the analysis); returns the number its points have.
  uint32_t AddPointText(std::string_view sample, std::string_view date);
  // The dates written out that the points show, shared by the copies of the analysis.
  std::shared_ptr<std::deque<std::string>> texts = std::make_shared<std::deque<std::string>>();
};

// The rows of the matrix, each surrogate with the recoveries it has (one left out of a row is not
// counted for that surrogate only). The history must outlive the analysis, as must the rows of
// AnalyseSpikes.
MatrixQc AnalyseMatrix(const SurrogateHistory& history, const MethodSurrogates& method, const std::string& code,
                       const std::string& matrix);

// The MS/MSD rows of the matrix as one kind: SpikeRecovery gives each spiked compound's MS and MSD
// recoveries (two points a sample, the MS first), Rpd the size of each one's RPD with upper limits
// only. A compound not found or identical in all three runs is left out of that sample; the compounds
// are in the order their first sample lists them.
MatrixQc AnalyseSpikes(const std::vector<SpikeHistoryRow>& rows, QcKind kind, const std::string& code,
                       const std::string& title, const std::string& matrix);

// The matrices the history has rows of, in the order water, soil, air.
std::vector<std::string> MatricesOf(const SurrogateHistory& history);
std::vector<std::string> MatricesOf(const std::vector<SpikeHistoryRow>& rows);

// "MS", "MSD", or "" for no run.
std::string_view QcRunText(QcRun run);

// A figure as the tables give it: one decimal.
std::string QcFigure(double v);

// What a kind's values are called in the tables: "% recovery", "% RPD".
std::string QcValueWords(QcKind kind);

// surrogate (or compound), n, mean, sd, lower/upper warning, lower/upper control, provisional: a header
// and a record per series. A series without limits (fewer than two values) has its sd and limits
// empty; an RPD's lower limits are empty.
std::string LimitsCsv(const MatrixQc& qc);
// sample, (run,) date analysed, surrogate (or compound), recovery (or rpd), outside warning, outside
// control, trend, rules: a header and a record per value, series by series in the order analysed.
std::string PointsCsv(const MatrixQc& qc);
// The same text handed to `out` in pieces of about a megabyte, so that the points of a long history
// need not be held whole.
void WritePointsCsv(const MatrixQc& qc, const std::function<void(std::string_view)>& out);
// The limits table for the terminal, at most 80 columns and one screen for up to 20 series.
std::string SummaryTable(const MatrixQc& qc);

// The frozen limits of every series that has limits, as frozen now.
std::vector<FrozenLimits> FreezeAll(const MatrixQc& qc);

// The history of frozen limits as a table: per freeze (by time frozen) its effective date, who froze
// it and when, and per series its kind, compound, n, date range and limits.
std::string FrozenLimitsTable(const std::vector<FrozenLimits>& frozen);

}  // namespace chemrep
