// In-house control limits of QC values (surrogate and spike recoveries, MS/MSD RPDs): mean, sample
// standard deviation, warning limits at two and control limits at three standard deviations, and which
// values fall outside them or run on one side of the mean. Pure arithmetic, no files.
#pragma once
#include <optional>
#include <string_view>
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
  // Upper limits only (an RPD, where a small value is good): the lower limits are 0 and nothing is
  // judged below the mean.
  bool upperOnly = false;
  bool HasLimits() const { return sd.has_value(); }
};

ControlLimits ComputeControlLimits(const std::vector<double>& recoveries);
// The limits of values judged only from above: mean + 2 sd and mean + 3 sd, the lower ones 0.
ControlLimits ComputeUpperControlLimits(const std::vector<double>& values);

enum class Trend : unsigned char { None, Above, Below };

// The control rules a series is judged by, each broken at the point that completes its pattern:
// 1-3s a point beyond 3 sd; 2-2s the second of 2 of 3 in a row beyond the same 2 sd limit; R-4s two
// in a row whose range is more than 4 sd; 4-1s the fourth of 4 in a row beyond the same 1 sd limit;
// 7x the seventh (and every later) point of a run on one side of the mean.
enum class ControlRule { OneThreeS, TwoTwoS, RangeFourS, FourOneS, SevenX };

// "1-3s", "2-2s", "R-4s", "4-1s", "7x".
std::string_view ControlRuleName(ControlRule rule);

struct PointFlags {
  bool outsideWarning = false;  // below the lower or above the upper warning limit
  bool outsideControl = false;  // below the lower or above the upper control limit
  Trend trend = Trend::None;    // one of kTrendRun or more recoveries in a row on one side of the mean
  std::vector<ControlRule> rules;  // the rules broken at this point, in the order of ControlRule
};

// The same flags in a few bytes, for a long series: the rules broken as bits.
struct PointFlagBits {
  bool outsideWarning : 1 = false;
  bool outsideControl : 1 = false;
  Trend trend = Trend::None;
  unsigned char rules = 0;  // bit r set: the ControlRule of value r was broken here

  PointFlagBits() = default;
  PointFlagBits(const PointFlags& flags);  // NOLINT(google-explicit-constructor)
  bool Broke(ControlRule rule) const { return (rules >> static_cast<int>(rule)) & 1; }
};

// The flags of each recovery, in the order given (the order analysed). A recovery on a limit is inside
// it; one equal to the mean is on neither side and ends a run. Without limits no recovery is outside
// and no rule but 7x is broken. With upper limits only, only what lies above the mean is judged: a
// value is outside above its limits, 2-2s and 4-1s count points above, 7x runs above, and R-4s (a
// spread to both sides) is not judged.
std::vector<PointFlags> FlagRecoveries(const std::vector<double>& recoveries, const ControlLimits& limits);
// The same as bits.
std::vector<PointFlagBits> FlagRecoveryBits(const std::vector<double>& recoveries, const ControlLimits& limits);

}  // namespace chemrep
