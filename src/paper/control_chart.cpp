// Draws surrogate control charts with cairo into a PDF document.
#include "paper/control_chart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <memory>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace chemrep {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans";
// The plot area on the page.
constexpr double kPlotLeft = 72, kPlotRight = 690, kPlotTop = 96, kPlotBottom = 500;
// The dots of a page printed at 300 dots an inch, per point (1/72 inch).
constexpr double kDotsPerPoint = 300.0 / 72.0;

struct Colour {
  double r, g, b;
};
constexpr Colour kInk{0, 0, 0}, kGrid{0.85, 0.85, 0.85}, kSeries{0.12, 0.30, 0.65}, kOutlier{0.85, 0.05, 0.05},
    kBeyondWarning{0.93, 0.55, 0.0},
    kMean{0.15, 0.50, 0.15}, kWarning{0.85, 0.50, 0.0}, kControl{0.55, 0.0, 0.45}, kTrend{0.95, 0.60, 0.0};

std::string Figure(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// A step of 1, 2 or 5 times a power of ten that divides the span into about six parts.
double TickStep(double span) {
  const double rough = span / 6;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= rough) return m * power;
  return 10 * power;
}

}  // namespace

std::vector<size_t> PointsDrawn(const std::vector<ChartPoint>& points) {
  std::vector<size_t> drawn;
  const size_t n = points.size();
  if (n <= kChartColumns) {
    drawn.resize(n);
    for (size_t i = 0; i < n; ++i) drawn[i] = i;
    return drawn;
  }
  // Point i lies in column i * columns / n, as the plot spaces the points evenly.
  drawn.reserve(4 * kChartColumns);
  size_t first = 0;
  while (first < n) {
    const size_t column = first * kChartColumns / n;
    size_t last = first, low = first, high = first;
    while (last + 1 < n && (last + 1) * kChartColumns / n == column) {
      ++last;
      if (points[last].value < points[low].value) low = last;
      if (points[last].value > points[high].value) high = last;
    }
    for (size_t i = first; i <= last; ++i)
      if (i == first || i == last || i == low || i == high || points[i].outsideWarning || points[i].outsideControl)
        drawn.push_back(i);
    first = last + 1;
  }
  return drawn;
}

namespace {

// Which marker each dot of the plot (at the resolution a page is printed at) shows last, for drawing a
// dense series: a disc, or a ring of the given stroke width, covers the dots whose centres it holds. A
// marker whose shape, less a rim of kMarkerRim, falls on dots that all show that marker already is one a
// page cannot tell from those drawn before it.
constexpr double kMarkerRim = 0.5;
// What a dot shows: the series' line and its markers inside the limits are one colour.
enum Kind : unsigned char { kNone, kRecoveryDot, kWarningDot, kControlDot, kTrendRing };
class DotMap {
 public:
  DotMap()
      : width_(static_cast<long>(std::ceil((kPlotRight - kPlotLeft + 2 * kMargin) * kDotsPerPoint))),
        height_(static_cast<long>(std::ceil((kPlotBottom - kPlotTop + 2 * kMargin) * kDotsPerPoint))),
        // Zeroed by the system as its pages are first touched: most of the plot stays blank.
        dots_(static_cast<unsigned char*>(std::calloc((static_cast<size_t>(width_ * height_) + 1) / 2, 1))),
        lines_(static_cast<size_t>(width_)) {
    if (!dots_) throw std::bad_alloc();
  }

