// chemrep print: a printed file turned into plain text or a PDF document with the codes of PRINTER.CFG
// here or of the file --codes names; refused command lines, missing files, and how the dispatcher finds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/digest.h"
#include "shell/command_line.h"
#include "shell/print_command.h"
#include "support/lab.h"
#include "support/command_output.h"

namespace chemrep::testing {
namespace {

struct Outcome {
  int code;
  std::string out, err;
};

class PrintCommand : public Lab {
 protected:
  Outcome Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunPrintCommand(args, out, err);
    return {code, out.str(), err.str()};
  }
  // A report line in emphasized print and a second page.
  const std::string stream_ = "\x1b" "E" "TITLE" "\x1b" "F\r\n" "\x0f" "BODY\r\n\x0c\r\n" "PAGE TWO\r\n\x0c\r\n";
};

TEST_F(PrintCommand, TextWithTheCodesOfPrinterCfgHere) {
  WriteConfig();
  Write("LPT1.PRN", stream_);
  const Outcome o = Run({"LPT1.PRN", "-o", "report.txt"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(Read("report.txt"), "TITLE\nBODY\n\f\nPAGE TWO\n");
  // A printed stream made into a document again is a reprint, and the trail says which.
  EXPECT_NE(Read("AUDIT.LOG").find("\treprinted\t\tLPT1.PRN\tto report.txt\tSHA-256 " + Sha256Hex(stream_) + "\t"),
            std::string::npos)
      << Read("AUDIT.LOG");
}

TEST_F(PrintCommand, TheCodeFileNamedIsTheOneUsed) {
  WriteConfig();
  // This laboratory's printer: emphasized print on ESC G, off ESC H (the line 8 and 9 of the file).
  Write("other.cfg", "7\r\n10\r\n12\r\n15\r\n27,87,1\r\n27,45,1\r\n27,45,0\r\n27,71\r\n27,72\r\n18\r\n27,64\r\n");
  Write("in.prn", "\x1b" "GA" "\x1b" "HB\r\n");
  ASSERT_EQ(Run({"in.prn", "--codes", "other.cfg", "-o", "out.txt"}).code, 0);
  EXPECT_EQ(Read("out.txt"), "AB\n");
  // With the codes here the same escapes are not codes: each takes its command letter with it.
  Write("in.prn", "\x1b" "GA" "\x1b" "HB" "\x1b" "EC\r\n");
  ASSERT_EQ(Run({"in.prn", "-o", "out.txt"}).code, 0);
  EXPECT_EQ(Read("out.txt"), "ABC\n");
}

TEST_F(PrintCommand, WithoutPrinterCfgTheCommonCodesAreUsedAndSaidSo) {
  Write("LPT1.PRN", stream_);
  const Outcome o = Run({"LPT1.PRN", "-o", "REPORT.TXT"});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.err, "chemrep print: no PRINTER.CFG here; the codes of a common dot-matrix printer are used\n");
  EXPECT_EQ(Read("REPORT.TXT"), "TITLE\nBODY\n\f\nPAGE TWO\n");
}

TEST_F(PrintCommand, APdfDocumentOfEveryPage) {
  WriteConfig();
  Write("LPT1.PRN", stream_);
  ASSERT_EQ(Run({"LPT1.PRN", "-o", "report.pdf"}).code, 0);
  const std::string pdf = Read("report.pdf");
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  // The document is titled with the printed file's name.
  const std::string text = CommandOutput("pdfinfo report.pdf");
  EXPECT_NE(text.find("Title:           LPT1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Creator:         CHEMREP 3.10\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Pages:           2\n"), std::string::npos) << text;
}

// A document that cannot be written whole (a full disk) leaves the file it would replace as it was and
// no piece of itself behind, in either format.
TEST_F(PrintCommand, AFullDiskLeavesTheOldDocumentAndNoPieceOfTheNew) {
  WriteConfig();
  Write("LPT1.PRN", stream_);
  for (const char* output : {"report.pdf", "report.txt"}) {
    SCOPED_TRACE(output);
    Write(output, "the document of yesterday");
    DiskFullAfter(10);
    const auto outcome = Run({"LPT1.PRN", "-o", output});
    DiskHasRoom();
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(Read(output), "the document of yesterday");
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(PrintCommand, RefusedLinesAndMissingFiles) {
  WriteConfig();
  Write("LPT1.PRN", stream_);
  const struct {
    std::vector<std::string> args;
    int code;
    const char* says;
  } cases[] = {
      {{}, 2, "no printed file named"},
      {{"LPT1.PRN"}, 2, "no output file named"},
      {{"LPT1.PRN", "-o"}, 2, "-o needs a file name"},
      {{"LPT1.PRN", "-o", "report.doc"}, 2, "must end in .pdf or .txt"},
      {{"LPT1.PRN", "more.PRN", "-o", "r.txt"}, 2, "one printed file at a time"},
      {{"LPT1.PRN", "--pages", "-o", "r.txt"}, 2, "unknown option --pages"},
      {{"NONE.PRN", "-o", "r.txt"}, 1, "cannot read NONE.PRN"},
      {{"LPT1.PRN", "--codes", "missing.cfg", "-o", "r.txt"}, 1, "missing.cfg"},
      {{"LPT1.PRN", "-o", "no/such/dir/r.txt"}, 1, "no/such/dir/r.txt"},
  };
  for (const auto& c : cases) {
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.code, c.code) << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_FALSE(Exists("r.txt"));
  }
}

TEST_F(PrintCommand, HelpSaysHowToUseIt) {
  const Outcome o = Run({"--help"});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out.rfind("Usage: chemrep print IN.PRN -o OUT.pdf|OUT.txt [--codes PRINTER.CFG]\n", 0), 0u) << o.out;
}

TEST(Subcommands, TheFirstWordNamesOne) {
  const Subcommand* print = FindSubcommand({"print", "LPT1.PRN"});
  ASSERT_NE(print, nullptr);
  EXPECT_STREQ(print->name, "print");
  EXPECT_EQ(print->run, &RunPrintCommand);
  // Options are the program's: it starts full screen.
  EXPECT_EQ(FindSubcommand({"--printer", "print"}), nullptr);
  EXPECT_EQ(FindSubcommand({}), nullptr);
  // The help text lists every subcommand.
  std::ostringstream out, err;
  AnswerCommandLine(ParseCommandLine({"--help"}), out, err);
  for (const Subcommand& command : Subcommands())
    EXPECT_NE(out.str().find(std::string("chemrep ") + command.synopsis), std::string::npos) << command.name;
}

}  // namespace
}  // namespace chemrep::testing
