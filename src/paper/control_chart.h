// Control charts as a PDF document: one landscape US Letter page per chart, the recoveries in the order
// analysed as points joined by a line, the mean, the warning limits dashed and the control limits solid.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "paper/pdf_document.h"

namespace chemrep {

// A point of a chart; a long series has tens of thousands on a page, so its label is kept aside.
struct ChartPoint {
  double value = 0;
  uint32_t label = 0;           // printed beside the point when it is outside the control limits: the page's
                                // labels[label - 1], none when 0
  bool outsideWarning = false;  // drawn in amber (outside the warning limits, inside the control limits)
  bool outsideControl = false;  // drawn in red and labelled
  bool trend = false;           // one of a run on one side of the mean: ringed
};

struct ChartLimits {
  double lowerWarning = 0, upperWarning = 0, lowerControl = 0, upperControl = 0;
};

struct ControlChartPage {
  std::string title;     // first line at the top of the page
  std::string subtitle;  // second line
  std::string axisLabel;  // the value axis, "% recovery"
  std::string firstLabel, lastLabel;  // under the first and last point (their dates)
  std::vector<ChartPoint> points;
  std::vector<std::string> labels;  // of the points that have one
  std::optional<double> mean;
  std::optional<ChartLimits> limits;
  bool upperOnly = false;  // the upper limits alone are drawn (an RPD's)
  std::string note;  // a line under the chart ("provisional limits ...")
};

constexpr double kChartPageWidthPt = 792.0;
constexpr double kChartPageHeightPt = 612.0;

// The points of a series a page draws: every one while the series fits the plot's width at the resolution
// a page is printed at (kChartColumns); a denser one keeps, of the points that fall in each column, the
// first, the last, the lowest and the highest (so that the line drawn through them looks the same), and
// always every point outside the warning limits (among them every labelled one). In the order given.
constexpr size_t kChartColumns = 2400;  // the plot's width at 300 dots an inch
std::vector<size_t> PointsDrawn(const std::vector<ChartPoint>& points);

// The document of the charts, one page each (a chart without points shows its titles and says so). Throws
// a Failure when the document cannot be made.
std::string ControlChartPdf(const std::vector<ControlChartPage>& pages, const PdfInfo& info);
// The same of `count` pages made one at a time by `page` (from 0), each let go once it is drawn.
std::string ControlChartPdf(size_t count, const std::function<ControlChartPage(size_t)>& page, const PdfInfo& info);

}  // namespace chemrep
