// Checks a tune run's spectrum: each mass's percent of its reference against the laboratory's criteria.
#include "lab/tune_check.h"

#include <algorithm>

#include "lab/lab_fault.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {
namespace {

// Judges a spectrum by turning each of the method's masses into a percent of its reference mass
// and testing that against the mass's criterion. CheckTune first refuses a spectrum in which
// SpectrumProblems finds a missing mass or a reference without abundance, so the helpers can read
// abundances plainly. Percents are rounded through the print mask before they are judged, so a
// verdict agrees with the figure PercentText prints.
std::string MaskOf(int decimals) { return "#########." + std::string(static_cast<size_t>(decimals), '#'); }

// The percent rounded as it is printed (half away from zero), read back as a number.
double Rounded(double percent, int decimals) {
  std::string text = Trim(FormatMask(percent, MaskOf(decimals)));
  if (!text.empty() && text[0] == '%') text.erase(0, 1);  // too wide for the mask: printed in full
  return Val(text);
}

// A mass not in the spectrum reads as 0, just like one stored as 0; where the difference matters,
// look in the map itself.
double AbundanceOf(const Spectrum& s, int mass) {
  const auto found = s.abundance.find(mass);
  return found == s.abundance.end() ? 0.0 : found->second;
}

// The masses of a method that refer to mass, for the problem of a reference without abundance.
std::string ReferringMasses(const TuneMethod& method, int mass) {
  std::string list;
  for (const TuneCriterion& c : method.criteria)
    if (c.reference == mass && c.mass != mass) list += (list.empty() ? "" : ", ") + std::to_string(c.mass);
  return list;
}

}  // namespace

bool TuneCheck::Passes() const {
  return std::all_of(rows.begin(), rows.end(), [](const TuneRow& r) { return r.passes; });
}

std::vector<TuneRow> TuneCheck::Failures() const {
  std::vector<TuneRow> failed;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(failed), [](const TuneRow& r) { return !r.passes; });
  return failed;
}

std::vector<std::string> SpectrumProblems(const TuneMethod& method, const Spectrum& spectrum) {
  std::vector<std::string> problems;
  // Tests for presence, not for a value above 0: a mass held with abundance 0 is not missing.
  for (const int mass : method.Masses())
    if (!spectrum.abundance.count(mass)) problems.push_back("Mass " + std::to_string(mass) + " has no abundance.");
  // Stops here so that a missing reference is not reported a second time as having an abundance of
  // 0.
  if (!problems.empty()) return problems;
  std::vector<int> references;
  for (const TuneCriterion& c : method.criteria) references.push_back(c.reference);
  // Sorted first because unique drops only neighbours that are equal; each reference is then
  // reported once, however many masses share it.
  std::sort(references.begin(), references.end());
  references.erase(std::unique(references.begin(), references.end()), references.end());
  for (const int mass : references) {
    if (AbundanceOf(spectrum, mass) > 0.0) continue;
    const std::string referring = ReferringMasses(method, mass);
    problems.push_back("Mass " + std::to_string(mass) + " has an abundance of 0" +
                       (referring.empty() ? std::string(".") : ", and " + referring + " are percents of it."));
  }
  return problems;
}

bool MeetsCriterion(const TuneCriterion& c, double percent, double abundance) {
  // Range includes its limits and Between does not: with limits 5 and 9, a percent of 9 passes the
  // first and fails the second.
  switch (c.kind) {
    case CriterionKind::BasePeak: return true;  // judged against the whole spectrum by CheckTune
    case CriterionKind::Range: return percent >= c.low.value && percent <= c.high.value;
    case CriterionKind::LessThan: return percent < c.high.value;
    case CriterionKind::GreaterThan: return percent > c.low.value;
    case CriterionKind::Between: return percent > c.low.value && percent < c.high.value;
    case CriterionKind::PresentButLess: return abundance > 0.0 && percent < 100.0;
  }
  return false;
}

TuneCheck CheckTune(const TuneMethod& method, const Spectrum& spectrum) {
  std::vector<std::string> problems = SpectrumProblems(method, spectrum);
  if (!problems.empty()) Refuse(problems);
  const double base = AbundanceOf(spectrum, method.basePeak);
  // Taken over the whole spectrum, so a peak at a mass the method does not list can still fail the
  // base peak.
  double largest = 0.0;
  for (const auto& [mass, abundance] : spectrum.abundance) largest = std::max(largest, abundance);

  TuneCheck check;
  for (const int mass : method.Masses()) {
    TuneRow row;
    row.mass = mass;
    const double abundance = AbundanceOf(spectrum, mass);
    if (const TuneCriterion* c = method.CriterionOf(mass)) {
      row.criterion = *c;
      row.reference = c->reference;
      row.decimals = CriterionDecimals(*c);
    } else {
      // A mass without a criterion is still shown, as a percent of the base peak, but is not
      // judged.
      row.reference = method.basePeak;
    }
    // Rounding can decide a verdict: at one decimal 99.96 becomes 100.0, which fails
    // PresentButLess.
    row.percent = Rounded(100.0 * abundance / AbundanceOf(spectrum, row.reference), row.decimals);
    // The base peak is judged on raw abundances, not its percent, and a tie with the largest
    // passes.
    if (row.criterion)
      row.passes = row.criterion->kind == CriterionKind::BasePeak ? base >= largest
                                                                  : MeetsCriterion(*row.criterion, row.percent, abundance);
    check.rows.push_back(row);
  }
  return check;
}

// Uses the same mask as Rounded and likewise drops the leading % of a number too wide for it.
std::string PercentText(const TuneRow& row) {
  const std::string text = Trim(FormatMask(row.percent, MaskOf(row.decimals)));
  return text[0] == '%' ? text.substr(1) : text;
}

}  // namespace chemrep
