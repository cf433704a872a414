// In-house control limits of surrogate recoveries: mean, sample standard deviation, warning limits at two
// and control limits at three standard deviations, and which recoveries fall outside them or run on one
// side of the mean. Pure arithmetic, no files.
#pragma once
#include <optional>
#include <vector>

namespace chemrep {

// Limits are final from this many recoveries of one surrogate in one matrix on; fewer give provisional ones.
constexpr int kRecoveriesForFinalLimits = 20;
// This many recoveries in a row on one side of the mean are a trend.
constexpr int kTrendRun = 7;

struct ControlLimits {
  int n = 0;
  double mean = 0;
  // The sample standard deviation (n - 1 in the denominator); none for fewer than two recoveries, and
  // then there are no limits either.
  std::optional<double> sd;
  // mean -/+ 2 sd and mean -/+ 3 sd; a lower limit below 0 is 0 (no recovery is below 0 percent).
  double lowerWarning = 0, upperWarning = 0, lowerControl = 0, upperControl = 0;
  bool provisional = true;  // fewer than kRecoveriesForFinalLimits recoveries
  bool HasLimits() const { return sd.has_value(); }
};

ControlLimits ComputeControlLimits(const std::vector<double>& recoveries);

enum class Trend { None, Above, Below };

struct PointFlags {
  bool outsideWarning = false;  // below the lower or above the upper warning limit
  bool outsideControl = false;  // below the lower or above the upper control limit
  Trend trend = Trend::None;    // one of kTrendRun or more recoveries in a row on one side of the mean
};

// The flags of each recovery, in the order given (the order analysed). A recovery on a limit is inside
// it; one equal to the mean is on neither side and ends a run. Without limits no recovery is outside.
std::vector<PointFlags> FlagRecoveries(const std::vector<double>& recoveries, const ControlLimits& limits);

}  // namespace chemrep