  // Marks the dots the line of the given width from (x0, y0) to (x1, y1) surely covers as showing the
  // series' line, where the line runs up or down within a column of dots or two, as a dense series' does
  // (a dot under no marker shows the line when its column's stretch of line holds it). What else the
  // line covers is not marked: a marker over it is then drawn, as it would be without the map.
  void MarkLine(double x0, double y0, double x1, double y1, double width) {
    const double h = width / 2;
    if (std::abs(x1 - x0) >= h) return;
    const double ox = kPlotLeft - kMargin, oy = kPlotTop - kMargin;
    // Every dot within h of the line across, and not within h of its ends.
    const long first = std::max(0L, static_cast<long>(std::ceil((std::max(x0, x1) - h - ox) * kDotsPerPoint - 0.5)));
    const long last =
        std::min(width_ - 1, static_cast<long>(std::floor((std::min(x0, x1) + h - ox) * kDotsPerPoint - 0.5)));
    const double top = (std::min(y0, y1) + h - oy) * kDotsPerPoint - 0.5;
    const double bottom = (std::max(y0, y1) - h - oy) * kDotsPerPoint - 0.5;
    if (top > bottom) return;
    for (long column = first; column <= last; ++column) {
      LineStretch& stretch = lines_[static_cast<size_t>(column)];
      // Two stretches are one where no row lies between them.
      const bool apart =
          std::ceil(top) > std::floor(stretch.bottom) + 1 || std::ceil(stretch.top) > std::floor(bottom) + 1;
      if (stretch.top > stretch.bottom || apart) {
        // None yet, or apart from this one: the longer is kept.
        if (stretch.top > stretch.bottom || bottom - top > stretch.bottom - stretch.top) stretch = {top, bottom};
      } else {
        stretch = {std::min(stretch.top, top), std::max(stretch.bottom, bottom)};
      }
    }
  }

  // True when the shape at (x, y), less its rim, covers a dot that shows something other than `kind`
  // (the shape changes the page), or with `always`; the dots of the whole shape then show `kind`.
  bool Paint(double x, double y, double radius, double strokeWidth, unsigned char kind, bool always) {
    if (!always && !Shows(x, y, radius, strokeWidth, kMarkerRim, kind)) return false;
    Mark(x, y, radius, strokeWidth, 0, kind, true);
    return true;
  }

 private:
  bool Shows(double x, double y, double radius, double strokeWidth, double rim, unsigned char kind) {
    return Mark(x, y, radius, strokeWidth, rim, kind, false);
  }
  // Visits the dots of the shape less `rim` at its edges; true when one of them shows another kind.
  // With `set` they are made to show `kind`.
  bool Mark(double x, double y, double radius, double strokeWidth, double rim, unsigned char kind, bool set) {
    // The rim leaves at least the middle of a ring's stroke, or of a disc.
    rim = std::min(rim, strokeWidth > 0 ? strokeWidth / 2 - 0.1 : radius / 2);
    const double outer = radius + strokeWidth / 2 - rim;
    const double inner = strokeWidth > 0 ? radius - strokeWidth / 2 + rim : -1;
    const double outer2 = outer * outer, inner2 = inner > 0 ? inner * inner : -1;
    const double left = x - (kPlotLeft - kMargin), top = y - (kPlotTop - kMargin);
    const long fromY = std::max(0L, static_cast<long>(std::floor((top - outer) * kDotsPerPoint)));
    const long toY = std::min(height_ - 1, static_cast<long>(std::ceil((top + outer) * kDotsPerPoint)));
    if (fromY > toY) return true;  // off the map (never: the scale holds every value), so drawn
    bool changed = false;
    // The dots of a row whose centres lie between left + from and left + to.
    auto span = [&](long row, double from, double to) {
      const size_t line = static_cast<size_t>(row * width_);
      const long first = std::max(0L, static_cast<long>(std::ceil((left + from) * kDotsPerPoint - 0.5)));
      const long last = std::min(width_ - 1, static_cast<long>(std::floor((left + to) * kDotsPerPoint - 0.5)));
      for (long column = first; column <= last; ++column) {
        const size_t at = line + static_cast<size_t>(column);
        if (Showing(Marker(at), row, column) == kind) continue;
        if (!set) return true;
        changed = true;
        SetMarker(at, kind);
      }
      return false;
    };
    for (long row = fromY; row <= toY; ++row) {
      const double dy = (static_cast<double>(row) + 0.5) / kDotsPerPoint - top;
      const double dy2 = dy * dy;
      if (dy2 > outer2) continue;
      const double half = std::sqrt(outer2 - dy2);
      if (dy2 < inner2) {
        const double hole = std::sqrt(inner2 - dy2);
        if (span(row, -half, -hole) || span(row, hole, half)) return true;
      } else if (span(row, -half, half)) {
        return true;
      }
    }
    return changed;
  }

