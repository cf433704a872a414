// Tentatively identified compounds (TICs) of a sample: the peaks the analyst names from the library
// search, their concentrations estimated against the nearest internal standard.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/quan_table.h"

namespace chemrep {

// A data sheet lists at most 30 TICs.
constexpr int kMaxTics = 30;

// One TIC as the analyst types it.
struct TicEntry {
  std::string CasNumber;     // 11 at most; blank when the library gives none
  std::string CompoundName;  // 30 at most
  std::string RetTime;       // as typed: minutes ("12.34") or minutes and seconds ("12:20")
  double Area = 0.0;         // the peak's area, above 0
  bool operator==(const TicEntry&) const = default;
};

// An internal standard of the run as the quan file gives it.
struct InternalStandardPeak {
  int number = 0;            // its compound number in the method (from 1)
  std::string Name;          // as the quan file names it
  std::string RetTime;       // as the quan file writes it
  double minutes = 0.0;
  double Area = 0.0;         // its response
  double Amount = 0.0;       // the amount it was added at
  bool operator==(const InternalStandardPeak&) const = default;
};

// One TIC estimated: what the row of the form prints, and what it was estimated against.
struct TicResult {
  TicEntry entry;
  double EstConc = 0.0;      // rounded by magnitude, in the units of the name list
  std::string Q;             // "J", or "JN" for a TIC named with a CAS number
  int internalStandard = 0;  // the number of the internal standard it was estimated against
  bool operator==(const TicResult&) const = default;
};

// A retention time in minutes: "12.34" as minutes, "12:20" as minutes and seconds; nothing for other
// text, a time of 0 or less, or seconds of 60 or more.
std::optional<double> RetentionMinutes(std::string_view text);

// The internal standards (compounds 1 to internalStdCount) the quan table found with a retention time
// that can be read and a response and an amount above 0, in the order they elute.
std::vector<InternalStandardPeak> InternalStandardPeaks(const QuanTable& table, int internalStdCount);

// Each TIC estimated with a response factor of 1 against the internal standard that elutes nearest
// before it (a TIC before every standard: the first to elute): area / standard's area x standard's
// amount x factor (the sample factor times the list's base multiplier), rounded by magnitude. Refused
// (LabFault) without an internal standard, or for a TIC whose retention time cannot be read.
std::vector<TicResult> EstimateTics(const std::vector<TicEntry>& tics, const std::vector<InternalStandardPeak>& standards,
                                    double factor);

}  // namespace chemrep
