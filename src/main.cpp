// CHEMREP: turns the instrument's quantitation reports into the laboratory's printed reports.
#include <iostream>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/printer.h"
#include "platform/terminal.h"
#include "shell/batch_command.h"
#include "shell/command_line.h"
#include "shell/demo_command.h"
#include "shell/start_up.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "demo")
    return chemrep::RunDemoCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  const chemrep::CommandLine line = chemrep::ParseCommandLine(args);
  // Subcommands: each runs on its own and gives the exit status.
  if (line.action == chemrep::CommandLine::Action::Batch) return chemrep::RunBatchCommand(line);
  if (line.action != chemrep::CommandLine::Action::Run) return chemrep::AnswerCommandLine(line, std::cout, std::cerr);
  const std::string csv = chemrep::CsvDirectory(line.csv);
  if (!csv.empty()) {
    if (const std::string problem = chemrep::CsvDirectoryProblem(csv); !problem.empty()) {
      std::cerr << "chemrep: " << problem << "\n";
      return 2;
    }
  }
  chemrep::ChooseLocale();

  std::string farewell;
  int code = 0;
  try {
    auto printer = chemrep::MakePrinter(chemrep::PrinterDestination(line.printer));
    chemrep::SystemClock clock;
    auto terminal = chemrep::TerminalBackend::OpenTty();
    try {
      chemrep::Console console(*terminal);
      chemrep::Program program(console, *printer, clock);
      program.CsvDir = csv;
      chemrep::RunProgram(program);
    } catch (const chemrep::ProgramEnd& end) {
      code = end.code;
      farewell = end.farewell;
    } catch (const std::exception& e) {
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
  if (!farewell.empty()) std::cout << farewell << "\n";
  return code;
}