  // The marker the dot at index `at` (row by row) shows; two dots share a byte, the first in its low half.
  unsigned char Marker(size_t at) const {
    return static_cast<unsigned char>((dots_[at / 2] >> (at % 2 * 4)) & 0x0F);
  }
  void SetMarker(size_t at, unsigned char kind) {
    const int shift = static_cast<int>(at % 2 * 4);
    dots_[at / 2] = static_cast<unsigned char>((dots_[at / 2] & ~(0x0F << shift)) | (kind << shift));
  }

  // What a dot shows: the marker painted last over it, else the line where it runs there.
  unsigned char Showing(unsigned char marker, long row, long column) const {
    if (marker != kNone) return marker;
    const LineStretch& stretch = lines_[static_cast<size_t>(column)];
    const double at = static_cast<double>(row);
    return at >= stretch.top && at <= stretch.bottom ? kRecoveryDot : kNone;
  }

  static constexpr double kMargin = 8;  // beyond the plot, for the markers of its outermost points
  // The rows of dots (as fractions, from the top) a column's line covers; none while top > bottom.
  struct LineStretch {
    double top = 1, bottom = 0;
  };
  long width_, height_;
  // The marker each dot shows (kNone where none is painted), two a byte.
  struct Free {
    void operator()(unsigned char* p) const { std::free(p); }
  };
  std::unique_ptr<unsigned char[], Free> dots_;
  std::vector<LineStretch> lines_;
};

// The points a dense series' line goes through: of the points drawn in each column of the page, the
// lowest and the highest in the order analysed (the line up and down between them inks the column from
// its lowest value to its highest, as the line through all of them does), and the first and last point.
std::vector<size_t> LineThrough(const std::vector<ChartPoint>& points, const std::vector<size_t>& drawn) {
  std::vector<size_t> through;
  through.reserve(2 * kChartColumns + 2);
  const size_t n = points.size();
  for (size_t k = 0; k < drawn.size();) {
    const size_t column = drawn[k] * kChartColumns / n;
    size_t low = drawn[k], high = drawn[k], end = k;
    for (; end < drawn.size() && drawn[end] * kChartColumns / n == column; ++end) {
      if (points[drawn[end]].value < points[low].value) low = drawn[end];
      if (points[drawn[end]].value > points[high].value) high = drawn[end];
    }
    if (k == 0 && drawn[0] != std::min(low, high)) through.push_back(drawn[0]);
    through.push_back(std::min(low, high));
    if (high != low) through.push_back(std::max(low, high));
    if (end == drawn.size() && drawn.back() != through.back()) through.push_back(drawn.back());
    k = end;
  }
  return through;
}

class ChartPainter {
 public:
  explicit ChartPainter(cairo_t* cr) : cr_(cr) {}

  void Page(const ControlChartPage& page) {
    Text(page.title, kPlotLeft, 40, 15, true);
    Text(page.subtitle, kPlotLeft, 60, 10.5, false);
    if (page.points.empty()) {
      Text("No recoveries to chart.", kPlotLeft, kPlotTop + 40, 12, false);
      return;
    }
    Scale(page);
    Axes(page);
    if (page.limits) {
      Level(page.limits->upperControl, kControl, false, "UCL");
      if (!page.upperOnly) Level(page.limits->lowerControl, kControl, false, "LCL");
      Level(page.limits->upperWarning, kWarning, true, "UWL");
      if (!page.upperOnly) Level(page.limits->lowerWarning, kWarning, true, "LWL");
    }
    if (page.mean) Level(*page.mean, kMean, false, "mean");
    Series(page);
    Legend(page);
  }

 private:
  double X(size_t i) const {
    const double n = static_cast<double>(count_);
    return kPlotLeft + (static_cast<double>(i) + 0.5) * (kPlotRight - kPlotLeft) / n;
  }
  double Y(double v) const { return kPlotBottom - (v - low_) / (high_ - low_) * (kPlotBottom - kPlotTop); }

  void Scale(const ControlChartPage& page) {
    count_ = page.points.size();
    double low = page.points[0].value, high = low;
    for (const ChartPoint& p : page.points) {
      low = std::min(low, p.value);
      high = std::max(high, p.value);
    }
    if (page.limits) {
      if (!page.upperOnly) low = std::min(low, page.limits->lowerControl);
      high = std::max(high, page.limits->upperControl);
    }
    if (high - low < 1) {
      low -= 5;
      high += 5;
    }
    const double pad = (high - low) * 0.08;
    step_ = TickStep(high - low + 2 * pad);
    low_ = std::floor((low - pad) / step_) * step_;
    high_ = std::ceil((high + pad) / step_) * step_;
    if (low >= 0 && low_ < 0) low_ = 0;
  }

