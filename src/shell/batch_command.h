// "chemrep batch": the batch list run with no terminal at all, as cron or setsid start it.
#pragma once
#include <atomic>
#include <functional>
#include <ostream>

namespace chemrep {

struct CommandLine;
struct Program;

// Exit statuses of a batch run without a terminal.
constexpr int kBatchAllPrinted = 0, kBatchStopped = 1, kBatchUsage = 2;

struct HeadlessBatchOptions {
  bool progress = false;                        // a line per printed sample ("2/3 RUN2.VO printed")
  const std::atomic<bool>* stop = nullptr;      // set: stop after the current sample
};

// Runs the start-up and then the batch list on a program whose console draws nothing (the path a
// batch named on the entry screen takes). Message windows and the progress lines go to err, the
// "Done @ " line to out. Returns kBatchAllPrinted when every record printed, else kBatchStopped.
int RunHeadlessBatch(Program& p, std::ostream& out, std::ostream& err, const HeadlessBatchOptions& options);

// The whole command: the printer and CSV directory of the command line, a headless console, SIGTERM
// turned into a stop after the current sample, progress lines when standard error is a terminal.
int RunBatchCommand(const CommandLine& line);

}  // namespace chemrep
