// Estimates the concentration of each tentatively identified compound against the nearest internal
// standard before it, as the data sheet of TICs reports them.
#include "lab/tic_estimate.h"

#include <algorithm>

#include "lab/lab_fault.h"
#include "lab/results.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {

// Turns typed or printed retention times into minutes, picks the usable internal standards out of
// a quan table, and scales each TIC's area by one of them. RetentionMinutes serves both sides, so
// standards and TICs are compared on one scale. EstimateTics depends on what InternalStandardPeaks
// guarantees: areas above 0 to divide by, and peaks sorted by time.
std::optional<double> RetentionMinutes(std::string_view text) {
  const std::string t = Trim(text);
  const size_t colon = t.find(':');
  if (colon == std::string::npos) {
    const std::optional<double> minutes = ReadNumber(t, NumberKind::Decimal);
    if (!minutes || !(*minutes > 0.0) || t.find_first_of("eEdD") != std::string::npos) return std::nullopt;
    return *minutes;
  }
  const std::optional<double> minutes = ReadNumber(t.substr(0, colon), NumberKind::Whole);
  const std::optional<double> seconds = ReadNumber(t.substr(colon + 1), NumberKind::Decimal);
  // The sign test also stops "-0:30", whose minutes read as zero and so pass the test for below 0.
  if (!minutes || !seconds || *minutes < 0 || *seconds < 0 || *seconds >= 60 ||
      t.find_first_of("eEdD+-") != std::string::npos)
    return std::nullopt;
  // "12:20" gives 12 + 20 / 60, about 12.33 minutes.
  const double value = *minutes + *seconds / 60.0;
  if (!(value > 0.0)) return std::nullopt;
  return value;
}

std::vector<InternalStandardPeak> InternalStandardPeaks(const QuanTable& table, int internalStdCount) {
  std::vector<InternalStandardPeak> peaks;
  for (const QuanEntry& e : table.entries) {
    const double number = e.Number.value();
    // Compounds numbered past the standards, and numbers with a fraction, are passed over.
    if (number < 1 || number > internalStdCount || number != Int(number)) continue;
    const std::optional<double> minutes = RetentionMinutes(e.RetTime);
    const std::optional<double> area = ReadNumber(e.Response, NumberKind::Decimal);
    const std::optional<double> amount = ReadNumber(e.Amount.text(), NumberKind::Decimal);
    // An unusable standard is dropped without a message; EstimateTics refuses only when none is
    // left.
    if (!minutes || !area || !amount || !(*area > 0.0) || !(*amount > 0.0)) continue;
    peaks.push_back({static_cast<int>(number), TrimRight(e.Name), Trim(e.RetTime), *minutes, *area, *amount});
  }
  std::stable_sort(peaks.begin(), peaks.end(), [](const auto& a, const auto& b) { return a.minutes < b.minutes; });
  return peaks;
}

std::vector<TicResult> EstimateTics(const std::vector<TicEntry>& tics, const std::vector<InternalStandardPeak>& standards,
                                    double factor) {
  // This must come before standards.front() below, which needs at least one element. With no TICs
  // either, the result is simply empty.
  if (standards.empty() && !tics.empty())
    Refuse({"The quan file has no internal standard found with",
            "a retention time, a response and an amount above 0:", "no TIC concentration can be estimated."});
  std::vector<TicResult> results;
  for (const TicEntry& tic : tics) {
    const std::optional<double> minutes = RetentionMinutes(tic.RetTime);
    if (!minutes) Refuse({"The retention time \"" + Trim(tic.RetTime) + "\" of " + Trim(tic.CompoundName), "cannot be read."});
    // The standards are in the order they elute: the last one at or before the TIC, else the first.
    const InternalStandardPeak* standard = &standards.front();
    // Nearest before, not nearest: with standards at 5.0 and 10.0, a TIC at 9.9 takes the one at
    // 5.0.
    for (const InternalStandardPeak& s : standards)
      if (s.minutes <= *minutes) standard = &s;
    TicResult r;
    r.entry = tic;
    // Area 50000 against a standard of area 100000 and amount 40, with factor 2, gives 40 before
    // rounding.
    r.EstConc = RoundByMagnitude(tic.Area / standard->Area * standard->Amount * factor);
    r.Q = AllBlank(tic.CasNumber) ? "J" : "JN";
    r.internalStandard = standard->number;
    results.push_back(r);
  }
  return results;
}

}  // namespace chemrep
