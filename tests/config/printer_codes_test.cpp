// Printer control codes: the conversion of PRINTER.CFG lines into bytes, and their loading at start-up.
#include <optional>
#include <string>
#include <vector>

#include "config/printer_codes.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

TEST(PrinterLine, ConvertsDecimalByteValuesSeparatedByCommas) {
  struct Case {
    std::string line;
    std::optional<std::string> code;
  };
  using namespace std::string_literals;
  const std::vector<Case> cases = {
      {"27,69", "\x1B\x45"s},
      {"  27,  69", "\x1B\x45"s},     // blanks before the numbers
      {"27,69   ", "\x1B\x45"s},      // trailing blanks dropped
      {"", ""s},
      {"     ", ""s},
      {"NONE", "NONE"s},
      {"NONE  ", "NONE"s},
      {"none", std::nullopt},         // only upper-case NONE is the no-function mark
      {"7", "\x07"s},
      {"7,", "\x07"s},                // a closing comma adds no byte
      {"27,,15", std::nullopt},       // nothing between two commas is no byte value
      {",27", std::nullopt},
      {"ESC", std::nullopt},          // letters are no byte value
      {"27,1B", std::nullopt},
      {"27 69", std::nullopt},        // a missing comma
      {"27, 69 ", "\x1B\x45"s},
      {"27,64.5", "\x1B\x40"s},       // a half goes to the even neighbour
      {"27,65.5", "\x1B\x42"s},
      {"0,255", "\0\xFF"s},
      {"27,256", std::nullopt},       // no byte has that value
      {"-1", std::nullopt},
      {"27,300,1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertPrinterLine(c.line), c.code) << "line \"" << c.line << "\"";
}

class PrinterCodesFile : public Lab {};

TEST_F(PrinterCodesFile, LoadsElevenLinesAndDropsTrailingBlankBytes) {
  std::string file;
  const std::vector<std::string> lines = {"7", "10", "12", "15", "NONE", "27,45,1", "27,45,0",
                                          "27,69,32", "27,32,70", "", "27,64", "99", "98"};
  for (const std::string& l : lines) file += l + "\r\n";
  Write("PRINTER.CFG", file);
  p.PrinterCodes[kCode10cpi] = "old";
  const PrinterLoad load = LoadPrinterCodes(p);
  EXPECT_FALSE(load.missing);
  EXPECT_TRUE(load.refusedLines.empty());
  EXPECT_EQ(p.PrinterCodes[kCodeBell], "\x07");
  EXPECT_EQ(p.PrinterCodes[kCodeDoubleWidth], "NONE");
  EXPECT_EQ(p.PrinterCodes[kCodeEmphasizedOn], "\x1B\x45") << "a closing byte 32 is dropped at start-up";
  EXPECT_EQ(p.PrinterCodes[kCodeEmphasizedOff], "\x1B\x20\x46") << "a byte 32 inside the code stays";
  EXPECT_EQ(p.PrinterCodes[kCode10cpi], "") << "an empty line is no code";
  EXPECT_EQ(p.PrinterCodes[kCodeReset], "\x1B\x40") << "lines after the 11th are ignored";
}

TEST_F(PrinterCodesFile, AShortFileLeavesTheRestEmptyAndABadLineIsRefused) {
  Write("PRINTER.CFG", "7\n27,999\n12");
  p.PrinterCodes.fill("stale");
  const PrinterLoad load = LoadPrinterCodes(p);
  EXPECT_EQ(load.refusedLines, std::vector<int>{2}) << "the file's line 2";
  EXPECT_EQ(p.PrinterCodes[kCodeBell], "\x07");
  EXPECT_EQ(p.PrinterCodes[kCodeLineFeed], "");
  EXPECT_EQ(p.PrinterCodes[kCodeFormFeed], "\x0C");
  for (int k = kCodeCompressed; k < kPrinterCodeCount; ++k) EXPECT_EQ(p.PrinterCodes[k], "") << "code " << k;
}

TEST_F(PrinterCodesFile, AMissingFileIsReported) {
  EXPECT_TRUE(LoadPrinterCodes(p).missing);
}

}  // namespace
}  // namespace chemrep::testing
