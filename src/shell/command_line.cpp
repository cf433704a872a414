// Reads chemrep's options: the printer destination, the help text and the version.
#include "shell/command_line.h"

#include <clocale>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/audit_command.h"
#include "shell/batch_command.h"
#include "shell/demo_command.h"
#include "shell/edd_command.h"
#include "shell/print_command.h"
#include "shell/qc_command.h"
#include "shell/results_command.h"
#include "shell/signature_command.h"

namespace chemrep {
namespace {

// chemrep batch [--printer DEST] [--csv DIR]: the options of the program, read by ParseCommandLine.
int RunBatchSubcommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The arguments arrive without the subcommand's own word, but ParseCommandLine knows a batch run
  // only by "batch" in first place. The word is therefore put back: "--csv out" is parsed as
  // "batch --csv out".
  std::vector<std::string> line = {"batch"};
  line.insert(line.end(), args.begin(), args.end());
  const CommandLine parsed = ParseCommandLine(line);
  // With "batch" in front the parser can return only Batch, Help, Version or Refuse, so whatever
  // is not Batch has an answer to print. The two streams serve that answer alone; RunBatchCommand
  // writes to std::cout and std::cerr itself.
  if (parsed.action != CommandLine::Action::Batch) return AnswerCommandLine(parsed, out, err);
  return RunBatchCommand(parsed);
}

// A row holds the word FindSubcommand matches, the synopsis Usage prints, in this order, and the
// function to run. A new row is found and listed at once, but its explanation in Usage has to be
// written by hand.
const std::vector<Subcommand> kSubcommands = {
    {"batch", "batch [--printer DEST] [--csv DIR] [--database DB]", RunBatchSubcommand},
    {"print", "print IN.PRN -o OUT.pdf|OUT.txt [--codes PRINTER.CFG]", RunPrintCommand},
    {"qc", "qc CODE [--matrix water|soil|air] [--since MM-DD-YYYY] [-o DIR] [--files DIR] [--database DB] "
           "[--freeze [--effective MM-DD-YYYY]] [--limits]",
     RunQcCommand},
    {"results", "results [--sample LABNO] [--client-sample ID] [--compound NAME|CAS] [--code XX] [--since DATE] "
                "[--until DATE] [--format table|csv|json]",
     RunResultsCommand},
    {"store", "store import", RunStoreCommand},
    {"review", "review LABNO [--database DB] [--files DIR]", RunReviewCommand},
    {"approve", "approve LABNO [--database DB] [--files DIR]", RunApproveCommand},
    {"audit", "audit verify [FILE] [--files DIR]", RunAuditCommand},
    {"edd", "edd [--sample LABNO ...] [--sdg SDG] [--since DATE] [--until DATE] [--format equis-3file|equis-4file] "
            "[--allow-missing] [--database DB] [--files DIR] -o DIR|--check FILE.zip",
     static_cast<int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&)>(RunEddCommand)},
    {"demo", "demo DIR", RunDemoCommand},
};

