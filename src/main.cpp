// CHEMREP: turns the instrument's quantitation reports into the laboratory's printed reports.
#include <iostream>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "paper/page_file_printer.h"
#include "platform/printer.h"
#include "platform/terminal.h"
#include "shell/command_line.h"
#include "shell/start_up.h"
#include "store/results_store.h"

// Runs a subcommand and returns its code, or else parses the options and starts the interactive
// program. The CSV and printer directories are checked before the terminal is opened, so a bad one
// is reported on the ordinary screen with code 2. The session ends through a ProgramEnd exception,
// whose code and farewell are kept until the terminal is restored. Other caught errors print a
// message and return 1.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The commands without a terminal (chemrep batch, chemrep print ...) are listed in command_line.cpp.
  if (const chemrep::Subcommand* command = chemrep::FindSubcommand(args))
    return command->run(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  const chemrep::CommandLine line = chemrep::ParseCommandLine(args);
  if (line.action != chemrep::CommandLine::Action::Run) return chemrep::AnswerCommandLine(line, std::cout, std::cerr);
  const std::string csv = chemrep::CsvDirectory(line.csv);
  if (!csv.empty()) {
    if (const std::string problem = chemrep::CsvDirectoryProblem(csv); !problem.empty()) {
      std::cerr << "chemrep: " << problem << "\n";
      return 2;
    }
  }
  if (const std::string problem = chemrep::PrinterDirectoryProblem(chemrep::PrinterDestination(line.printer));
      !problem.empty()) {
    std::cerr << "chemrep: " << problem << "\n";
    return 2;
  }
  chemrep::ChooseLocale();

  std::string farewell;
  int code = 0;
  try {
    chemrep::SystemClock clock;
    chemrep::RunPrinter printer =
        chemrep::OpenRunPrinter(chemrep::PrinterDestination(line.printer), clock, chemrep::CreatorName());
    // Declared outside the inner try so that it outlives the console and program and can still be
    // restored in the handler and after it.
    auto terminal = chemrep::TerminalBackend::OpenTty();
    try {
      chemrep::Console console(*terminal);
      chemrep::Program program(console, *printer.sink, clock);
      program.CsvDir = csv;
      program.printerDestination = chemrep::PrinterDestination(line.printer);
      program.databaseChoice = chemrep::ChosenDatabase(line.database);
      // Page files are read with the run's printer codes, as loaded at start-up and set on the printer
      // screen.
      const chemrep::CodesLentToPages lentCodes(printer.pages, program.PrinterCodes);
      chemrep::RunProgram(program);
    } catch (const chemrep::ProgramEnd& end) {
      code = end.code;
      farewell = end.farewell;
    } catch (const std::exception& e) {
      // Restoring comes first so that the message is written to the ordinary screen, not into the
      // program's display.
      terminal->Restore();
      std::cerr << "chemrep: " << e.what() << "\n";
      return 1;
    }
    terminal->Restore();
  } catch (const chemrep::Failure& f) {
    std::cerr << "chemrep: failure " << f.number << ": " << f.detail << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "chemrep: " << e.what() << "\n";
    return 1;
  }
  // Printed last, with the terminal restored: to standard output for code 0, otherwise to standard
  // error.
  if (!farewell.empty()) (code == 0 ? std::cout : std::cerr) << farewell << "\n";
  return code;
}
