// A printed sample's QC values judged against the laboratory's frozen limits: its surrogate recoveries,
// or an MS/MSD's spike recoveries and RPDs, what the analyst is warned of before the report prints, and
// the outcome kept with the report for its CSV and deliverable.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "lab/frozen_limits.h"
#include "lab/method_settings.h"
#include "lab/report_record.h"
#include "lab/results.h"

namespace chemrep {

// Each surrogate recovery of the results judged by the limits in effect on the date analysed
// (MM-DD-YYYY or as the quan file gives it), for the list code and the matrix code ("W", "S", "A");
// the finding's `entry` is the surrogate's name-list record. Nothing when the date cannot be read or no
// limits are in effect.
struct JudgedValue {
  int entry = 0;  // a surrogate's name-list record, or a spiked compound's place in the spike file (from 1)
  QcFinding finding;
};
std::vector<JudgedValue> JudgeSurrogates(const std::vector<FrozenLimits>& frozen, const std::string& listCode,
                                         const std::string& matrixCode, const std::string& dateAnalysed,
                                         const Results& results);

// Each spiked compound's MS and MSD recovery and the size of its RPD, as for the surrogates; a compound
// not found or identical in all three runs is not judged, nor an RPD that was not computed.
std::vector<JudgedValue> JudgeSpikes(const std::vector<FrozenLimits>& frozen, const std::string& listCode,
                                     const std::string& matrixCode, const std::string& dateAnalysed,
                                     const std::vector<SpikeRecord>& spikes);

// The lines of the warning before printing, at most `width` characters each: a heading naming the
// sample, then each value outside its limits; nothing when every value is within them.
std::vector<std::string> QcWarningLines(const std::vector<JudgedValue>& judged, const std::string& sample,
                                        size_t width);

// The outcome as the stored report keeps it, a form field per value judged: for a surrogate
// QcLimits.<entry> ("82.0-118.0") and QcStatus.<entry> ("within" or "outside"); for a spiked compound
// QcRecoveryLimits.<n>, QcMsStatus.<n>, QcMsdStatus.<n>, QcRpdLimit.<n> ("<= 24.3") and QcRpdStatus.<n>.
std::vector<FormField> QcOutcomeFields(const std::vector<JudgedValue>& judged);

// The QC limits a Form III prints for each spiked compound (one per entry of `page`, in order): where
// the laboratory froze limits in effect on the date analysed, the control limits of its spike
// recoveries and the upper one of its RPDs, in whole percent as the form judges values; the rest (and
// every compound without frozen limits) as `configured` (METHODS.CFG's) gives it.
std::vector<std::optional<SpikeLimits>> FormIIILimits(const std::vector<FrozenLimits>& frozen,
                                                      const std::string& listCode, const std::string& matrixCode,
                                                      const std::string& dateAnalysed,
                                                      const std::vector<std::string>& compounds,
                                                      std::vector<std::optional<SpikeLimits>> configured);

// "within" or "outside".
std::string_view QcStatusWord(bool outside);

}  // namespace chemrep
