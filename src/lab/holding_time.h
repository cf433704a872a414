// A sample's dates against the holding times of its method: how long it waited from sampling to
// extraction and analysis, and from extraction to analysis.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "lab/method_settings.h"
#include "lab/sample_parameters.h"

namespace chemrep {

// One thing the check has to say about a sample.
struct HoldingTimeFinding {
  enum class Kind {
    Exceeded,         // more days passed than the method allows
    DateUnreadable,   // a date the check needs is blank or no date: that holding time is not checked
    DatesOutOfOrder,  // the later step has an earlier date
  };
  Kind kind = Kind::Exceeded;
  std::string from, fromDate;  // "sampled" and its date as written (DateUnreadable: the date that is not read)
  std::string to, toDate;      // "analysed" and its date as written
  int days = 0, limit = 0;     // Exceeded: the days passed and the days allowed
  bool operator==(const HoldingTimeFinding&) const = default;

  // The finding as a line of the warning window, at most 58 characters:
  // "Sampled 12-01-2026, analysed 12/16/26: 15 > 14 days".
  std::string Line() const;
  // The finding in full words: "sampled 12-01-2026, analysed 12/16/26: 15 days, the limit is 14".
  std::string Sentence() const;
};

// What the check found; nothing when every holding time of the method is met (or it sets none).
struct HoldingTimeOutcome {
  std::vector<HoldingTimeFinding> findings;
  bool operator==(const HoldingTimeOutcome&) const = default;

  // True when a holding time was exceeded: the results carry the qualifier H in a deliverable.
  bool Exceeded() const;
  // The comment a result of the sample carries: every finding, "; "-separated, after "Holding time
  // exceeded: " or "Holding time not checked: "; empty when there is nothing to say.
  std::string ResultComment() const;
};

// True when a result comment of ResultComment says that a holding time was exceeded (a stored report
// keeps the comment alone).
bool ResultCommentSaysExceeded(std::string_view comment);

// Checks the dates sampled, extracted and analysed of a sample (typed as mm-dd-yyyy or taken from the
// quan file as mm/dd/yy) against each holding time the method sets; a date that no holding time needs
// is not read. Days are counted between calendar dates: a sample analysed 14 days after it was sampled
// meets a 14-day limit, one analysed after 15 days does not.
HoldingTimeOutcome CheckHoldingTimes(const Sample& header, const HoldingTimes& limits);

}  // namespace chemrep
