// The laboratory's QC limits as frozen on a date: the limits of each surrogate and spiked compound set
// from the values up to then and kept, which every later sample is judged by until a newer freeze, and
// the judgement of a sample's recoveries and RPDs against them.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/calendar_date.h"
#include "lab/control_limits.h"

namespace chemrep {

// What a series of QC values is: the recoveries of a surrogate, the MS and MSD recoveries of a spiked
// compound, or the RPD of a spiked compound's MS and MSD (judged from above only).
enum class QcKind { Surrogate, SpikeRecovery, Rpd };

// The name a kind is stored and written under: "surrogate", "spike-recovery", "rpd".
std::string_view QcKindName(QcKind kind);
std::optional<QcKind> QcKindNamed(std::string_view name);

// The limits of one series as frozen.
struct FrozenLimits {
  std::string listCode;  // "VO"
  std::string matrix;    // "water", "soil" or "air"
  QcKind kind = QcKind::Surrogate;
  std::string compound;  // the surrogate or spiked compound, as its file names it
  int n = 0;
  double mean = 0, sd = 0;
  double lowerWarning = 0, upperWarning = 0, lowerControl = 0, upperControl = 0;  // an RPD's lower ones are 0
  std::string firstDate, lastDate;  // MM-DD-YYYY of the first and last value they were set from
  CalendarDate effective{};         // the first date of analysis they judge
  std::string frozenBy;             // login name
  std::string frozenAt;             // ISO 8601 time with its UTC offset
  bool operator==(const FrozenLimits&) const = default;
};

// The frozen limits of a series set from its current limits; nothing for a series without limits
// (fewer than two values).
std::optional<FrozenLimits> FreezeOf(const ControlLimits& limits, const std::string& listCode,
                                     const std::string& matrix, QcKind kind, const std::string& compound,
                                     const std::string& firstDate, const std::string& lastDate);

// The limits in effect for a sample analysed on `analysed`: of the freezes of that list code, matrix,
// kind and compound (its name trimmed, ignoring case), the one with the latest effective date on or before
// it, the one frozen later (later in the list) where two take effect the same day; nothing when none
// is in effect yet.
const FrozenLimits* LimitsInEffect(const std::vector<FrozenLimits>& frozen, std::string_view listCode,
                                   std::string_view matrix, QcKind kind, std::string_view compound,
                                   const CalendarDate& analysed);

// One value of a sample judged against the limits in effect.
struct QcFinding {
  QcKind kind = QcKind::Surrogate;
  std::string compound;
  std::string run;  // "MS" or "MSD" for a spike recovery, else empty
  double value = 0;
  FrozenLimits limits;
  bool outside = false;
};

// True when a value, at the one decimal the QC tables give, is outside the control limits at that
// decimal: below the lower or above the upper one (an RPD: above the upper one). A value on a limit
// is inside.
bool OutsideFrozenLimits(double value, const FrozenLimits& limits);

// The finding of one value, judged by the limits in effect; nothing when none are.
std::optional<QcFinding> JudgeQcValue(const std::vector<FrozenLimits>& frozen, std::string_view listCode,
                                      std::string_view matrix, QcKind kind, const std::string& compound,
                                      std::string run, double value, const CalendarDate& analysed);

// The limits as the outcome gives them: "82.0-118.0", an RPD's "<= 24.3".
std::string FrozenLimitsText(const FrozenLimits& limits);

// A finding outside its limits in words, for the warning before printing:
// "Toluene-d8 recovery 131.2 outside 82.0-118.0", "Benzene MSD recovery 61.0 outside 70.4-130.1",
// "Benzene RPD 31.0 above 24.3".
std::string FindingText(const QcFinding& finding);

}  // namespace chemrep
