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

// How a batch run that did not end the program came back. Each time the list keeps only the records
// not yet printed, so that a later run prints none twice.
enum class BatchStop {
  SurrogateFileMissing,  // reported, with the record it stopped at
  Failed,                // a record failed: reported, with the record
  Stopped,               // on request
  Busy,                  // another copy is running the list: told, nothing printed
};

// Computes and prints every sample of the batch list BATCH.CRP (current directory) without review,
// deletes the list and ends the program with the "Done @ " line. The list is held for the run, and each
// record's outputs are one unit kept in the batch journal (BATCH.JNL), so a run killed at any moment
// is taken up by the next with every record printed once. A missing surrogate file, a failing record
// or a stop requested between records leaves in the list only the records not yet printed, clears
// BatchMode and returns.
BatchStop RunBatch(Program& p, const BatchWatch& watch = {});

}  // namespace chemrep
