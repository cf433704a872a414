// The quantitation computation: reported values, U/J/ND flags, surrogate recoveries and the print mask.
#pragma once
#include <string>

namespace chemrep {

struct Program;

// Reads the quan file (or fills the quan table from the name list in GC entry mode), chooses the
// print mask, lets the analyst review the amounts (unless in a batch run), then walks the name list
// into ResultTable: flags "U", "J" or "ND", surrogate recoveries, concentrations rounded by
// magnitude. In EPA mode the J-value, CAS and cutoff settings are forced for the computation and
// restored afterwards, also when a failure leaves it. Refuses (RefuseInput) a name list of more than
// 120 records or one too short for the surrogate file's internal standards and surrogates.
void ComputeSample(Program& p);

// What follows the review: walks the name list (the directory is put in front of NameListFile),
// scales the target amounts of QuanTable by the base multiplier and fills ResultTable, ResultCount,
// FirstTarget and ListUnits from QuanTable as it stands. ComputeSample ends with it.
void ComputeResults(Program& p);

// The magnitude rounding of a reported target value (double precision; the small bounds and addends
// are the single-precision values of 0.001, 0.005, 0.01, 0.05 and 0.1).
double RoundByMagnitude(double v);

// The concentration mask for the smallest MDL times the sample factor; current when h is smaller
// than every threshold.
std::string MaskForSmallestLimit(float h, const std::string& current);

}  // namespace chemrep
