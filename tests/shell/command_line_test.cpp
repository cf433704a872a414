// The command line: help and version answer without starting the program, --printer names where the
// reports go, and an unknown option or a --printer without destination is refused with exit code 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "shell/command_line.h"

namespace chemrep::testing {
namespace {

// Checks how the words of a command line become an action, option values and an exit code, without
// starting the program. Answered sends the words through ParseCommandLine and AnswerCommandLine
// with string streams in place of the terminal, so that a test can compare the code, the output
// and the error text of one call. Tests that care only for the parse read the fields of
// CommandLine directly. The CSV directory is checked apart, since the environment and the file
// system take part there too.
struct Answer {
  int code;
  std::string out, err;
};

Answer Answered(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = AnswerCommandLine(ParseCommandLine(args), out, err);
  return {code, out.str(), err.str()};
}

TEST(CommandLine, HelpAndVersionAnswerWithoutRunning) {
  for (const char* help : {"--help", "-h"}) {
    EXPECT_EQ(ParseCommandLine({help}).action, CommandLine::Action::Help) << help;
    const Answer a = Answered({help});
    EXPECT_EQ(a.code, 0);
    // rfind with position 0 can match only at the very start, so a result of 0 means the help
    // opens with these two lines, whatever follows them.
    EXPECT_EQ(a.out.rfind("Usage: chemrep [--printer DEST] [--csv DIR] [--database DB] [--help] [--version]\n"
                          "       chemrep batch [--printer DEST] [--csv DIR] [--database DB]\n",
                          0),
              0u)
        << a.out;
    for (const char* topic : {"--printer DEST", "--csv DIR", "SIGTERM", "AUDIT.LOG", "Exit status 0"})
      EXPECT_NE(a.out.find(topic), std::string::npos) << topic;
    EXPECT_EQ(a.err, "");
  }
  // The first answer given wins, whatever follows it.
  EXPECT_EQ(ParseCommandLine({"--help", "--bogus"}).action, CommandLine::Action::Help);

  const Answer v = Answered({"--version"});
  EXPECT_EQ(v.code, 0);
  EXPECT_EQ(v.out, "CHEMREP 3.10\n");
  EXPECT_EQ(v.err, "");
}

TEST(CommandLine, PrinterNamesTheDestination) {
  EXPECT_EQ(ParseCommandLine({}).action, CommandLine::Action::Run);
  EXPECT_FALSE(ParseCommandLine({}).printer.has_value()) << "no option: the environment or LPT1.PRN decides";

  struct Case {
    std::vector<std::string> args;
    std::string printer;
  };
  // Both spellings, with a space and with =, are taken, and the blanks and leading | of a command
  // arrive unchanged. Given twice, the later option wins: a.prn then b.prn leaves b.prn.
  for (const Case& c : {Case{{"--printer", "/tmp/out.prn"}, "/tmp/out.prn"},
                        Case{{"--printer=|lp -d lab -o raw"}, "|lp -d lab -o raw"},
                        Case{{"--printer", "a.prn", "--printer", "b.prn"}, "b.prn"}}) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, CommandLine::Action::Run) << c.printer;
    // Stops the test here when no printer was set, because the next line dereferences the
    // optional.
    ASSERT_TRUE(line.printer.has_value()) << c.printer;
    EXPECT_EQ(*line.printer, c.printer);
  }
}

TEST(CommandLine, BatchIsASubcommandThatTakesThePrinterAndCsvOptions) {
  struct Case {
    std::vector<std::string> args;
    CommandLine::Action action;
    std::optional<std::string> printer, csv;
  };
  using A = CommandLine::Action;
  for (const Case& c : {Case{{"batch"}, A::Batch, {}, {}},
                        Case{{"batch", "--printer", "|lp -d lab", "--csv", "out"}, A::Batch, "|lp -d lab", "out"},
                        Case{{"batch", "--csv=/srv/lims"}, A::Batch, {}, "/srv/lims"},
                        Case{{"--csv", "out"}, A::Run, {}, "out"},
                        Case{{"batch", "--help"}, A::Help, {}, {}},
                        // only the first word names a subcommand
                        Case{{"--printer", "x.prn", "batch"}, A::Refuse, "x.prn", {}},
                        Case{{"batch", "batch"}, A::Refuse, {}, {}},
                        Case{{"batch", "--csv"}, A::Refuse, {}, {}}}) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << c.args.back();
    // For a refused line only the action counts; the option values parsed before the refusal are
    // not compared.
    if (c.action == A::Refuse) continue;
    EXPECT_EQ(line.printer, c.printer) << c.args.back();
    EXPECT_EQ(line.csv, c.csv) << c.args.back();
  }
  EXPECT_EQ(Answered({"batch", "--bogus"}).code, 2);
}

TEST(CommandLine, DatabaseOptionNeedsItsValue) {
  EXPECT_EQ(ParseCommandLine({"batch", "--database", "none"}).database, "none");
  EXPECT_EQ(ParseCommandLine({"--database=postgresql:///lims"}).database, "postgresql:///lims");
  EXPECT_EQ(ParseCommandLine({"--database"}).action, CommandLine::Action::Refuse);
  // An empty value is refused just like a missing one.
  EXPECT_EQ(ParseCommandLine({"--database", ""}).action, CommandLine::Action::Refuse);
}

TEST(CommandLine, CsvDirectoryComesFromTheOptionThenTheEnvironment) {
  ::setenv("CHEMREP_CSV", "/srv/lims", 1);
  // The directory comes back with a closing slash: /srv/lims gains one, while out/ below keeps the
  // one it has.
  EXPECT_EQ(CsvDirectory(std::nullopt), "/srv/lims/");
  EXPECT_EQ(CsvDirectory(std::string("out/")), "out/") << "the option wins";
  ::unsetenv("CHEMREP_CSV");
  EXPECT_EQ(CsvDirectory(std::nullopt), "") << "neither: no CSV files";

  // An empty string means the directory can be used; otherwise the text is the message.
  EXPECT_EQ(CsvDirectoryProblem(std::filesystem::temp_directory_path().string() + "/"), "");
  EXPECT_EQ(CsvDirectoryProblem("/no/such/dir/"), "the CSV directory /no/such/dir/ does not exist");
  // /etc/passwd is there but is a file, so it gets the same message as a missing directory.
  EXPECT_EQ(CsvDirectoryProblem("/etc/passwd/"), "the CSV directory /etc/passwd/ does not exist");
}

TEST(CommandLine, UnknownOptionsAndAMissingDestinationAreRefused) {
  const Answer unknown = Answered({"--colour"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err.rfind("chemrep: unknown option --colour\nUsage: chemrep", 0), 0u) << unknown.err;

  const Answer missing = Answered({"--printer"});
  EXPECT_EQ(missing.code, 2);
  // Compared whole: unlike an unknown option, a missing destination is answered without the usage.
  EXPECT_EQ(missing.err, "chemrep: --printer needs a destination (a file, a device or |command)\n");
}

}  // namespace
}  // namespace chemrep::testing
