// The points a control chart draws: all of a series that fits the page, and of a dense one those that
// show at the page's resolution, never leaving out a point outside the warning limits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "paper/control_chart.h"
#include "support/command_output.h"

namespace chemrep {
namespace {

std::vector<ChartPoint> Wave(size_t n) {
  std::vector<ChartPoint> points(n);
  for (size_t i = 0; i < n; ++i) points[i].value = 100 + static_cast<double>((i * 7919) % 23) - 11;
  return points;
}

TEST(ControlChart, ASeriesThatFitsThePageIsDrawnWhole) {
  for (const size_t n : {size_t{0}, size_t{1}, size_t{60}, kChartColumns}) {
    SCOPED_TRACE(n);
    const std::vector<size_t> drawn = PointsDrawn(Wave(n));
    ASSERT_EQ(drawn.size(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(drawn[i], i);
  }
}

TEST(ControlChart, ADenseSeriesKeepsWhatShowsAndEveryPointBeyondTheWarningLimits) {
  std::vector<ChartPoint> points = Wave(100000);
  const std::set<size_t> flagged = {3, 4, 5, 50001, 99999};
  for (const size_t i : flagged) {
    points[i].outsideWarning = true;
    points[i].value = 100;  // neither the lowest nor the highest of its column
  }
  points[77777].outsideControl = true;  // a labelled point
  points[12345].value = 500;  // a spike of one point must still be drawn
  points[23456].value = -50;
  const std::vector<size_t> drawn = PointsDrawn(points);
  EXPECT_LE(drawn.size(), 4 * kChartColumns + flagged.size() + 1);
  EXPECT_GE(drawn.size(), 2 * kChartColumns) << "the first and last point of every column";
  EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
  EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end()) << "no point twice";
  const std::set<size_t> kept(drawn.begin(), drawn.end());
  for (const size_t i : {size_t{3}, size_t{4}, size_t{5}, size_t{50001}, size_t{99999}, size_t{77777}, size_t{12345},
                         size_t{23456}, size_t{0}})
    EXPECT_EQ(kept.count(i), 1u) << i;
  // Each column's lowest and highest value is kept, so the drawn line spans what the whole series spans.
  for (size_t column = 0; column < kChartColumns; column += 97) {
    const size_t from = (column * points.size() + kChartColumns - 1) / kChartColumns;
    const size_t to = ((column + 1) * points.size() + kChartColumns - 1) / kChartColumns;
    double low = 1e9, high = -1e9, keptLow = 1e9, keptHigh = -1e9;
    for (size_t i = from; i < to; ++i) {
      low = std::min(low, points[i].value);
      high = std::max(high, points[i].value);
      if (kept.count(i)) {
        keptLow = std::min(keptLow, points[i].value);
        keptHigh = std::max(keptHigh, points[i].value);
      }
    }
    EXPECT_EQ(keptLow, low) << "column " << column;
    EXPECT_EQ(keptHigh, high) << "column " << column;
  }
}

TEST(ControlChart, ADenseChartIsTheSizeOfWhatAPageShows) {
  ControlChartPage page;
  page.title = "VO  -  water";
  page.axisLabel = "% recovery";
  page.points = Wave(100000);
  page.mean = 100;
  page.limits = ChartLimits{90, 110, 85, 115};
  const std::string pdf = ControlChartPdf({page}, {"QC VO water", "test"});
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
  page.points = Wave(kChartColumns * 4);
  EXPECT_LT(pdf.size(), 2 * ControlChartPdf({page}, {"QC VO water", "test"}).size())
      << "a page of 100,000 points is no larger than one of the points it can show";
}

TEST(ControlChart, ADenseChartDrawsNoMarkerAgainWhereThePageShowsItAlready) {
  // A long run of one recovery on one side of the mean: ringed points one over the other.
  auto plateau = [](size_t n) {
    ControlChartPage page;
    page.title = "VO  -  water";
    page.axisLabel = "% recovery";
    page.points.resize(n);
    for (size_t i = 0; i < n; ++i) {
      page.points[i].value = i < n / 2 ? 98 : 101;
      page.points[i].trend = true;
    }
    page.mean = 99.5;
    page.limits = ChartLimits{96.5, 102.5, 95, 104};
    return ControlChartPdf({page}, {"QC VO water", "test"});
  };
  const std::string dense = plateau(100000), whole = plateau(kChartColumns);
  EXPECT_LT(dense.size(), whole.size()) << "the dense page draws fewer markers than one of a marker a column";
}

// How often a page names a run on one side of the mean (the legend's "trend (7 on one side)" left out).
size_t TrendNames(const ControlChartPage& page) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("chemrep-chart-" + std::to_string(::getpid()) + ".pdf");
  std::ofstream(file, std::ios::binary) << ControlChartPdf({page}, {"QC VO water", "test"});
  const std::string text = testing::CommandOutput("pdftotext -raw " + file.string() + " -");
  std::filesystem::remove(file);
  size_t names = 0;
  for (size_t at = text.find("trend"); at != std::string::npos; at = text.find("trend", at + 1))
    if (text.compare(at, 9, "trend (7 ") != 0) ++names;
  return names;
}

TEST(ControlChart, EachRunIsNamedUnlessItsNameWouldCoverAnother) {
  ControlChartPage page;
  page.title = "VO  -  water";
  page.axisLabel = "% recovery";
  page.mean = 100;
  page.limits = ChartLimits{90, 110, 85, 115};
  const auto runs = [&](size_t n, size_t every) {
    page.points.assign(n, ChartPoint{});
    for (size_t i = 0; i < n; ++i) {
      page.points[i].value = 98 + static_cast<double>(i % 3);
      page.points[i].trend = i % every < 7;
    }
  };
  runs(60, 25);  // three runs far apart: each named
  EXPECT_EQ(TrendNames(page), 3u);
  runs(100000, 10);  // 10,000 runs side by side: as many names as fit across the plot
  const size_t names = TrendNames(page);
  EXPECT_GE(names, 10u);
  EXPECT_LE(names, 30u);
}

}  // namespace
}  // namespace chemrep
