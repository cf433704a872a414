// The command line: help and version answer without starting the program, --printer names where the
// reports go, and an unknown option or a --printer without destination is refused with exit code 2.
#include <gtest/gtest.h>

#include <sstream>

#include "shell/command_line.h"

namespace chemrep::testing {
namespace {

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
    EXPECT_EQ(a.out.rfind("Usage: chemrep [--printer DEST] [--help] [--version]\n", 0), 0u) << a.out;
    EXPECT_NE(a.out.find("--printer DEST"), std::string::npos);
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
  for (const Case& c : {Case{{"--printer", "/tmp/out.prn"}, "/tmp/out.prn"},
                        Case{{"--printer=|lp -d lab -o raw"}, "|lp -d lab -o raw"},
                        Case{{"--printer", "a.prn", "--printer", "b.prn"}, "b.prn"}}) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, CommandLine::Action::Run) << c.printer;
    ASSERT_TRUE(line.printer.has_value()) << c.printer;
    EXPECT_EQ(*line.printer, c.printer);
  }
}

TEST(CommandLine, UnknownOptionsAndAMissingDestinationAreRefused) {
  const Answer unknown = Answered({"--colour"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err.rfind("chemrep: unknown option --colour\nUsage: chemrep", 0), 0u) << unknown.err;

  const Answer missing = Answered({"--printer"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.err, "chemrep: --printer needs a destination (a file, a device or |command)\n");
}

}  // namespace
}  // namespace chemrep::testing
