// Finds the QC limits a sample is judged by and judges its recoveries and RPDs against them.
#include "lab/frozen_limits.h"

#include <cstdio>
#include <cstdlib>

#include "text/fixed.h"

namespace chemrep {
namespace {

// A figure at the one decimal the QC tables print it with.
std::string Tenths(double v) {
  // Rounds to the nearest tenth: 118.04 gives "118.0" and 118.06 gives "118.1".
  char text[48];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// The number the text of Tenths stands for, so that a value is judged as it is shown.
double AsShown(double v) { return std::strtod(Tenths(v).c_str(), nullptr); }

// The same name, blanks around it and case aside.
bool SameName(std::string_view a, std::string_view b) { return Upper(Trim(a)) == Upper(Trim(b)); }

}  // namespace

std::string_view QcKindName(QcKind kind) {
  switch (kind) {
    case QcKind::Surrogate: return "surrogate";
    case QcKind::SpikeRecovery: return "spike-recovery";
    case QcKind::Rpd: return "rpd";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

// Searches through QcKindName, so the spellings stand in one place. The match is exact, case
// included. A new kind has to be added to this list too, or its stored name will not be read back.
std::optional<QcKind> QcKindNamed(std::string_view name) {
  for (const QcKind kind : {QcKind::Surrogate, QcKind::SpikeRecovery, QcKind::Rpd})
    if (QcKindName(kind) == name) return kind;
  return std::nullopt;
}

std::optional<FrozenLimits> FreezeOf(const ControlLimits& limits, const std::string& listCode,
                                     const std::string& matrix, QcKind kind, const std::string& compound,
                                     const std::string& firstDate, const std::string& lastDate) {
  // Has to come first, because the standard deviation is dereferenced below.
  if (!limits.HasLimits()) return std::nullopt;
  FrozenLimits f;
  f.listCode = listCode;
  f.matrix = matrix;
  f.kind = kind;
  f.compound = compound;
  f.n = limits.n;
  f.mean = limits.mean;
  f.sd = *limits.sd;
  f.lowerWarning = limits.lowerWarning;
  f.upperWarning = limits.upperWarning;
  f.lowerControl = limits.lowerControl;
  f.upperControl = limits.upperControl;
  f.firstDate = firstDate;
  f.lastDate = lastDate;
  // The effective date, frozenBy and frozenAt are still at their defaults here. They are for the
  // caller to fill in, and LimitsInEffect selects by the effective date.
  return f;
}

// The result points into `frozen`, so it holds only while that vector lives and is not changed.
const FrozenLimits* LimitsInEffect(const std::vector<FrozenLimits>& frozen, std::string_view listCode,
                                   std::string_view matrix, QcKind kind, std::string_view compound,
                                   const CalendarDate& analysed) {
  const FrozenLimits* found = nullptr;
  for (const FrozenLimits& f : frozen) {
    // List code and compound are matched without regard to case and outer blanks, but the matrix
    // must be written exactly alike.
    if (f.kind != kind || !SameName(f.listCode, listCode) || f.matrix != matrix || !SameName(f.compound, compound))
      continue;
    if (f.effective > analysed) continue;
    // The list need not be sorted by date. The >= lets a later entry replace an earlier one of the
    // same day. With freezes effective March 1, June 1 and again June 1, a sample analysed on
    // April 10 gets the first and one analysed on July 15 the third.
    if (!found || f.effective >= found->effective) found = &f;
  }
  return found;
}

bool OutsideFrozenLimits(double value, const FrozenLimits& limits) {
  // Value and limits are both rounded before they are compared, so the verdict agrees with the
  // printed figures. An upper limit of 117.96 shows as 118.0, and a value of 118.04, also shown as
  // 118.0, is inside.
  const double v = AsShown(value);
  if (v > AsShown(limits.upperControl)) return true;
  // The lower limit is not consulted for an RPD, since a small difference between MS and MSD is no
  // failure.
  return limits.kind != QcKind::Rpd && v < AsShown(limits.lowerControl);
}

std::optional<QcFinding> JudgeQcValue(const std::vector<FrozenLimits>& frozen, std::string_view listCode,
                                      std::string_view matrix, QcKind kind, const std::string& compound,
                                      std::string run, double value, const CalendarDate& analysed) {
  const FrozenLimits* limits = LimitsInEffect(frozen, listCode, matrix, kind, compound, analysed);
  if (!limits) return std::nullopt;
  // The finding keeps the value unrounded and its own copy of the limits, so it stays valid after
  // the list of freezes is gone.
  return QcFinding{kind, compound, std::move(run), value, *limits, OutsideFrozenLimits(value, *limits)};
}

std::string FrozenLimitsText(const FrozenLimits& limits) {
  if (limits.kind == QcKind::Rpd) return "<= " + Tenths(limits.upperControl);
  return Tenths(limits.lowerControl) + "-" + Tenths(limits.upperControl);
}

std::string FindingText(const QcFinding& f) {
  // An RPD belongs to both runs together, so its run is ignored; a recovery without a run, such as
  // a surrogate's, is just called "recovery".
  const std::string what = f.kind == QcKind::Rpd ? "RPD" : f.run.empty() ? "recovery" : f.run + " recovery";
  const std::string where = f.kind == QcKind::Rpd ? " above " + Tenths(f.limits.upperControl)
                                                  : " outside " + FrozenLimitsText(f.limits);
  // A finding inside its limits also gets a text, for example "Benzene RPD 12.0 within <= 24.3".
  return Trim(f.compound) + " " + what + " " + Tenths(f.value) + (f.outside ? where : " within " + FrozenLimitsText(f.limits));
}

}  // namespace chemrep
