// The printer stream: columns, TAB, the line width, printer codes and the rule line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/printer_stream.h"
#include "platform/failure.h"
#include "platform/printer.h"

namespace chemrep {
namespace {

// Drives a PrinterStream over a MemoryPrinter and compares the exact bytes that reach the printer,
// along with the column the stream is left at. A table of cases covers text, tabs, line width and
// codes, each case on its own stream. Separate tests then cover the rule line, a write that fails,
// the end of a job and the SHA-256 digest kept for a tallied job. The stream works on the printer
// it is given, so each test declares the printer first and sets failures on it directly.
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
  // Columns count from 1 and name the next free place: after "AB", a line end and "C", the stream
  // stands at 2.
  EXPECT_EQ(lpt.Column(), c.column);
}

// Kept apart from the text that follows it because a hex escape takes in every hex digit after it:
// "\x1bE" in one literal would be read as a single, too large character code.
const std::string kEsc = "\x1b";

// A tab beyond the width wraps round: at width 10, Tab(13) means column 3. "ABCDE" has already
// passed that, so a line end and two blanks go out and X lands in column 3, leaving 4. The last
// argument names each test after its case, so case names must be unique and hold no blanks or
// punctuation.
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
                     // "AB" leaves column 3 and the three code bytes do not move it, so Tab(6)
                     // sends three blanks, X takes column 6 and the stream ends at 7.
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
                     // D has filled the fourth and last column, yet the line end waits for the
                     // next printed character: this code still goes out on the old line, and CR LF
                     // follows only when E is printed.
                     s.Code(kEsc + "F");
                     s.Print("E");
                   },
                   "ABC" + kEsc + "ED" + kEsc + "F\r\nE", 2},
        StreamCase{"EmptyAndNoneCodesSendNothing", 140,
                   [](PrinterStream& s) {
                     s.Code("");
                     // The word NONE stands for no code; its letters must not reach the paper.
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
  // The NUL is built by count because a string made from a plain literal would stop at it and lose
  // the byte.
  codes[kCodeUnderlineOff] = kEsc + "-" + std::string(1, '\0');
  lpt.RuleLine(codes);
  // The rule is 132 blanks although the width is 140, and underlining is switched off before the
  // line end.
  EXPECT_EQ(printer.bytes, kEsc + "-\x01" + std::string(132, ' ') + kEsc + "-" + std::string(1, '\0') + "\r\n");
  EXPECT_EQ(lpt.Column(), 1);
}

TEST(PrinterStream, RuleLineWithoutUnderlineCodesIsStillALine) {
  MemoryPrinter printer;
  PrinterStream lpt(printer);
  lpt.SetWidth(140);
  // With an empty table both codes send nothing, which leaves the blanks and the line end.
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
    // Reached only if Print returns normally; without it, a write that did not throw would pass
    // unnoticed.
    FAIL() << "the write should have failed";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, kDeviceTimeout);
  }
  // The ten characters printed earlier had moved the stream to column 11. Had it stayed there, the
  // twenty that follow would be broken after the tenth.
  EXPECT_EQ(lpt.Column(), 1);
  printer.failWith.reset();
  // A whole line of the width fits again: no line end is forced into it.
  lpt.Print(std::string(20, 'x'));
  // The line is now full at width 20, so the tab to column 5 first ends it and then sends four
  // blanks.
  lpt.Tab(5);
  EXPECT_EQ(printer.bytes, "0123456789" + std::string(20, 'x') + "\r\n    ");
}

TEST(PrinterStream, EndJobReachesTheDestinationAndStartsAtColumnOne) {
  MemoryPrinter printer;
  PrinterStream lpt(printer);
  lpt.Print("ABC");
  // No line end was sent after "ABC", so the return to column 1 comes from EndJob itself.
  lpt.EndJob();
  EXPECT_EQ(printer.jobs, 1);
  EXPECT_EQ(lpt.Column(), 1);
}

}  // namespace
}  // namespace chemrep

namespace chemrep {
namespace {

std::string AllByteValues() {
  std::string all;
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  return all;
}

TEST(PrintedJobs, Sha256OfKnownTexts) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // A printer stream holds control codes and code page 437 bytes, a NUL among them.
      {AllByteValues(), "40aff2e9d2d8922e47afd4648e6967497158785fbd1da870e7110266bf944880"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(Sha256Hex(text), digest) << text.size() << " bytes";
  // The same digest when the bytes come in parts, and a fresh one after each Finish.
  Sha256 parts;
  parts.Add("a");
  parts.Add("");
  parts.Add("bc");
  EXPECT_EQ(parts.Finish(), cases[1].second);
  // Nothing was added since the last Finish, so the digest must be that of the empty text.
  EXPECT_EQ(parts.Finish(), cases[0].second);
}

TEST(PrintedJobs, EachJobIsDigestedFromItsLabelToItsEnd) {
  MemoryPrinter printer;
  PrinterStream lpt(printer);
  lpt.Print("before any job is tallied");
  lpt.EndJob();
  EXPECT_EQ(lpt.LastJob().sha256, "") << "nothing is tallied unless asked";
  lpt.TallyJobs();
  lpt.LabelJob({"Quantitation report", "L1"});
  lpt.Print("ab");
  // Code bytes count in the digest and the byte total just as text does: "ab" and "c" give the
  // digest of "abc" and 3 bytes.
  lpt.Code("c");
  lpt.EndJob();
  EXPECT_EQ(lpt.LastJob().sha256, Sha256Hex("abc"));
  EXPECT_EQ(lpt.LastJob().bytes, 3u);
  EXPECT_EQ(lpt.LastJob().file, "") << "a printer keeps no file";
  // A job that failed before its end leaves nothing in the digest of the next one.
  printer.failWith = kDeviceTimeout;
  // The limit equals the bytes already received, so nothing of "lost" is kept, as the final
  // comparison shows.
  printer.failAfterBytes = printer.bytes.size();
  lpt.LabelJob({"Quantitation report", "L2"});
  EXPECT_THROW(lpt.Print("lost"), Failure);
  printer.failWith.reset();
  // Job L2 never reached EndJob, so labelling L3 has to start the digest afresh.
  lpt.LabelJob({"Quantitation report", "L3"});
  lpt.Print("xyz");
  lpt.EndJob();
  EXPECT_EQ(lpt.LastJob().sha256, Sha256Hex("xyz"));
  EXPECT_EQ(printer.bytes, "before any job is tallied" "abc" "xyz");
}

}  // namespace
}  // namespace chemrep
