// The screen that builds the batch list.
#pragma once
#include "core/batch_list.h"

namespace chemrep {

struct Program;

// Builds a new BATCH.CRP on the batch entry screen, one sample per entry, then shows the batch mode
// warning.
void EditBatchList(Program& p);

}  // namespace chemrep