  void Axes(const ControlChartPage& page) {
    cairo_set_line_width(cr_, 0.5);
    for (double v = low_; v <= high_ + step_ / 2; v += step_) {
      SetColour(kGrid);
      cairo_move_to(cr_, kPlotLeft, Y(v));
      cairo_line_to(cr_, kPlotRight, Y(v));
      cairo_stroke(cr_);
      SetColour(kInk);
      char text[32];
      std::snprintf(text, sizeof text, "%g", v);
      TextRight(text, kPlotLeft - 6, Y(v) + 3.5, 9);
    }
    SetColour(kInk);
    cairo_set_line_width(cr_, 0.8);
    cairo_rectangle(cr_, kPlotLeft, kPlotTop, kPlotRight - kPlotLeft, kPlotBottom - kPlotTop);
    cairo_stroke(cr_);
    // The value axis label, turned to read upwards.
    cairo_save(cr_);
    cairo_move_to(cr_, kPlotLeft - 40, (kPlotTop + kPlotBottom) / 2 + 30);
    cairo_rotate(cr_, -M_PI / 2);
    Font(10, false);
    cairo_show_text(cr_, page.axisLabel.c_str());
    cairo_restore(cr_);
    // Sample numbers in order along the bottom, every so many.
    const size_t every = std::max<size_t>(1, static_cast<size_t>(std::ceil(static_cast<double>(count_) / 20)));
    for (size_t i = 0; i < count_; i += every) {
      TextCentred(std::to_string(i + 1), X(i), kPlotBottom + 13, 8);
    }
    TextCentred("samples in the order analysed", (kPlotLeft + kPlotRight) / 2, kPlotBottom + 27, 9);
    Text(page.firstLabel, kPlotLeft, kPlotBottom + 27, 9, false);
    TextRight(page.lastLabel, kPlotRight, kPlotBottom + 27, 9);
  }

  void Level(double v, Colour colour, bool dashed, const std::string& name) {
    SetColour(colour);
    cairo_set_line_width(cr_, dashed ? 1.0 : 1.2);
    const double dash[] = {6.0, 4.0};
    cairo_set_dash(cr_, dash, dashed ? 2 : 0, 0);
    cairo_move_to(cr_, kPlotLeft, Y(v));
    cairo_line_to(cr_, kPlotRight, Y(v));
    cairo_stroke(cr_);
    cairo_set_dash(cr_, nullptr, 0, 0);
    Text(name + " " + Figure(v), kPlotRight + 6, Y(v) + 3.5, 8.5, false);
  }

