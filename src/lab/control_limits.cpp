// Computes QC control limits and flags the values outside them or trending on one side.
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

ControlLimits ComputeUpperControlLimits(const std::vector<double>& values) {
  ControlLimits limits = ComputeControlLimits(values);
  limits.upperOnly = true;
  limits.lowerWarning = 0;
  limits.lowerControl = 0;
  return limits;
}

std::string_view ControlRuleName(ControlRule rule) {
  switch (rule) {
    case ControlRule::OneThreeS: return "1-3s";
    case ControlRule::TwoTwoS: return "2-2s";
    case ControlRule::RangeFourS: return "R-4s";
    case ControlRule::FourOneS: return "4-1s";
    case ControlRule::SevenX: return "7x";
  }
  return "";
}

namespace {

// Which side of mean +/- k sd a value is beyond: +1 above, -1 below, 0 within (on the line is within).
// With upper limits only, nothing is beyond below.
int Beyond(double v, double mean, double sd, double k, bool upperOnly) {
  return v > mean + k * sd ? 1 : !upperOnly && v < mean - k * sd ? -1 : 0;
}

// The rules broken at each point of the series, in ControlRule's order.
void JudgeByRules(const std::vector<double>& v, const ControlLimits& limits, std::vector<PointFlagBits>& flags) {
  for (size_t i = 0; i < v.size(); ++i) {
    unsigned char rules = 0;
    auto broke = [&](ControlRule rule) { rules = static_cast<unsigned char>(rules | 1u << static_cast<int>(rule)); };
    if (limits.HasLimits()) {
      const double m = limits.mean, sd = *limits.sd;
      const bool up = limits.upperOnly;
      if (flags[i].outsideControl) broke(ControlRule::OneThreeS);
      // The second of two (of three in a row) beyond the same warning limit.
      if (const int side = Beyond(v[i], m, sd, 2, up); side != 0) {
        int same = 0;
        for (size_t back = 1; back <= 2 && back <= i; ++back) same += Beyond(v[i - back], m, sd, 2, up) == side ? 1 : 0;
        if (same >= 1) broke(ControlRule::TwoTwoS);
      }
      if (!up && i >= 1 && std::abs(v[i] - v[i - 1]) > 4 * sd) broke(ControlRule::RangeFourS);
      if (i >= 3) {
        const int side = Beyond(v[i], m, sd, 1, up);
        bool run = side != 0;
        for (size_t back = 1; back <= 3 && run; ++back) run = Beyond(v[i - back], m, sd, 1, up) == side;
        if (run) broke(ControlRule::FourOneS);
      }
    }
    // The seventh point of a run on one side, and every later one of it.
    if (flags[i].trend != Trend::None && i + 1 >= static_cast<size_t>(kTrendRun)) {
      bool seventh = true;
      for (size_t back = 1; back < static_cast<size_t>(kTrendRun) && seventh; ++back)
        seventh = flags[i - back].trend == flags[i].trend;
      if (seventh) broke(ControlRule::SevenX);
    }
    flags[i].rules = rules;
  }
}

// Every rule, in the order of ControlRule.
constexpr ControlRule kRules[] = {ControlRule::OneThreeS, ControlRule::TwoTwoS, ControlRule::RangeFourS,
                                  ControlRule::FourOneS, ControlRule::SevenX};

}  // namespace

PointFlagBits::PointFlagBits(const PointFlags& flags)
    : outsideWarning(flags.outsideWarning), outsideControl(flags.outsideControl), trend(flags.trend) {
  for (const ControlRule rule : flags.rules) rules = static_cast<unsigned char>(rules | 1u << static_cast<int>(rule));
}

std::vector<PointFlagBits> FlagRecoveryBits(const std::vector<double>& recoveries, const ControlLimits& limits) {
  std::vector<PointFlagBits> flags(recoveries.size());
  if (recoveries.empty()) return flags;
  if (limits.HasLimits()) {
    for (size_t i = 0; i < recoveries.size(); ++i) {
      const double v = recoveries[i];
      const bool low = !limits.upperOnly;
      flags[i].outsideWarning = (low && v < limits.lowerWarning) || v > limits.upperWarning;
      flags[i].outsideControl = (low && v < limits.lowerControl) || v > limits.upperControl;
    }
  }
  // Runs on one side of the mean: every point of a run of kTrendRun or more is marked.
  auto side = [&](double v) { return v > limits.mean ? Trend::Above : v < limits.mean ? Trend::Below : Trend::None; };
  size_t start = 0;
  while (start < recoveries.size()) {
    const Trend s = side(recoveries[start]);
    size_t end = start + 1;
    while (end < recoveries.size() && side(recoveries[end]) == s) ++end;
    const bool judged = s == Trend::Above || (s == Trend::Below && !limits.upperOnly);
    if (judged && end - start >= static_cast<size_t>(kTrendRun))
      for (size_t i = start; i < end; ++i) flags[i].trend = s;
    start = end;
  }
  JudgeByRules(recoveries, limits, flags);
  return flags;
}

std::vector<PointFlags> FlagRecoveries(const std::vector<double>& recoveries, const ControlLimits& limits) {
  const std::vector<PointFlagBits> bits = FlagRecoveryBits(recoveries, limits);
  std::vector<PointFlags> flags(bits.size());
  for (size_t i = 0; i < bits.size(); ++i) {
    flags[i].outsideWarning = bits[i].outsideWarning;
    flags[i].outsideControl = bits[i].outsideControl;
    flags[i].trend = bits[i].trend;
    for (const ControlRule rule : kRules)
      if (bits[i].Broke(rule)) flags[i].rules.push_back(rule);
  }
  return flags;
}

}  // namespace chemrep
