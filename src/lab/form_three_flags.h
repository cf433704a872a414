// The spiked compounds of an EPA Form III judged against the laboratory's QC limits: each recovery and
// RPD inside or outside its limits, and how many of each the form counts outside.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "lab/method_settings.h"
#include "lab/ms_msd.h"

namespace chemrep {

// The RPD of the form: the absolute difference of the MS and MSD recoveries over their mean, in whole
// percent rounded half up, computed in single precision from the amounts (the spike cancels out);
// nothing when the mean is 0, where no RPD can be computed.
std::optional<float> FormIIIRpd(float sample, float ms, float msd);

// True when a recovery as printed (a whole percent) is below the low limit or above the high limit;
// a value on a limit is inside, and a compound without limits is never outside.
bool RecoveryOutside(float recovery, const std::optional<SpikeLimits>& limits);

// True when an RPD as printed is above the RPD maximum; one on the maximum, one not computed and one
// without a maximum are not outside.
bool RpdOutside(const std::optional<float>& rpd, const std::optional<SpikeLimits>& limits);

// One spiked compound on the form: its line of the MS/MSD page, its limits and how it fares.
struct FormIIIRow {
  SpikeLine line;
  std::optional<SpikeLimits> limits;  // nothing when METHODS.CFG sets none for the compound
  std::optional<float> rpd;           // FormIIIRpd
  bool msOutside = false, msdOutside = false, rpdOutside = false;
};

// Everything the form prints of the spikes, with the counts of its footer.
struct FormIIIResults {
  std::vector<FormIIIRow> rows;  // in the matrix spike file's order
  std::string amountMask;        // that of the MS/MSD page
  SpikeComment comment = SpikeComment::None;
  int rpdsJudged = 0, rpdsOutside = 0;            // the RPDs with a maximum, and those above it
  int recoveriesJudged = 0, recoveriesOutside = 0;  // the MS and MSD recoveries with limits, and those outside
};

// The form's rows from the page's lines and the limits of each line's compound (one per line, in
// order); a list of limits shorter than the lines is a programming error (std::out_of_range).
FormIIIResults JudgeFormIII(const MsMsdResults& page, const std::vector<std::optional<SpikeLimits>>& limits);

// The limits of each spiked compound of a method's matrix, by its name in the matrix spike file;
// nothing for every compound when the method or matrix has no settings.
std::vector<std::optional<SpikeLimits>> SpikeLimitsOfPage(const MsMsdResults& page, const AnalysisMethod* method,
                                                          const std::string& matrixCode);

// A limit as the form prints it: "61-145" for a recovery range, "14" for an RPD maximum, with no more
// decimals than the limit has; "" without limits (a range given at one end only prints that end as
// ">=61" or "<=145").
std::string RecoveryLimitText(const std::optional<SpikeLimits>& limits);
std::string RpdLimitText(const std::optional<SpikeLimits>& limits);

}  // namespace chemrep
