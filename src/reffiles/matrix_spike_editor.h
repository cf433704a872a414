// The maintenance dialogue of a method's matrix spike file: new files, edited entries, updated concentrations.
#pragma once
#include "lab/matrix_spike_file.h"

namespace chemrep {

struct Program;

// Creates (N), edits (E) or updates the concentrations of (U) FilesDir + MATRIX. + code, starting on
// the selection screen. Failures of the file layer propagate to the file maintenance menu.
void EditMatrixSpikeFile(Program& p);

}  // namespace chemrep
