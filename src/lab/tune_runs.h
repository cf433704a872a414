// The runs a tune applies to: the samples, blanks, matrix spikes and duplicates injected on its
// instrument within 12 hours after the tune.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

// One run as the tune form lists it; texts as they were recorded.
struct AnalysedRun {
  std::string EpaSampleNo;   // the sample, blank, MS or MSD
  std::string LabSampleId;
  std::string LabFileId;
  std::string DateAnalysed;  // "mm/dd/yy" or "mm-dd-yyyy"
  std::string TimeAnalysed;  // "hh:mm" or "hh:mm:ss", 24-hour clock
  bool operator==(const AnalysedRun&) const = default;
};

// Where the runs of an instrument come from (the results database keeps them): every run it knows of
// the instrument injected within 12 hours after the tune injected at tuneSecond (seconds from 1
// January 1970), in any order; it may give more, as RunsWithinTwelveHours then chooses.
using AnalysedRunSource =
    std::function<std::vector<AnalysedRun>(const std::string& instrumentId, long long tuneSecond)>;

// A date and time of injection as seconds from 1 January 1970; nothing when either cannot be read (the
// dates and times AnalysedRun holds).
std::optional<long long> InjectionSecond(std::string_view date, std::string_view time);

// A second from 1 January 1970 as the tune form prints it: its date "mm/dd/yy" and its time "hh:mm".
std::string InjectionDateText(long long second);
std::string InjectionTimeText(long long second);

// How long a tune applies.
constexpr long long kTuneSeconds = 12 * 60 * 60;

// The runs injected from the tune's injection on and less than 12 hours after it, in the order they
// were injected (runs of one time keep their order). A run whose date or time cannot be read is left
// out, as it cannot be shown to belong.
std::vector<AnalysedRun> RunsWithinTwelveHours(long long tuneSecond, const std::vector<AnalysedRun>& runs);

}  // namespace chemrep
