// Runs the batch list without a terminal, for overnight batches started by cron.
#include "shell/batch_command.h"

#include <signal.h>
#include <unistd.h>

#include <iostream>

#include "core/batch_journal.h"
#include "core/batch_list.h"
#include "core/error_window.h"
#include "core/program.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "paper/page_file_printer.h"
#include "platform/printer.h"
#include "shell/batch_run.h"
#include "shell/command_line.h"
#include "shell/start_up.h"
#include "store/results_store.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

std::atomic<bool> termRequested{false};

void OnTerm(int) { termRequested.store(true); }

// Runs a step; a failure is reported (its line goes to standard error) and the run counts as stopped.
template <typename F>
int Reported(Program& p, F&& step) {
  try {
    return step();
  } catch (const Failure& f) {
    ReportError(p, f);
    return kBatchStopped;
  }
}

}  // namespace

int RunHeadlessBatch(Program& p, std::ostream& out, std::ostream& err, const HeadlessBatchOptions& options) {
  try {
    return Reported(p, [&] {
      StartUp(p);
      // As when the analyst names the batch list on the entry screen.
      p.quan.BatchMode = true;
      p.sample.QuanFileName = Pad("BATCH", 14);
      p.sample.NameListFile = Pad(kBatchFileName, 14);
      if (!p.files.CanRead(kBatchFileName)) {
        // Run every night by cron: a night without a list is no failure. A journal of a list that is
        // gone is of no use to any later list.
        RemoveFile(kBatchJournalName);
        out << "chemrep batch: nothing to print\n";
        return kBatchAllPrinted;
      }
      BatchWatch watch;
      if (options.progress)
        watch.printed = [&err](long done, long count, const std::string& quanFile) {
          err << done << "/" << count << " " << quanFile << " printed\n";
          err.flush();
        };
      if (options.stop) watch.stopRequested = [stop = options.stop] { return stop->load(); };
      if (RunBatch(p, watch) == BatchStop::Stopped) {
        err << "chemrep batch: stopped on request; BATCH.CRP keeps the records not yet printed\n";
      }
      return kBatchStopped;
    });
  } catch (const ProgramEnd& end) {
    // The last line of a run that could not go on is a message: it goes with the others.
    if (!end.farewell.empty()) (end.code == 0 ? out : err) << end.farewell << "\n";
    if (end.code == 0 && p.reportsNotStored > 0) {
      // Every record printed, but not every report was kept: said once more at the end.
      err << "chemrep batch: " << p.reportsNotStored << " printed report" << (p.reportsNotStored == 1 ? " was" : "s were")
          << " not kept in the results database\n";
      return kBatchStopped;
    }
    return end.code == 0 ? kBatchAllPrinted : kBatchStopped;
  }
}

int RunBatchCommand(const CommandLine& line) {
  const std::string csv = CsvDirectory(line.csv);
  if (!csv.empty()) {
    if (const std::string problem = CsvDirectoryProblem(csv); !problem.empty()) {
      std::cerr << "chemrep: " << problem << "\n";
      return kBatchUsage;
    }
  }
  if (const std::string problem = PrinterDirectoryProblem(PrinterDestination(line.printer)); !problem.empty()) {
    std::cerr << "chemrep: " << problem << "\n";
    return kBatchUsage;
  }
  struct sigaction term{};
  term.sa_handler = OnTerm;
  sigemptyset(&term.sa_mask);
  term.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &term, nullptr);

  try {
    SystemClock clock;
    RunPrinter printer = OpenRunPrinter(PrinterDestination(line.printer), clock, CreatorName());
    HeadlessBackend backend(std::cerr);
    Console console(backend);
    Program program(console, *printer.sink, clock);
    program.CsvDir = csv;
    program.printerDestination = PrinterDestination(line.printer);
    program.databaseChoice = ChosenDatabase(line.database);
    const CodesLentToPages lentCodes(printer.pages, program.PrinterCodes);
    HeadlessBatchOptions options;
    options.progress = ::isatty(STDERR_FILENO) == 1;
    options.stop = &termRequested;
    return RunHeadlessBatch(program, std::cout, std::cerr, options);
  } catch (const std::exception& e) {
    std::cerr << "chemrep batch: " << e.what() << "\n";
    return kBatchStopped;
  }
}

}  // namespace chemrep
