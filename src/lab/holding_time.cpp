// Tells whether a sample was extracted and analysed within the holding times of its method.
#include "lab/holding_time.h"

#include <optional>

#include "lab/calendar_date.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// Changes plain ASCII letters only, so the result does not depend on the locale.
std::string Capitalised(std::string word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

// One date of the sample, shared by the checks that use it, so that what one check has reported is
// known to the next.
struct Step {
  const char* name;   // "sampled"
  std::string date;   // as written, trimmed
  std::optional<CalendarDate> read;
  bool said = false;  // its unreadable date is already a finding
};

}  // namespace

std::string HoldingTimeFinding::Line() const {
  switch (kind) {
    case Kind::Exceeded:
      return Capitalised(from) + " " + fromDate + ", " + to + " " + toDate + ": " + std::to_string(days) + " > " +
             std::to_string(limit) + " days";
    case Kind::DateUnreadable:
      return "Date " + from + (fromDate.empty() ? " is blank" : " \"" + fromDate + "\" cannot be read") +
             ": not checked";
    // The later step is named first, as in "Analysed 12-01-2026 is before sampled 12-05-2026".
    case Kind::DatesOutOfOrder: return Capitalised(to) + " " + toDate + " is before " + from + " " + fromDate;
  }
  return "";
}

std::string HoldingTimeFinding::Sentence() const {
  // The other kinds reuse Line with its first letter made small. This relies on Line starting with
  // a capital ASCII letter, so a new wording there must keep to that: "Date sampled is blank: not
  // checked" becomes "date sampled is blank: not checked".
  if (kind != Kind::Exceeded) {
    std::string line = Line();
    line[0] = static_cast<char>(line[0] - 'A' + 'a');
    return line;
  }
  return from + " " + fromDate + ", " + to + " " + toDate + ": " + std::to_string(days) + " days, the limit is " +
         std::to_string(limit);
}

bool HoldingTimeOutcome::Exceeded() const {
  for (const HoldingTimeFinding& f : findings)
    if (f.kind == HoldingTimeFinding::Kind::Exceeded) return true;
  return false;
}

namespace {
// Both written by ResultComment and looked for by ResultCommentSaysExceeded. If the wording
// changes, comments already stored with the old one are no longer recognised.
constexpr std::string_view kExceededComment = "Holding time exceeded: ";
}

std::string HoldingTimeOutcome::ResultComment() const {
  if (findings.empty()) return "";
  // One exceeded holding time sets the opening for the whole comment, even when other findings are
  // unreadable dates. Dates out of order alone come under "not checked".
  std::string text = Exceeded() ? std::string(kExceededComment) : "Holding time not checked: ";
  for (size_t i = 0; i < findings.size(); ++i) text += (i ? "; " : "") + findings[i].Sentence();
  return text;
}

bool ResultCommentSaysExceeded(std::string_view comment) { return comment.rfind(kExceededComment, 0) == 0; }

HoldingTimeOutcome CheckHoldingTimes(const Sample& header, const HoldingTimes& limits) {
  Step sampled{"sampled", Trim(header.DateSampled), std::nullopt};
  Step extracted{"extracted", Trim(header.DateExtracted), std::nullopt};
  Step analysed{"analysed", Trim(header.DateAnalysed), std::nullopt};
  // All three dates are read up front, but an unreadable one becomes a finding only when a limit
  // that is set needs it.
  for (Step* step : {&sampled, &extracted, &analysed}) step->read = ReadCalendarDate(step->date);

  HoldingTimeOutcome outcome;
  using Kind = HoldingTimeFinding::Kind;
  // The steps are taken by reference so that `said` lasts from one check to the next: a blank
  // sampling date that two limits need is reported once.
  auto check = [&outcome](const std::optional<int>& limit, Step& from, Step& to) {
    if (!limit) return;
    bool readable = true;
    // Goes on after the first unreadable date, so that both are reported when both are bad.
    for (Step* step : {&from, &to}) {
      if (step->read) continue;
      readable = false;
      if (step->said) continue;
      step->said = true;
      outcome.findings.push_back({Kind::DateUnreadable, step->name, step->date, "", "", 0, 0});
    }
    if (!readable) return;
    const int days = DaysBetween(*from.read, *to.read);
    // The order is tested first, because a negative number of days would otherwise pass as within
    // the limit. From 12-01 to 12-16 is 15 days, which exceeds a limit of 14, while 12-15 meets
    // it.
    if (days < 0)
      outcome.findings.push_back({Kind::DatesOutOfOrder, from.name, from.date, to.name, to.date, days, *limit});
    else if (days > *limit)
      outcome.findings.push_back({Kind::Exceeded, from.name, from.date, to.name, to.date, days, *limit});
  };
  // The order of these calls is the order of the findings, and so of the sentences in the result
  // comment.
  check(limits.sampledToExtracted, sampled, extracted);
  check(limits.sampledToAnalysed, sampled, analysed);
  check(limits.extractedToAnalysed, extracted, analysed);
  return outcome;
}

}  // namespace chemrep
