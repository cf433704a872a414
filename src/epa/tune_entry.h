// The tune screen of a Form V: the analyst types the tune run and its abundances (or names its
// spectrum listing), and sees each criterion met or failed before the form is printed.
#pragma once
#include <optional>
#include <string_view>

#include "epa/form_five.h"
#include "lab/tune_check.h"
#include "lab/tune_criteria.h"

namespace chemrep {

struct Program;

// A tune run entered and checked.
struct TuneEntry {
  TuneRunHeader run;
  long long injectedAt = 0;  // the injection, in seconds from 1 January 1970
  Spectrum spectrum;
  TuneCheck check;
};

// Asks for the tune run on the compound's screen: lab file ID, instrument ID, date and time of the
// injection, then the spectrum listing in QuanDir (refused with its reason until one can be read and
// checked) or, with the name left blank, the abundance of each mass. Shows each percent with "*" where
// it fails; a failed tune is named in a window. Enter then prints; nothing when the analyst leaves
// instead (Esc in any field or at the end, or a blank lab file ID).
std::optional<TuneEntry> AskTuneRun(Program& p, TuneCompound compound, const TuneMethod& method);

// Why a typed abundance cannot be taken (empty when it can): a number of 0 or more.
std::string AbundanceCheck(std::string_view answer);

// The failed criteria as the window names them: "176: 90.0% of mass 174", "95: not the base peak".
std::string FailureText(const TuneRow& row);

}  // namespace chemrep