  void Series(const ControlChartPage& page) {
    const std::vector<size_t> drawn = PointsDrawn(page.points);
    const bool dense = count_ > kChartColumns;
    SetColour(kSeries);
    cairo_set_line_width(cr_, 1.0);
    // A dense series' line goes on to the next point only where the page shows it elsewhere; the dots it
    // covers are known to the markers drawn over it.
    std::unique_ptr<DotMap> dots = dense ? std::make_unique<DotMap>() : nullptr;
    const std::vector<size_t> through = dense ? LineThrough(page.points, drawn) : drawn;
    long lastDotX = -1, lastDotY = -1;
    double lastX = 0, lastY = 0;
    for (size_t k = 0; k < through.size(); ++k) {
      const size_t i = through[k];
      const double x = X(i), y = Y(page.points[i].value);
      if (dense) {
        const long dotX = std::lround(x * kDotsPerPoint), dotY = std::lround(y * kDotsPerPoint);
        if (k > 0 && k + 1 < through.size() && dotX == lastDotX && dotY == lastDotY) continue;
        lastDotX = dotX;
        lastDotY = dotY;
        if (k > 0) dots->MarkLine(lastX, lastY, x, y, 1.0);
        lastX = x;
        lastY = y;
      }
      if (k == 0) cairo_move_to(cr_, x, y);
      else cairo_line_to(cr_, x, y);
    }
    cairo_stroke(cr_);
    const double radius = count_ > 60 ? 2.0 : 3.0;
    if (dense) {
      DenseMarkers(page, drawn, radius, *dots);
    } else {
      for (const size_t i : drawn) {
        const ChartPoint& p = page.points[i];
        if (p.trend) {
          SetColour(kTrend);
          cairo_set_line_width(cr_, 1.5);
          cairo_new_sub_path(cr_);
          cairo_arc(cr_, X(i), Y(p.value), radius + 2.5, 0, 2 * M_PI);
          cairo_stroke(cr_);
        }
        SetColour(p.outsideControl ? kOutlier : p.outsideWarning ? kBeyondWarning : kSeries);
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, X(i), Y(p.value), p.outsideControl ? radius + 0.8 : radius, 0, 2 * M_PI);
        cairo_fill(cr_);
        if (p.outsideControl) Label(page, i);
      }
    }
    // Runs on one side of the mean get their name over them. Runs closer together than the name is
    // wide share the first one's (their rings mark each): names written over one another would be a
    // smudge at the top of a long history's plot.
    SetColour(kTrend);
    const double nameWidth = Width("trend", 8.5);
    double namedTo = -nameWidth;
    for (size_t i = 0; i < count_;) {
      if (!page.points[i].trend) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j + 1 < count_ && page.points[j + 1].trend) ++j;
      const double centre = (X(i) + X(j)) / 2;
      if (centre - nameWidth / 2 >= namedTo) {
        TextCentred("trend", centre, kPlotTop + 12, 8.5);
        namedTo = centre + nameWidth / 2 + 4;
      }
      i = j + 1;
    }
  }

  // The sample of a point outside the control limits, in red: above the point when it is high, below
  // when it is low, so the label stays off the line.
  void Label(const ControlChartPage& page, size_t i) {
    const ChartPoint& p = page.points[i];
    const bool high = page.mean && p.value > *page.mean;
    static const std::string kNone;
    TextCentred(p.label == 0 ? kNone : page.labels[p.label - 1], X(i), Y(p.value) + (high ? -8 : 14), 8);
  }

  // The markers of a dense series, painted in the order analysed as a sparse one's are, except that a
  // marker which would cover only dots that already show the same marker is not drawn again (the page
  // would not change), and markers of one kind that follow each other are one shape. The labels go over
  // all of them.
  void DenseMarkers(const ControlChartPage& page, const std::vector<size_t>& drawn, double radius, DotMap& dots) {
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    // A disc is the round cap of a line of no length as wide as the disc: fewer figures on the page than
    // the curves of a circle.
    Kind open = kNone;  // the kind of the shape being gathered
    auto flush = [&] {
      if (open != kNone) cairo_stroke(cr_);
      open = kNone;
    };
    // Every point outside the control limits is drawn, and the last of a stretch of markers (so that none
    // ends short); another only where it shows.
    auto mark = [&](Kind kind, Colour colour, double x, double y, double r, double width, bool last) {
      if (!dots.Paint(x, y, r, width, kind, last || kind == kControlDot)) return;
      if (kind != open) {
        flush();
        SetColour(colour);
        cairo_set_line_width(cr_, kind == kTrendRing ? width : 2 * r);
        open = kind;
      }
      if (kind == kTrendRing) {
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, x, y, r, 0, 2 * M_PI);
      } else {
        cairo_move_to(cr_, x, y);
        cairo_close_path(cr_);
      }
    };
    auto dotKind = [](const ChartPoint& p) {
      return p.outsideControl ? kControlDot : p.outsideWarning ? kWarningDot : kRecoveryDot;
    };
    for (size_t k = 0; k < drawn.size(); ++k) {
      const ChartPoint& p = page.points[drawn[k]];
      const double x = X(drawn[k]), y = Y(p.value);
      // The last of a stretch of markers in one place: the point before is this marker again (as near as
      // the rim), the next is not.
      auto same = [&](size_t other) {
        const ChartPoint& o = page.points[drawn[other]];
        return o.trend == p.trend && dotKind(o) == dotKind(p) && std::abs(X(drawn[other]) - x) <= kMarkerRim &&
               std::abs(Y(o.value) - y) <= kMarkerRim;
      };
      const bool last = k > 0 && same(k - 1) && (k + 1 == drawn.size() || !same(k + 1));
      if (p.trend) mark(kTrendRing, kTrend, x, y, radius + 2.5, 1.5, last);
      const Kind kind = dotKind(p);
      mark(kind, kind == kControlDot ? kOutlier : kind == kWarningDot ? kBeyondWarning : kSeries, x, y,
           kind == kControlDot ? radius + 0.8 : radius, 0, last);
    }
    flush();
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    SetColour(kOutlier);
    for (const size_t i : drawn)
      if (page.points[i].outsideControl) Label(page, i);
  }

  void Legend(const ControlChartPage& page) {
    double x = kPlotLeft;
    const double y = kPlotBottom + 50;
    auto swatch = [&](Colour c, bool dashed, const char* text) {
      SetColour(c);
      cairo_set_line_width(cr_, 1.2);
      const double dash[] = {6.0, 4.0};
      cairo_set_dash(cr_, dash, dashed ? 2 : 0, 0);
      cairo_move_to(cr_, x, y - 3);
      cairo_line_to(cr_, x + 22, y - 3);
      cairo_stroke(cr_);
      cairo_set_dash(cr_, nullptr, 0, 0);
      SetColour(kInk);
      x += 26;
      x = Text(text, x, y, 9, false) + 16;
    };
    auto dot = [&](Colour c, bool ring, const char* text) {
      SetColour(c);
      cairo_new_sub_path(cr_);
      cairo_arc(cr_, x + 4, y - 3, 3, 0, 2 * M_PI);
      if (ring) {
        cairo_set_line_width(cr_, 1.5);
        cairo_stroke(cr_);
      } else {
        cairo_fill(cr_);
      }
      SetColour(kInk);
      x += 12;
      x = Text(text, x, y, 9, false) + 16;
    };
    dot(kSeries, false, page.upperOnly ? "value" : "recovery");
    dot(kBeyondWarning, false, "outside warning");
    dot(kOutlier, false, "outside control");
    dot(kTrend, true, "trend (7 on one side)");
    swatch(kMean, false, "mean");
    swatch(kWarning, true, page.upperOnly ? "warning +2 sd" : "warning +/-2 sd");
    swatch(kControl, false, page.upperOnly ? "control +3 sd" : "control +/-3 sd");
    if (!page.note.empty()) Text(page.note, kPlotLeft, y + 18, 9, false);
  }

  void SetColour(Colour c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
  void Font(double size, bool bold) {
    cairo_select_font_face(cr_, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
  }
  // Returns where the text ends.
  double Text(const std::string& text, double x, double y, double size, bool bold) {
    Font(size, bold);
    cairo_move_to(cr_, x, y);
    cairo_show_text(cr_, text.c_str());
    double endX = x, endY = y;
    cairo_get_current_point(cr_, &endX, &endY);
    cairo_new_path(cr_);
    return endX;
  }
  double Width(const std::string& text, double size) {
    Font(size, false);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, text.c_str(), &e);
    return e.x_advance;
  }
  void TextRight(const std::string& text, double right, double y, double size) {
    Text(text, right - Width(text, size), y, size, false);
  }
  void TextCentred(const std::string& text, double centre, double y, double size) {
    Text(text, centre - Width(text, size) / 2, y, size, false);
  }

  cairo_t* cr_;
  size_t count_ = 0;
  double low_ = 0, high_ = 100, step_ = 10;
};

}  // namespace

std::string ControlChartPdf(const std::vector<ControlChartPage>& pages, const PdfInfo& info) {
  return ControlChartPdf(pages.size(), [&](size_t k) { return pages[k]; }, info);
}

std::string ControlChartPdf(size_t count, const std::function<ControlChartPage(size_t)>& page, const PdfInfo& info) {
  return DrawPdf(kChartPageWidthPt, kChartPageHeightPt, info, "control chart", [&](cairo_t* cr) {
    ChartPainter painter(cr);
    for (size_t k = 0; k < count; ++k) {
      painter.Page(page(k));
      cairo_show_page(cr);
    }
  });
}

}  // namespace chemrep
