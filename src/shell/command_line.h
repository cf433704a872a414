// The command line of chemrep: what to do, where the printed reports go, and the locale of the terminal.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace chemrep {

struct CommandLine {
  // Run: the full-screen program; Batch: "chemrep batch", the batch list run without a terminal.
  enum class Action { Run, Batch, Help, Version, Refuse } action = Action::Run;
  std::optional<std::string> printer;  // --printer DEST
  std::optional<std::string> csv;      // --csv DIR
  std::optional<std::string> database;  // --database none|FILE|postgresql://...
  std::string refusal;                 // why the line was refused
};

// A command that runs without the terminal: `chemrep NAME ARGS...`. It gets the arguments after its
// name and returns the exit code.
struct Subcommand {
  const char* name;
  const char* synopsis;  // its line in the help text
  int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Every subcommand; adding one is one more line of the table in command_line.cpp.
const std::vector<Subcommand>& Subcommands();

// The subcommand the first argument names, or nullptr (then the arguments are the program's options).
const Subcommand* FindSubcommand(const std::vector<std::string>& args);

// "CHEMREP" and the version, as documents made by the program name their creator.
std::string CreatorName();

// Reads the arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Answers a command line that does not run the program (help, version, a refused line) on out or
// err; returns the exit code.
int AnswerCommandLine(const CommandLine& line, std::ostream& out, std::ostream& err);

// The directory of the CSV result files, ending with "/": --csv DIR, else $CHEMREP_CSV, else ""
// (none are written).
std::string CsvDirectory(const std::optional<std::string>& commandLine);

// Why a CSV directory cannot take the result files ("" when it can): it must be a directory that can
// be written.
std::string CsvDirectoryProblem(const std::string& dir);
// Why a printer destination that keeps each job as a file ("pdf:DIR", "text:DIR") cannot be used (its
// directory is missing or cannot be written), or "" when it can, or is another printer.
std::string PrinterDirectoryProblem(const std::string& destination);

// Takes the user's locale for the terminal; when the named locale is not installed here, UTF-8
// drawing is kept all the same when that is what it asked for.
void ChooseLocale();

}  // namespace chemrep
