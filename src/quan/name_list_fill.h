// Builds the quan table from the name list with zero amounts, for results the analyst types in.
#pragma once

namespace chemrep {

struct Program;
struct Sample;

// The quan table of the sample's name list (FillFromNameList): one entry per record with its number,
// code and name and the amount "       0 ". The run has no time of analysis, and its sample name is
// the lab sample number. A missing list gives no compounds and is not created. A list of more than 120
// records is refused (failure 9).
void NameListFill(Program& p);

// The header of a run whose amounts come from the name list: it has no time of analysis, and its
// sample is the lab's.
void TakeTypedRunHeader(Sample& s);

}  // namespace chemrep
