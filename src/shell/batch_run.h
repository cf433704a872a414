// Batch runs: every sample of BATCH.CRP computed and printed without review.
#pragma once

namespace chemrep {

struct Program;

// Computes and prints every sample of the batch list BATCH.CRP (current directory) without review,
// deletes the list and ends the program with the "Done @ " line. A missing surrogate file stops the
// run early: the list is kept, BatchMode is cleared and the call returns.
void RunBatch(Program& p);

}  // namespace chemrep
