// CHEMREP: turns the instrument's quantitation reports into the laboratory's printed reports.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/printer.h"
#include "platform/terminal.h"
#include "shell/chemrep.h"
#include "shell/program.h"

namespace {

void Usage(std::ostream& out) {
  out << "Usage: chemrep [--printer DEST] [--help] [--version]\n"
         "\n"
         "CHEMREP turns GC/MS and GC quantitation reports (quan files) into printed laboratory reports.\n"
         "It runs full screen (80 x 25) in the terminal and works in the current directory, where it\n"
         "keeps CHEMREP.CFG (program settings), PRINTER.CFG (printer codes) and BATCH.CRP (batch list).\n"
         "\n"
         "  --printer DEST  where printed reports go: a file or device (appended to), or |command args\n"
         "                  to feed a print command (run without a shell), e.g. '|lp -d lab -o raw'.\n"
         "                  Default: $CHEMREP_PRINTER, else the file LPT1.PRN in the current directory.\n"
         "  --help          this text\n"
         "  --version       the version\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> printerArg;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Usage(std::cout);
      return 0;
    }
    if (arg == "--version") {
      std::cout << "CHEMREP " << CHEMREP_VERSION << "\n";
      return 0;
    }
    if (arg == "--printer") {
      if (i + 1 >= argc) {
        std::cerr << "chemrep: --printer needs a destination (a file, a device or |command)\n";
        return 2;
      }
      printerArg = argv[++i];
    } else if (arg.rfind("--printer=", 0) == 0) {
      printerArg = arg.substr(10);
    } else {
      std::cerr << "chemrep: unknown option " << arg << "\n";
      Usage(std::cerr);
      return 2;
    }
  }
  if (!std::setlocale(LC_ALL, "")) {
    // The named locale is not installed here: keep UTF-8 drawing when that is what it asked for.
    const char* names[] = {std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")};
    for (const char* name : names) {
      if (!name || !*name) continue;
      const std::string wanted = name;
      if (wanted.find("UTF-8") != std::string::npos || wanted.find("utf8") != std::string::npos ||
          wanted.find("UTF8") != std::string::npos || wanted.find("utf-8") != std::string::npos)
        std::setlocale(LC_CTYPE, "C.UTF-8");
      break;
    }
  }

  std::string farewell;
  int code = 0;
  try {
    auto printer = chemrep::MakePrinter(chemrep::PrinterDestination(printerArg));
    chemrep::SystemClock clock;
    auto terminal = chemrep::TerminalBackend::OpenTty();
    try {
      chemrep::Console console(*terminal);
      chemrep::Program program(console, *printer, clock);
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
