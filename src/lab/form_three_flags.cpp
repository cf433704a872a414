// Judges each spiked compound of a Form III against its QC limits and counts those outside.
#include "lab/form_three_flags.h"

#include <cmath>
#include <cstdio>

#include "text/fixed.h"

namespace chemrep {
namespace {

// A limit with no more decimals than it was written with: 61 -> "61", 61.5 -> "61.5".
std::string LimitText(double v) {
  // %.10g drops trailing zeros and keeps at most ten significant digits, so 14.0 prints as "14".
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

}  // namespace

// With sample 10, MS 60 and MSD 50 the mean is 55 - 10 = 45, the difference 10, and 22.2 rounds to
// 22. A negative mean still gives a positive RPD, because the absolute value is taken after the
// division.
std::optional<float> FormIIIRpd(float sample, float ms, float msd) {
  // |MSR - MSDR| / ((MSR + MSDR) / 2): the spike cancels, leaving the amounts.
  const float mean = (ms + msd) / 2.0f - sample;
  // Must come before the division; only an exact 0 is caught here.
  if (mean == 0.0f) return std::nullopt;
  const float rpd = std::floor(std::fabs((ms - msd) / mean) * 100.0f + 0.5f);
  // Catches amounts whose arithmetic ran past single precision or was not a number, so that the
  // row has no RPD instead of printing one.
  if (!std::isfinite(rpd)) return std::nullopt;
  return rpd;
}

// The two ends are tested separately, so a compound with only a low limit can still be outside.
// With a low limit of 61.5 a printed 61 is outside and 62 is inside.
bool RecoveryOutside(float recovery, const std::optional<SpikeLimits>& limits) {
  if (!limits) return false;
  const double r = recovery;
  return (limits->recoveryLow && r < *limits->recoveryLow) || (limits->recoveryHigh && r > *limits->recoveryHigh);
}

bool RpdOutside(const std::optional<float>& rpd, const std::optional<SpikeLimits>& limits) {
  return rpd && limits && limits->rpdMax && static_cast<double>(*rpd) > *limits->rpdMax;
}

FormIIIResults JudgeFormIII(const MsMsdResults& page, const std::vector<std::optional<SpikeLimits>>& limits) {
  FormIIIResults r;
  r.amountMask = page.amountMask;
  r.comment = page.comment;
  r.rows.reserve(page.lines.size());
  for (size_t k = 0; k < page.lines.size(); ++k) {
    // Line and limits are copied into the row, so the results do not depend on the page
    // afterwards. Row k takes limit k, and at() throws when the limits run out; surplus limits are
    // ignored.
    FormIIIRow row{page.lines[k], limits.at(k), {}, false, false, false};
    // Computed anew from the amounts and not taken from line.recovery: this RPD is absolute and
    // may be missing, while the one of ComputeSpikeRecovery carries a sign.
    row.rpd = FormIIIRpd(row.line.sample, row.line.ms, row.line.msd);
    row.msOutside = RecoveryOutside(row.line.recovery.msRecovery, row.limits);
    row.msdOutside = RecoveryOutside(row.line.recovery.msdRecovery, row.limits);
    row.rpdOutside = RpdOutside(row.rpd, row.limits);
    // Two recoveries, MS and MSD, are judged per compound, and a limit at one end is enough. This
    // is the same condition under which RecoveryOutside can return true, so the outside count
    // never passes the judged one.
    if (row.limits && (row.limits->recoveryLow || row.limits->recoveryHigh)) r.recoveriesJudged += 2;
    r.recoveriesOutside += (row.msOutside ? 1 : 0) + (row.msdOutside ? 1 : 0);
    // An RPD that could not be computed is not counted as judged, even when the compound has a
    // maximum.
    if (row.rpd && row.limits && row.limits->rpdMax) ++r.rpdsJudged;
    if (row.rpdOutside) ++r.rpdsOutside;
    r.rows.push_back(std::move(row));
  }
  return r;
}

std::vector<std::optional<SpikeLimits>> SpikeLimitsOfPage(const MsMsdResults& page, const AnalysisMethod* method,
                                                          const std::string& matrixCode) {
  // Without a method there is no matrix to search; the loop below still runs and gives an empty
  // entry per line.
  const MatrixMethod* matrix = method ? method->ForMatrix(matrixCode) : nullptr;
  std::vector<std::optional<SpikeLimits>> limits;
  limits.reserve(page.lines.size());
  for (const SpikeLine& line : page.lines) {
    // The matrix spike file names its compounds; it holds no CAS numbers.
    const SpikeLimits* found = matrix ? SpikeLimitsOf(*matrix, "", Trim(line.entry.CompoundName)) : nullptr;
    // A compound that is not found still gets its entry. JudgeFormIII pairs lines and limits by
    // position, so skipping one would shift every later compound onto the wrong limits.
    limits.push_back(found ? std::optional<SpikeLimits>(*found) : std::nullopt);
  }
  return limits;
}

std::string RecoveryLimitText(const std::optional<SpikeLimits>& limits) {
  if (!limits) return "";
  const auto& low = limits->recoveryLow;
  const auto& high = limits->recoveryHigh;
  if (low && high) return LimitText(*low) + "-" + LimitText(*high);
  if (low) return ">=" + LimitText(*low);
  if (high) return "<=" + LimitText(*high);
  return "";
}

std::string RpdLimitText(const std::optional<SpikeLimits>& limits) {
  return limits && limits->rpdMax ? LimitText(*limits->rpdMax) : "";
}

}  // namespace chemrep
