// Computes surrogate control limits and flags the recoveries outside them or trending on one side.
#include "lab/control_limits.h"

#include <algorithm>
#include <cmath>

namespace chemrep {

ControlLimits ComputeControlLimits(const std::vector<double>& recoveries) {
  ControlLimits limits;
  limits.n = static_cast<int>(recoveries.size());
  limits.provisional = limits.n < kRecoveriesForFinalLimits;
  if (recoveries.empty()) return limits;
  double sum = 0;
  for (double v : recoveries) sum += v;
  limits.mean = sum / limits.n;
  if (limits.n < 2) return limits;
  // Deviations from the mean, so that large recoveries with a small spread lose no digits.
  double squares = 0;
  for (double v : recoveries) squares += (v - limits.mean) * (v - limits.mean);
  const double sd = std::sqrt(squares / (limits.n - 1));
  limits.sd = sd;
  limits.lowerWarning = std::max(0.0, limits.mean - 2 * sd);
  limits.upperWarning = limits.mean + 2 * sd;
  limits.lowerControl = std::max(0.0, limits.mean - 3 * sd);
  limits.upperControl = limits.mean + 3 * sd;
  return limits;
}

std::vector<PointFlags> FlagRecoveries(const std::vector<double>& recoveries, const ControlLimits& limits) {
  std::vector<PointFlags> flags(recoveries.size());
  if (recoveries.empty()) return flags;
  if (limits.HasLimits()) {
    for (size_t i = 0; i < recoveries.size(); ++i) {
      const double v = recoveries[i];
      flags[i].outsideWarning = v < limits.lowerWarning || v > limits.upperWarning;
      flags[i].outsideControl = v < limits.lowerControl || v > limits.upperControl;
    }
  }
  // Runs on one side of the mean: every point of a run of kTrendRun or more is marked.
  auto side = [&](double v) { return v > limits.mean ? Trend::Above : v < limits.mean ? Trend::Below : Trend::None; };
  size_t start = 0;
  while (start < recoveries.size()) {
    const Trend s = side(recoveries[start]);
    size_t end = start + 1;
    while (end < recoveries.size() && side(recoveries[end]) == s) ++end;
    if (s != Trend::None && end - start >= static_cast<size_t>(kTrendRun))
      for (size_t i = start; i < end; ++i) flags[i].trend = s;
    start = end;
  }
  return flags;
}

}  // namespace chemrep
