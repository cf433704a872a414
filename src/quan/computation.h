// The quantitation of the current sample: its quan table read, reviewed and computed into results.
#pragma once

namespace chemrep {

struct Program;

// Reads the quan file (or fills the quan table from the name list in GC entry mode), takes the
// smallest target MDL of a new list code or matrix, lets the analyst review the amounts (unless in a
// batch run), then computes the results (ComputeResults). Refuses (failure 9) a name list of more
// than 120 records or one too short for the surrogate file's internal standards and surrogates before
// the review.
void ComputeSample(Program& p);

// The results of the quan table as it stands (Quantify), with the options of the settings (in EPA mode
// those of the data sheet): into the sample's results, and its mask carried to the next sample. The
// quan table is not changed, so computing twice gives the same results.
void ComputeResults(Program& p);

}  // namespace chemrep
