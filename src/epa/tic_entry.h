// The list screen of a sample's tentatively identified compounds: the analyst types up to 30 TICs
// (CAS number, name, retention time, peak area) and sees each one's estimated concentration.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/tic_estimate.h"

namespace chemrep {

struct Program;

// What the list screen shows over the TICs, and what it estimates them with.
struct TicSheet {
  std::string FractionType;   // "V" volatile, "B" semivolatile, "G" GC
  std::string EpaSampleNo;
  std::string QuanFileName;
  std::vector<InternalStandardPeak> standards;  // in the order they elute
  double factor = 1.0;        // the sample factor times the name list's base multiplier
  std::string mask;           // the print mask of the estimated concentrations
};

// Asks for the TICs row by row (15 rows a page, 30 TICs at most); a blank name ends the list. Then
// shows each estimate and its qualifier and waits: Enter gives the TICs estimated (none at all is a
// sheet of 0 TICs found), A adds more, C changes and D deletes a TIC by its number. Esc in any field
// or at the question leaves: nothing.
std::optional<std::vector<TicResult>> AskTics(Program& p, const TicSheet& sheet);

// Why a typed retention time or peak area cannot be taken (empty when it can).
std::string RetentionTimeCheck(std::string_view answer);
std::string PeakAreaCheck(std::string_view answer);

}  // namespace chemrep
