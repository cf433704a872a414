// The holding times of the current sample: checked once its quan file has given the date of analysis,
// and told to the analyst before its report is printed.
#pragma once
#include <string>
#include <vector>

namespace chemrep {

struct Program;

// Reads METHODS.CFG of the reference files for the current sample and checks the sample's dates against
// the holding times its method sets for its matrix, into Program::quan (methods, holdingTimes). Without
// the file, or without a section of the sample's list code, nothing is checked; a file that cannot be
// read is reported and the sample goes on. A data sheet of EPA mode has no date sampled and is not checked.
void CheckSampleHoldingTimes(Program& p);

// What the analyst is told of the check: the holding times the sample broke or could not be checked
// against, or the first line of METHODS.CFG that keeps it from being used; nothing when all is well.
// Lines of at most 58 characters, for the message window.
std::vector<std::string> HoldingTimeWarning(const Program& p);

// Shows HoldingTimeWarning in the message window and waits for a key (without a terminal: one line on
// standard error); nothing when there is nothing to say. The printed report is the same either way.
void WarnOfHoldingTimes(Program& p);

}  // namespace chemrep
