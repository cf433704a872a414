// Judges a printed sample's surrogate recoveries and MS/MSD values by the frozen limits in effect.
#include "lab/qc_outcome.h"

#include <cmath>

#include "lab/sample_parameters.h"
#include "lab/spike_history.h"
#include "text/fixed.h"

namespace chemrep {

// Looks up the frozen limits for each measured value by list code, matrix word, kind, compound and
// analysis date, and carries the verdicts on as a list of JudgedValue. JudgeSurrogates and
// JudgeSpikes build that list; QcWarningLines and QcOutcomeFields only read it, so the warning and
// the stored fields agree when given the same list. FormIIILimits goes from the same limits to the
// numbers a form prints. An unreadable date or an empty set of limits gives no verdicts rather
// than an error.
std::string_view QcStatusWord(bool outside) { return outside ? "outside" : "within"; }

std::vector<JudgedValue> JudgeSurrogates(const std::vector<FrozenLimits>& frozen, const std::string& listCode,
                                         const std::string& matrixCode, const std::string& dateAnalysed,
                                         const Results& results) {
  std::vector<JudgedValue> judged;
  const std::optional<CalendarDate> analysed = ReadCalendarDate(Trim(dateAnalysed));
  if (frozen.empty() || !analysed) return judged;
  const std::string matrix = MatrixWord(matrixCode);
  for (size_t k = 0; k < results.compounds.size(); ++k) {
    const ResultEntry& e = results.compounds[k];
    const std::optional<double> recovery = e.Recovery();
    // Entries without a recovery are passed over but still counted in k: findings at places 5 and
    // 7 are stored as entries 5 and 7, not 1 and 2.
    if (!recovery) continue;
    if (std::optional<QcFinding> f = JudgeQcValue(frozen, listCode, matrix, QcKind::Surrogate,
                                                  Trim(e.CompoundName), "", *recovery, *analysed))
      judged.push_back({static_cast<int>(k) + 1, std::move(*f)});
  }
  return judged;
}

std::vector<JudgedValue> JudgeSpikes(const std::vector<FrozenLimits>& frozen, const std::string& listCode,
                                     const std::string& matrixCode, const std::string& dateAnalysed,
                                     const std::vector<SpikeRecord>& spikes) {
  std::vector<JudgedValue> judged;
  const std::optional<CalendarDate> analysed = ReadCalendarDate(Trim(dateAnalysed));
  if (frozen.empty() || !analysed) return judged;
  const std::string matrix = MatrixWord(matrixCode);
  for (size_t k = 0; k < spikes.size(); ++k) {
    const SpikeRecord& s = spikes[k];
    if (!SpikeJudged(s)) continue;
    const int n = static_cast<int>(k) + 1;
    // Appends a row only when JudgeQcValue gives a finding, so one kind can be missing while the
    // compound's other kinds are still stored under the same n.
    auto judge = [&](QcKind kind, const char* run, double value) {
      if (std::optional<QcFinding> f = JudgeQcValue(frozen, listCode, matrix, kind, Trim(s.name), run, value,
                                                    *analysed))
        judged.push_back({n, std::move(*f)});
    };
    judge(QcKind::SpikeRecovery, "MS", s.msRecovery);
    judge(QcKind::SpikeRecovery, "MSD", s.msdRecovery);
    // A comment marks an RPD that does not stand, such as the 0 stored beside "rpd not computed",
    // which would otherwise be judged as a real difference of 0. The sign is dropped because the
    // limit is on size: -30 is judged as 30.
    if (s.comment.empty()) judge(QcKind::Rpd, "", std::abs(s.rpd));
  }
  return judged;
}

std::vector<std::optional<SpikeLimits>> FormIIILimits(const std::vector<FrozenLimits>& frozen,
                                                      const std::string& listCode, const std::string& matrixCode,
                                                      const std::string& dateAnalysed,
                                                      const std::vector<std::string>& compounds,
                                                      std::vector<std::optional<SpikeLimits>> configured) {
  const std::optional<CalendarDate> analysed = ReadCalendarDate(Trim(dateAnalysed));
  // Done before any return and before configured[k] is used: there is then one slot per compound,
  // empty where nothing was configured, and surplus slots are dropped.
  configured.resize(compounds.size());
  if (frozen.empty() || !analysed) return configured;
  const std::string matrix = MatrixWord(matrixCode);
  for (size_t k = 0; k < compounds.size(); ++k) {
    const std::string name = Trim(compounds[k]);
    const FrozenLimits* recovery = LimitsInEffect(frozen, listCode, matrix, QcKind::SpikeRecovery, name, *analysed);
    const FrozenLimits* rpd = LimitsInEffect(frozen, listCode, matrix, QcKind::Rpd, name, *analysed);
    if (!recovery && !rpd) continue;
    // Starting from the configured limits lets a kind without frozen ones keep its own: with only
    // an RPD limit of 24.3 frozen, rpdMax becomes 24 and the recovery range stays as configured.
    SpikeLimits limits = configured[k].value_or(SpikeLimits{});
    if (recovery) {
      limits.recoveryLow = std::round(recovery->lowerControl);
      limits.recoveryHigh = std::round(recovery->upperControl);
    }
    if (rpd) limits.rpdMax = std::round(rpd->upperControl);
    configured[k] = limits;
  }
  return configured;
}

std::vector<std::string> QcWarningLines(const std::vector<JudgedValue>& judged, const std::string& sample,
                                        size_t width) {
  std::vector<std::string> lines;
  for (const JudgedValue& j : judged)
    if (j.finding.outside) lines.push_back(Left(FindingText(j.finding), width));
  // An empty result means there is nothing to warn of, so the heading is added only after this
  // test.
  if (lines.empty()) return lines;
  lines.insert(lines.begin(), Left("QC LIMITS EXCEEDED by " + Trim(sample) + ":", width));
  return lines;
}

std::vector<FormField> QcOutcomeFields(const std::vector<JudgedValue>& judged) {
  std::vector<FormField> fields;
  for (const JudgedValue& j : judged) {
    const QcFinding& f = j.finding;
    const std::string n = std::to_string(j.entry);
    const std::string status(QcStatusWord(f.outside));
    switch (f.kind) {
      case QcKind::Surrogate:
        fields.push_back({"QcLimits." + n, FrozenLimitsText(f.limits)});
        fields.push_back({"QcStatus." + n, status});
        break;
      case QcKind::SpikeRecovery:
        // Both runs of a compound are looked up by the same kind, name and date, so their limits
        // are written once, with the MS finding.
        if (f.run == "MS") fields.push_back({"QcRecoveryLimits." + n, FrozenLimitsText(f.limits)});
        fields.push_back({(f.run == "MS" ? "QcMsStatus." : "QcMsdStatus.") + n, status});
        break;
      case QcKind::Rpd:
        fields.push_back({"QcRpdLimit." + n, FrozenLimitsText(f.limits)});
        fields.push_back({"QcRpdStatus." + n, status});
        break;
    }
  }
  return fields;
}

}  // namespace chemrep
