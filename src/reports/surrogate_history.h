// A method's surrogate history read from its files: the hold files of a list code, and the surrogates
// of its surrogate file named by the name list of a matrix.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "lab/surrogate_history.h"

namespace chemrep {

// A method's surrogates: how many, and their names from the name list of a matrix.
struct MethodSurrogates {
  std::string title;  // the analysis by the fraction type ("GC/MS VOLATILE ORGANICS ANALYSIS"), or ""
  int internalStandards = 0;
  std::vector<std::string> names;  // one per surrogate
};

// The hold files of list code `code` in filesDir ("" is the current directory): the archives
// SR<digits>.<code> oldest first (by the time each was last written, the time its last sample was
// printed), then the current SURRHOLD.<code>. Names are matched ignoring case. Throws a Failure when a
// file found cannot be read.
std::vector<HoldSource> ReadHoldSources(const std::string& filesDir, const std::string& code);
// Their names, in that order.
std::vector<std::string> HoldFileNames(const std::string& filesDir, const std::string& code);
// The lines of those files (of filesDir) read into a history, each file a piece at a time, never whole.
void ReadHoldFiles(const std::string& filesDir, const std::vector<std::string>& names, SurrogateHistoryReader& reader);

// The list codes that have archived hold files SR<digits>.<code> in filesDir, upper-cased, in order.
std::vector<std::string> ArchivedHoldCodes(const std::string& filesDir);

// The surrogate count from SURROGAT.<code> and the surrogate names from the name list of the matrix
// (NAMES.<code>W for water and air, NAMES.<code>S for soil). Nothing when the surrogate file is missing;
// a surrogate the name list does not reach is named "SS n".
std::optional<MethodSurrogates> ReadMethodSurrogates(const std::string& filesDir, const std::string& code,
                                                     const std::string& matrix);

}  // namespace chemrep