// The synopsis lines come from kSubcommands while the text under them is fixed, so a changed
// option usually needs an edit in both places. The stream is the caller's choice: out for --help,
// err after an unknown option.
void Usage(std::ostream& out) {
  out << "Usage: chemrep [--printer DEST] [--csv DIR] [--database DB] [--help] [--version]\n";
  for (const Subcommand& command : kSubcommands) out << "       chemrep " << command.synopsis << "\n";
  out << "\n"
         "CHEMREP turns GC/MS and GC quantitation reports (quan files) into printed laboratory reports.\n"
         "It runs full screen (80 x 25) in the terminal and works in the current directory, where it\n"
         "keeps CHEMREP.CFG (program settings), PRINTER.CFG (printer codes) and BATCH.CRP (batch list).\n"
         "\n"
         "  batch           runs BATCH.CRP of the current directory without a terminal (for cron): no\n"
         "                  screen, every message on standard error as one line, its failure number\n"
         "                  first, and a progress line per sample when standard error is a terminal.\n"
         "                  Exit status 0 when every record printed (the list is then deleted), 1 when\n"
         "                  the run stopped on a failure (the list is kept as it was), 2 for a usage\n"
         "                  error. SIGTERM stops the run after the current sample and leaves in\n"
         "                  BATCH.CRP only the records not yet printed (exit status 1).\n"
         "  print           turns a printed file such as LPT1.PRN into a PDF document or plain text,\n"
         "                  read with the printer codes of PRINTER.CFG here (or the file --codes names).\n"
         "  qc              sets in-house surrogate control limits (mean +/- 2 and 3 standard deviations)\n"
         "                  from the archived surrogate hold files of a method and draws its control\n"
         "                  charts: QCLIMITS-CODE-matrix.csv, QCPOINTS-CODE-matrix.csv and\n"
         "                  QCCHART-CODE-matrix.pdf in DIR, a summary of the limits on standard output.\n"
         "                  Exit status 1 when there is nothing to chart. chemrep qc --help tells more.\n"
         "  results         finds the kept results of printed reports again, by lab or client sample\n"
         "                  number, compound name or CAS number, list code and dates analysed, as a\n"
         "                  table, CSV or JSON. chemrep results --help tells more.\n"
         "  store import    keeps the archived surrogate hold files (SR<digits>.CODE) of the reference-file\n"
         "                  directory in the results database once, for chemrep qc.\n"
         "  review LABNO    signs the kept results of a lab sample number as reviewed by you (login\n"
         "                  name, full name, time); approve LABNO signs them as approved, which needs a\n"
         "                  review and an approver who neither printed the report nor reviewed it. A\n"
         "                  change of the results afterwards voids the signatures.\n"
         "  audit verify    checks the SHA-256 chain of AUDIT.LOG (or FILE): \"n lines, intact\" and\n"
         "                  exit status 0, or the first line that breaks the chain and exit status 1.\n"
         "  edd             writes the electronic data deliverable (EQuIS Sample_v3, TestResultQC_v3\n"
         "                  and Batch_v3, or the 4-file layout) of the kept reports as one zip archive\n"
         "                  <ID>.<FACILITY>.<Format>.zip in DIR, from the results database and\n"
         "                  METHODS.CFG; --check FILE.zip lists the rows of a deliverable that break its\n"
         "                  rules. chemrep edd --help tells more.\n"
         "  demo DIR        copies the demo laboratory into DIR (made when missing; refused when it is\n"
         "                  not empty), to try CHEMREP there: cd DIR && chemrep\n"
         "  --printer DEST  where printed reports go: a file or device (appended to), or |command args\n"
         "                  to feed a print command (run without a shell), e.g. '|lp -d lab -o raw',\n"
         "                  or pdf:DIR / text:DIR to keep every report as a PDF or text file in DIR.\n"
         "                  Default: $CHEMREP_PRINTER, else the file LPT1.PRN in the current directory.\n"
         "  --csv DIR       also writes every printed quantitation report as DIR/<quan file>.csv (a row\n"
         "                  per compound) and every surrogate report as DIR/SRxxnnnn.csv (its worksheet's\n"
         "                  table); a name already taken gets -2, -3 ... Default: $CHEMREP_CSV, else none.\n"
         "  --database DB   where every printed report and its results are kept: none, a database\n"
         "                  file, or postgresql://HOST/NAME for a laboratory's server (user, password\n"
         "                  and socket as libpq finds them: PGPASSFILE, PGSERVICE, ~/.pgpass).\n"
         "                  Default: $CHEMREP_DATABASE, else CHEMREP.DB in the reference-file directory.\n"
         "  --help          this text\n"
         "  --version       the version\n"
         "\n"
         "AUDIT.LOG in the directory of the reference files records every amount or qualifier changed\n"
         "on the review screen with the reason given, every saved reference file and setting, every\n"
         "printed report, batch run, freeze of control limits and signature: ISO 8601 time, login name,\n"
         "what happened, and a SHA-256 chain over the lines. A change that cannot be recorded there is\n"
         "not taken.\n"
         "\n"
         "The manual page chemrep(1) tells more: the keys, the files and the examples.\n";
}

// Looks for the spelling anywhere in the name, so "en_US.UTF-8" and "de_DE.utf8@euro" both match.
// The search is case-sensitive: a mixed spelling such as "Utf-8" does not.
bool NamesUtf8(const std::string& name) {
  for (const char* spelling : {"UTF-8", "utf8", "UTF8", "utf-8"})
    if (name.find(spelling) != std::string::npos) return true;
  return false;
}

}  // namespace

// Hands out the table itself, not a copy. It is built during static initialisation, so another
// file's static initialisers must not rely on it.
const std::vector<Subcommand>& Subcommands() { return kSubcommands; }

// Only the first argument is compared, and it must match exactly. Null means that no subcommand
// leads the line. The pointer goes into the constant table, so it stays good while the program
// runs and is not the caller's to free.
const Subcommand* FindSubcommand(const std::vector<std::string>& args) {
  if (args.empty()) return nullptr;
  for (const Subcommand& command : kSubcommands)
    if (args[0] == command.name) return &command;
  return nullptr;
}

// The same words that --version prints; keep the two alike.
std::string CreatorName() { return std::string("CHEMREP ") + CHEMREP_VERSION; }

