// The quantitation report loop: entry, computation and printing of one sample after another.
#pragma once

namespace chemrep {

struct Program;

// Samples are entered, computed and printed until the quan file name is left blank or the batch
// list is named; a batch run follows in that case. Used by main-menu line 1 and the EPA forms menu.
void QuanReportLoop(Program& p);

// One sample entered or read from the batch list: its surrogate parameters, the computation, the line
// of the surrogate hold file and the printed report.
void ComputeAndPrintSample(Program& p);

}  // namespace chemrep
