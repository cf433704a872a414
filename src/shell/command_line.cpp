// Reads chemrep's options: the printer destination, the help text and the version.
#include "shell/command_line.h"

#include <clocale>
#include <cstdlib>

#include "shell/print_command.h"

namespace chemrep {
namespace {

const std::vector<Subcommand> kSubcommands = {
    {"print", "print IN.PRN -o OUT.pdf|OUT.txt [--codes PRINTER.CFG]", RunPrintCommand},
};

void Usage(std::ostream& out) {
  out << "Usage: chemrep [--printer DEST] [--help] [--version]\n";
  for (const Subcommand& command : kSubcommands) out << "       chemrep " << command.synopsis << "\n";
  out << "\n"
         "CHEMREP turns GC/MS and GC quantitation reports (quan files) into printed laboratory reports.\n"
         "It runs full screen (80 x 25) in the terminal and works in the current directory, where it\n"
         "keeps CHEMREP.CFG (program settings), PRINTER.CFG (printer codes) and BATCH.CRP (batch list).\n"
         "\n"
         "  --printer DEST  where printed reports go: a file or device (appended to), or |command args\n"
         "                  to feed a print command (run without a shell), e.g. '|lp -d lab -o raw',\n"
         "                  or pdf:DIR / text:DIR to keep every report as a PDF or text file in DIR.\n"
         "                  Default: $CHEMREP_PRINTER, else the file LPT1.PRN in the current directory.\n"
         "  --help          this text\n"
         "  --version       the version\n"
         "\n"
         "  print           turns a printed file such as LPT1.PRN into a PDF document or plain text,\n"
         "                  read with the printer codes of PRINTER.CFG here (or the file --codes names).\n";
}

bool NamesUtf8(const std::string& name) {
  for (const char* spelling : {"UTF-8", "utf8", "UTF8", "utf-8"})
    if (name.find(spelling) != std::string::npos) return true;
  return false;
}

}  // namespace

const std::vector<Subcommand>& Subcommands() { return kSubcommands; }

const Subcommand* FindSubcommand(const std::vector<std::string>& args) {
  if (args.empty()) return nullptr;
  for (const Subcommand& command : kSubcommands)
    if (args[0] == command.name) return &command;
  return nullptr;
}

std::string CreatorName() { return std::string("CHEMREP ") + CHEMREP_VERSION; }

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (arg == "--printer") {
      if (i + 1 >= args.size()) {
        line.action = CommandLine::Action::Refuse;
        line.refusal = "--printer needs a destination (a file, a device or |command)";
        return line;
      }
      line.printer = args[++i];
    } else if (arg.rfind("--printer=", 0) == 0) {
      line.printer = arg.substr(10);
    } else {
      line.action = CommandLine::Action::Refuse;
      line.refusal = "unknown option " + arg;
      return line;
    }
  }
  return line;
}

int AnswerCommandLine(const CommandLine& line, std::ostream& out, std::ostream& err) {
  switch (line.action) {
    case CommandLine::Action::Help:
      Usage(out);
      return 0;
    case CommandLine::Action::Version:
      out << "CHEMREP " << CHEMREP_VERSION << "\n";
      return 0;
    case CommandLine::Action::Refuse:
      err << "chemrep: " << line.refusal << "\n";
      if (line.refusal.rfind("unknown option", 0) == 0) Usage(err);
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  return 0;
}

void ChooseLocale() {
  if (std::setlocale(LC_ALL, "")) return;
  for (const char* name : {std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")}) {
    if (!name || !*name) continue;
    if (NamesUtf8(name)) std::setlocale(LC_CTYPE, "C.UTF-8");
    return;
  }
}

}  // namespace chemrep
