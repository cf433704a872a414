// The quantitation report loop: entry, computation and printing of one sample after another.
#pragma once

namespace chemrep {

struct Program;

// Samples are entered, computed and printed until the quan file name is left blank or the batch
// list is named; a batch run follows in that case. Used by main-menu line 1 and the EPA forms menu.
void QuanReportLoop(Program& p);

}  // namespace chemrep
