// The printer stream: columns, TAB, the line width, printer codes and the rule line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/printer_stream.h"
#include "platform/failure.h"
#include "platform/printer.h"

namespace chemrep {
namespace {

struct StreamCase {
  const char* name;
  int width;
  std::function<void(PrinterStream&)> run;
  std::string expected;
  int column;  // where the next character goes afterwards
};

class PrinterStreamCases : public ::testing::TestWithParam<StreamCase> {};

TEST_P(PrinterStreamCases, SendsTheseBytes) {
  const StreamCase& c = GetParam();
  MemoryPrinter printer;
  PrinterStream lpt(printer);
  lpt.SetWidth(c.width);
  c.run(lpt);
  EXPECT_EQ(printer.bytes, c.expected);
  EXPECT_EQ(lpt.Column(), c.column);
}

const std::string kEsc = "\x1b";

INSTANTIATE_TEST_SUITE_P(
    Layouts, PrinterStreamCases,
    ::testing::Values(
        StreamCase{"LineEndIsCrLf", 140, [](PrinterStream& s) { s.Print("AB"); s.EndLine(); s.Print("C"); },
                   "AB\r\nC", 2},
        StreamCase{"StatementsContinueTheLine", 140,
                   [](PrinterStream& s) { s.Print("RESULT "); s.Print("UNITS"); }, "RESULT UNITS", 13},
        StreamCase{"TabPadsToTheColumn", 140, [](PrinterStream& s) { s.Print("ABC"); s.Tab(8); s.Print("X"); },
                   "ABC    X", 9},
        StreamCase{"TabAtItsColumnSendsNothing", 140,
                   [](PrinterStream& s) { s.Print("1234567"); s.Tab(8); s.Print("X"); }, "1234567X", 9},
        StreamCase{"TabPastItsColumnStartsANewLine", 140,
                   [](PrinterStream& s) { s.Print("12345678"); s.Tab(8); s.Print("X"); },
                   "12345678\r\n       X", 9},
        StreamCase{"TabOneOnAFreshLineSendsNothing", 140, [](PrinterStream& s) { s.Tab(1); s.Print("X"); }, "X", 2},
        StreamCase{"TabBeyondTheWidthCountsFromTheStart", 10,
                   [](PrinterStream& s) { s.Print("ABCDE"); s.Tab(13); s.Print("X"); }, "ABCDE\r\n  X", 4},
        StreamCase{"WidthEndsTheLineBeforeTheNextCharacter", 10,
                   [](PrinterStream& s) { s.Print("ABCDEFGHIJKL"); }, "ABCDEFGHIJ\r\nKL", 3},
        StreamCase{"AFullLineThenLineEndGivesOneLineEnd", 10,
                   [](PrinterStream& s) { s.Print("ABCDEFGHIJ"); s.EndLine(); s.Print("K"); },
                   "ABCDEFGHIJ\r\nK", 2},
        StreamCase{"LongTextIsCutAtEveryLineWidth", 4,
                   [](PrinterStream& s) { s.Print("AB"); s.Print("CDEFGHIJKL"); }, "ABCD\r\nEFGH\r\nIJKL", 5},
        StreamCase{"WidthCountsAcrossStatements", 10,
                   [](PrinterStream& s) { s.Print("ABCDEF"); s.Print("GHIJKL"); }, "ABCDEFGHIJ\r\nKL", 3},
        StreamCase{"CodesTakeNoColumns", 140,
                   [](PrinterStream& s) {
                     s.Print("AB");
                     s.Code(kEsc + "-\x01");
                     s.Tab(6);
                     s.Print("X");
                   },
                   "AB" + kEsc + "-\x01   X", 7},
        StreamCase{"CodesDoNotFillTheWidth", 4,
                   [](PrinterStream& s) {
                     s.Print("ABC");
                     s.Code(kEsc + "E");
                     s.Print("D");
                     s.Code(kEsc + "F");
                     s.Print("E");
                   },
                   "ABC" + kEsc + "ED" + kEsc + "F\r\nE", 2},
        StreamCase{"EmptyAndNoneCodesSendNothing", 140,
                   [](PrinterStream& s) {
                     s.Code("");
                     s.Code("NONE");
                     s.Print("A");
                   },
                   "A", 2}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST(PrinterStream, RuleLineIsUnderlinedBlanksAcrossTheCompressedPage) {
  MemoryPrinter printer;
  PrinterStream lpt(printer);
  lpt.SetWidth(140);
  PrinterCodeTable codes{};
  codes[kCodeUnderlineOn] = kEsc + "-\x01";
  codes[kCodeUnderlineOff] = kEsc + "-" + std::string(1, '\0');
  lpt.RuleLine(codes);
  EXPECT_EQ(printer.bytes, kEsc + "-\x01" + std::string(132, ' ') + kEsc + "-" + std::string(1, '\0') + "\r\n");
  EXPECT_EQ(lpt.Column(), 1);
}

TEST(PrinterStream, RuleLineWithoutUnderlineCodesIsStillALine) {
  MemoryPrinter printer;
  PrinterStream lpt(printer);
  lpt.SetWidth(140);
  lpt.RuleLine(PrinterCodeTable{});
  EXPECT_EQ(printer.bytes, std::string(132, ' ') + "\r\n");
}

TEST(PrinterStream, AFailedPrinterLeavesTheNextOutputAtColumnOne) {
  MemoryPrinter printer;
  PrinterStream lpt(printer);
  lpt.SetWidth(20);
  lpt.Print("0123456789");
  printer.failWith = kDeviceTimeout;
  try {
    lpt.Print("ABCDEFGHIJ");
    FAIL() << "the write should have failed";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, kDeviceTimeout);
  }
  EXPECT_EQ(lpt.Column(), 1);
  printer.failWith.reset();
  // A whole line of the width fits again: no line end is forced into it.
  lpt.Print(std::string(20, 'x'));
  lpt.Tab(5);
  EXPECT_EQ(printer.bytes, "0123456789" + std::string(20, 'x') + "\r\n    ");
}

TEST(PrinterStream, EndJobReachesTheDestinationAndStartsAtColumnOne) {
  MemoryPrinter printer;
  PrinterStream lpt(printer);
  lpt.Print("ABC");
  lpt.EndJob();
  EXPECT_EQ(printer.jobs, 1);
  EXPECT_EQ(lpt.Column(), 1);
}

}  // namespace
}  // namespace chemrep