// Reads from left to right and stops at the first --help, --version or refusal: "--help --bogus"
// gives the help, "--bogus --help" a refusal. A repeated option keeps its last value. Nothing is
// looked up on the disk here; whether the directories exist is asked later through
// CsvDirectoryProblem and PrinterDirectoryProblem.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  size_t first = 0;
  // Subcommands come first on the line.
  if (!args.empty() && args[0] == "batch") {
    line.action = CommandLine::Action::Batch;
    // Steps over the word itself, which the loop would refuse as an unknown option. That is also
    // what happens to "batch" further along, as in "--csv out batch".
    first = 1;
  }
  for (size_t i = first; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Overwrites Batch as well, so "batch --help" prints the help and runs nothing.
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (arg == "--printer") {
      // Only a missing value is refused here; an empty one is taken, unlike with --csv and
      // --database.
      if (i + 1 >= args.size()) {
        line.action = CommandLine::Action::Refuse;
        line.refusal = "--printer needs a destination (a file, a device or |command)";
        return line;
      }
      // The increment consumes the value so that the loop does not read it as an option. Whatever
      // comes next is the value, even when it begins with a dash.
      line.printer = args[++i];
    } else if (arg.rfind("--printer=", 0) == 0) {
      // 10 is the length of "--printer=", so "--printer=pdf:out" leaves "pdf:out".
      line.printer = arg.substr(10);
    } else if (arg == "--csv") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        line.action = CommandLine::Action::Refuse;
        line.refusal = "--csv needs a directory";
        return line;
      }
      line.csv = args[++i];
    } else if (arg.rfind("--csv=", 0) == 0 && arg.size() > 6) {
      // 6 is the length of "--csv=". The size test above keeps a bare "--csv=" out of this branch,
      // and it ends as an unknown option.
      line.csv = arg.substr(6);
    } else if (arg == "--database") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        line.action = CommandLine::Action::Refuse;
        line.refusal = "--database needs none, a database file or a postgresql:// address";
        return line;
      }
      line.database = args[++i];
    } else if (arg.rfind("--database=", 0) == 0 && arg.size() > 11) {
      // 11 is the length of "--database=": "--database=none" leaves "none". With nothing after the
      // equals sign it is refused below, as for --csv.
      line.database = arg.substr(11);
    } else {
      line.action = CommandLine::Action::Refuse;
      // AnswerCommandLine recognises this refusal by its opening words, so "unknown option" must
      // stay at the front. Bare words that are no option land here too.
      line.refusal = "unknown option " + arg;
      return line;
    }
  }
  return line;
}

// Prints what a line that runs nothing has to say and returns the exit status. Run and Batch print
// nothing and give 0, so a caller must pick them out beforehand, as RunBatchSubcommand does with
// Batch.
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
      // A misspelt option gets the whole usage text; a missing value gets only its own line.
      if (line.refusal.rfind("unknown option", 0) == 0) Usage(err);
      return 2;
    case CommandLine::Action::Run:
    case CommandLine::Action::Batch:
      break;
  }
  return 0;
}

// The command line outranks CHEMREP_CSV, which is read only when the option was not given. An
// empty result means that no CSV files are wanted.
std::string CsvDirectory(const std::optional<std::string>& commandLine) {
  std::string dir;
  if (commandLine) {
    dir = *commandLine;
  } else if (const char* env = std::getenv("CHEMREP_CSV")) {
    dir = env;
  }
  // The closing slash lets a file name be appended directly: "out" becomes "out/", "out/" stays.
  // An empty string must be left alone, since it has no last character to look at and a lone slash
  // would name the root directory.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// Returns the complaint, or "" when there is none. Call it only with a directory named: stat fails
// on an empty path, which would be reported as missing, so RunBatchCommand tests for empty first.
// A symbolic link to a directory passes, because stat follows it.
std::string CsvDirectoryProblem(const std::string& dir) {
  struct stat st{};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "the CSV directory " + dir + " does not exist";
  // Making a file in a directory takes both write and search permission. The answer holds for this
  // moment only, so a later write can still fail.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return "the CSV directory " + dir + " cannot be written";
  return "";
}

// Only pdf: and text: destinations are directories. A file, a device or a |command matches neither
// prefix and gives "", which says nothing about whether that printer will work.
std::string PrinterDirectoryProblem(const std::string& destination) {
  for (const std::string prefix : {"pdf:", "text:"}) {
    if (destination.rfind(prefix, 0) != 0) continue;
    // A bare "pdf:" stands for the current directory; "pdf:out" checks "out".
    const std::string dir = destination.size() == prefix.size() ? "." : destination.substr(prefix.size());
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
      return "the printer directory " + dir + " does not exist";
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return "the printer directory " + dir + " cannot be written";
  }
  return "";
}

void ChooseLocale() {
  // setlocale returns null and changes nothing when the environment names a locale the system does
  // not have. Only then is the rest needed.
  if (std::setlocale(LC_ALL, "")) return;
  // This is the order in which the variables outrank each other for the character type.
  for (const char* name : {std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")}) {
    // An empty variable counts as unset, and null has to be tested before the first character is
    // read.
    if (!name || !*name) continue;
    // Only the character type is replaced, so number and date formats stay as they were. With
    // LANG=en_US.UTF-8 not installed, text is still handled as UTF-8, provided the system has
    // C.UTF-8.
    if (NamesUtf8(name)) std::setlocale(LC_CTYPE, "C.UTF-8");
    // The first variable that is set decides, UTF-8 or not: LC_ALL=de_DE.ISO-8859-1 is not passed
    // over for a LANG that names UTF-8.
    return;
  }
}

}  // namespace chemrep
