// Surrogate quality control of one method in one matrix: the control limits of each surrogate from the
// recovery history, every recovery against them, and the tables written of it (limits and points as
// CSV, the summary on the terminal).
#pragma once
#include <string>
#include <vector>

#include "lab/control_limits.h"
#include "reports/surrogate_history.h"

namespace chemrep {

struct QcPoint {
  std::string sample;  // the lab sample number
  std::string date;    // the date analysed as MM-DD-YYYY, or as held when it cannot be read
  double recovery = 0;
  PointFlags flags;
};

struct SurrogateQc {
  std::string name;
  ControlLimits limits;
  std::vector<QcPoint> points;  // in the order analysed
};

struct MatrixQc {
  std::string code;    // the list code, "VO"
  std::string title;   // the analysis, "GC/MS VOLATILE ORGANICS ANALYSIS"
  std::string matrix;  // "water", "soil" or "air"
  int samples = 0;     // rows of the matrix
  std::string firstDate, lastDate;  // MM-DD-YYYY of the first and last sample analysed ("" when unread)
  std::vector<SurrogateQc> surrogates;
};

// The rows of the matrix, each surrogate with the recoveries it has (one left out of a row is not
// counted for that surrogate only).
MatrixQc AnalyseMatrix(const SurrogateHistory& history, const MethodSurrogates& method, const std::string& code,
                       const std::string& matrix);

// The matrices the history has rows of, in the order water, soil, air.
std::vector<std::string> MatricesOf(const SurrogateHistory& history);

// A figure as the tables give it: one decimal.
std::string QcFigure(double v);

// surrogate, n, mean, sd, lower/upper warning, lower/upper control, provisional: a header and a record per
// surrogate. A surrogate without limits (fewer than two recoveries) has its sd and limits empty.
std::string LimitsCsv(const MatrixQc& qc);
// sample, date analysed, surrogate, recovery, outside warning, outside control, trend: a header and a
// record per recovery, surrogate by surrogate in the order analysed.
std::string PointsCsv(const MatrixQc& qc);
// The limits table for the terminal, at most 80 columns and one screen for up to 20 surrogates.
std::string SummaryTable(const MatrixQc& qc);

}  // namespace chemrep
