// Batch runs: every sample of BATCH.CRP computed and printed without review.
#pragma once
#include <functional>
#include <string>

namespace chemrep {

struct Program;

// What a caller of a batch run may follow and decide between records.
struct BatchWatch {
  // After each printed record: how many are done, how many the list holds, the record's quan file.
  std::function<void(long done, long count, const std::string& quanFile)> printed;
  // Asked after each printed record but the last: true stops the run there.
  std::function<bool()> stopRequested;
};

// How a batch run that did not end the program came back.
enum class BatchStop {
  SurrogateFileMissing,  // reported; the list is kept whole for another try
  Stopped,               // on request; the list keeps the records not yet run
};

// Computes and prints every sample of the batch list BATCH.CRP (current directory) without review,
// deletes the list and ends the program with the "Done @ " line. A missing surrogate file stops the
// run early: the list is kept, BatchMode is cleared and the call returns. A stop requested between
// records leaves in the list only the records not yet printed (so a later run prints none twice),
// clears BatchMode and returns.
BatchStop RunBatch(Program& p, const BatchWatch& watch = {});

}  // namespace chemrep
