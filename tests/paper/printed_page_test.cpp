// Reading a printer stream into sheets: the laboratory's codes and their fallbacks, pitches and widths,
// line and page ends, overprinting, the right end of the line, and bytes that are no code at all.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "paper/plain_text.h"
#include "paper/printed_page.h"

namespace chemrep {
namespace {

const std::string kEsc = "\x1b";
const std::string kUnderlineOn = kEsc + "-" + std::string(1, '\x01');
const std::string kUnderlineOff = kEsc + "-" + std::string(1, '\0');

// What the reader makes of a stream, in one line a cell: "x width byte flags" (b bold, u underline).
std::string Cells(const PrintedLine& line) {
  std::string out;
  for (const PrintedCell& c : line.cells) {
    out += std::to_string(c.x) + ":" + std::to_string(c.width) + ":" + static_cast<char>(c.byte);
    if (c.bold) out += "b";
    if (c.underline) out += "u";
    out += " ";
  }
  return out;
}

TEST(PrintedPage, CodesOfTheDemoPrinterSetPitchWeightAndUnderline) {
  const PrinterCodeTable codes = CommonDotMatrixCodes();
  // Emphasized A, compressed B, underlined C, 10 cpi double width D, and E after the line end.
  const std::string stream = kEsc + "EA" + kEsc + "F\x0f" "B" + kUnderlineOn + "C" + kUnderlineOff + "\x12" + kEsc +
                             "W\x01" "D\r\nE";
  const std::vector<PrintedPage> pages = ReadPrinterStream(stream, codes);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].lines.size(), 2u);
  EXPECT_EQ(Cells(pages[0].lines[0]), "0:12:Ab 12:7:B 19:7:Cu 26:24:D ");
  // Double width ends with its line: there is no code to end it.
  EXPECT_EQ(Cells(pages[0].lines[1]), "0:12:E ");
}

TEST(PrintedPage, ConfiguredCodesAreReadAsConfiguredAndEmptyOnesFallBack) {
  PrinterCodeTable codes{};  // every entry empty: the common codes
  codes[kCodeEmphasizedOn] = kEsc + "G";  // double strike as this laboratory's emphasized print
  codes[kCodeEmphasizedOff] = kEsc + "H";
  codes[kCodeCompressed] = "NONE";
  codes[kCodeUnderlineOn] = "U";  // printable bytes are text on any printer, never a code
  const std::string stream = kEsc + "GA" + kEsc + "H" + kEsc + "EB" + kEsc + "F\x0f" "U";
  const std::vector<PrintedPage> pages = ReadPrinterStream(stream, codes);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Cells(pages[0].lines[0]), "0:12:Ab 12:12:B 24:7:U ");
}

TEST(PrintedPage, ALongerCodeIsNotTakenForTheShorterOneItBeginsWith) {
  PrinterCodeTable codes{};
  codes[kCodeReset] = kEsc;  // a careless entry
  codes[kCodeEmphasizedOn] = kEsc + "E";
  const std::vector<PrintedPage> pages = ReadPrinterStream(kEsc + "EA", codes);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Cells(pages[0].lines[0]), "0:12:Ab ");
}

struct TextCase {
  const char* name;
  std::string stream;
  std::string text;
};

class PlainTextOfStream : public ::testing::TestWithParam<TextCase> {};

TEST_P(PlainTextOfStream, IsThis) {
  EXPECT_EQ(PlainText(ReadPrinterStream(GetParam().stream, CommonDotMatrixCodes())), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, PlainTextOfStream,
    ::testing::Values(
        TextCase{"CodesTakeNoColumns", "\x0f" "AB" + kUnderlineOn + "CD" + kUnderlineOff + "\r\n", "ABCD\n"},
        TextCase{"EmptyLinesStayBeforeAPrintedLine", "A\r\n\r\n\r\nB\r\n\r\n\r\n", "A\n\n\nB\n"},
        TextCase{"LineFeedAloneAlsoReturnsTheCarriage", "AB\nC", "AB\nC\n"},
        TextCase{"FormFeedSeparatesPages", "A\r\n\x0c\r\nB\r\n\x0c\r\n", "A\n\f\nB\n"},
        TextCase{"AnEmptySheetBetweenTwoIsKept", "A\x0c\x0c" "B", "A\n\f\fB\n"},
        TextCase{"NothingPrintedMakesNoPage", "\x12\x0c\r\n   \r\n", ""},
        TextCase{"UnknownEscapeSequencesPrintNothing", "A" + kEsc + "x" + kEsc + "W" + std::string(1, '\0') + "B",
                 "AB\n"},
        TextCase{"OtherControlBytesPrintNothing", std::string("A\x01\x02\x07\x08\x09\x7f", 7) + "B", "AB\n"},
        TextCase{"AnEscapeAtTheEndIsDropped", "A" + kEsc, "A\n"},
        TextCase{"OverprintAfterCarriageReturnKeepsTheCharacters", "AB  E\r  CD\r\n", "ABCDE\n"},
        TextCase{"UpperBytesAreCodePage437", "\xc4\xc4\xb3 25\xf8" "C", "\u2500\u2500\u2502 25\u00b0C\n"},
        TextCase{"TrailingBlanksAreDropped", "A    \r\n", "A\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintedPage, AnUnderlinedRuleOfBlanksIsPrinted) {
  // 132 underlined blanks on compressed paper: a line with no text but a mark across the page.
  const std::string stream = "\x0f" + kUnderlineOn + std::string(132, ' ') + kUnderlineOff + "\r\nA\r\n";
  const std::vector<PrintedPage> pages = ReadPrinterStream(stream, CommonDotMatrixCodes());
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].lines.size(), 2u);
  ASSERT_EQ(pages[0].lines[0].cells.size(), 132u);
  EXPECT_TRUE(pages[0].lines[0].cells.back().underline);
  EXPECT_EQ(pages[0].lines[0].cells.back().x + kCompressedWidth, 132 * kCompressedWidth);
  EXPECT_EQ(PlainText(pages), "\nA\n");
}

TEST(PrintedPage, TheRightEndOfTheLine) {
  const PrinterCodeTable& codes = CommonDotMatrixCodes();
  // 80 characters fill a line at 10 per inch; the 81st starts the next line.
  EXPECT_EQ(PlainText(ReadPrinterStream(std::string(80, 'x') + "yz", codes)), std::string(80, 'x') + "\nyz\n");
  // Compressed, 137 fit.
  EXPECT_EQ(PlainText(ReadPrinterStream("\x0f" + std::string(138, 'x'), codes)), std::string(137, 'x') + "\nx\n");
  // Blanks past the end leave nothing, so a filled-out 140-character report line stays one line.
  EXPECT_EQ(PlainText(ReadPrinterStream("\x0f" + std::string(125, 'x') + std::string(15, ' ') + "\r\nA", codes)),
            std::string(125, 'x') + "\nA\n");
  // Text after such blanks goes on to the next line with them.
  EXPECT_EQ(PlainText(ReadPrinterStream(std::string(79, 'x') + "   y", codes)), std::string(79, 'x') + "\n  y\n");
  // Double width: 40 to a line, and it goes on over the line the printer started by itself.
  const std::vector<PrintedPage> wide = ReadPrinterStream(kEsc + "W\x01" + std::string(42, 'w'), codes);
  EXPECT_EQ(PlainText(wide), std::string(40, 'w') + "\nww\n");
  EXPECT_EQ(Cells(wide[0].lines[1]), "0:24:w 24:24:w ");
}

TEST(PrintedPage, ASheetHoldsSixtySixLines) {
  std::string stream;
  for (int k = 1; k <= 67; ++k) stream += "line " + std::to_string(k) + "\r\n";
  const std::vector<PrintedPage> pages = ReadPrinterStream(stream, CommonDotMatrixCodes());
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].lines.size(), static_cast<size_t>(kLinesPerSheet));
  EXPECT_EQ(PlainTextLine(pages[0].lines.back()), "line 66");
  ASSERT_EQ(pages[1].lines.size(), 1u);
  EXPECT_EQ(PlainTextLine(pages[1].lines[0]), "line 67");
}

TEST(PrintedPage, ResetEndsEveryMode) {
  const std::string stream = "\x0f" + kEsc + "E" + kUnderlineOn + "A" + kEsc + "@B";
  const std::vector<PrintedPage> pages = ReadPrinterStream(stream, CommonDotMatrixCodes());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Cells(pages[0].lines[0]), "0:7:Abu 7:12:B ");
}

// Random bytes, and random runs of the codes and line ends among them, must read without a fault, and
// what they give must stay on the paper.
TEST(PrintedPage, RandomBytesStayOnThePaper) {
  const std::string pieces[] = {"\r\n", "\x0c", "\x0f", "\x12", kEsc + "W\x01", kUnderlineOn, kUnderlineOff,
                                kEsc + "E", kEsc + "F", kEsc, "\r", "\n", std::string(200, ' '), "ABC"};
  std::mt19937 random(18);
  for (int round = 0; round < 300; ++round) {
    std::string stream;
    const int length = static_cast<int>(random() % 3000);
    while (static_cast<int>(stream.size()) < length) {
      if (random() % 3 == 0)
        stream += pieces[random() % std::size(pieces)];
      else
        stream += static_cast<char>(random() % 256);
    }
    for (const PrintedPage& page : ReadPrinterStream(stream, CommonDotMatrixCodes())) {
      ASSERT_LE(page.lines.size(), static_cast<size_t>(kLinesPerSheet));
      for (const PrintedLine& line : page.lines) {
        int end = 0;
        for (const PrintedCell& cell : line.cells) {
          ASSERT_GE(cell.x, end) << "cells overlap";
          ASSERT_LE(cell.x + cell.width, kLineDots) << "a cell past the right end";
          end = cell.x + cell.width;
        }
      }
    }
  }
}

// A stream read in pieces gives the sheets of the whole stream read at once, whatever the size of the
// pieces: a code cut in two by the end of a piece is still one code, and empty sheets are handed on only
// when a later sheet has a mark.
TEST(PrintedPage, AStreamReadInPiecesGivesTheSameSheets) {
  PrinterCodeTable codes{};
  codes[kCodeEmphasizedOn] = kEsc + "(E1";  // a code of four bytes
  const std::string report = kEsc + "(E1HEAD" + kEsc + "F\x0f" "small\x12" + kUnderlineOn + "u" + kUnderlineOff +
                             kEsc + "W\x01" "wide\r\nline 2\r\n";
  const std::string stream = report + "\f" + report + "\f\f\f" + report + "\f\f" + kEsc;  // trailing sheets fed out
  auto text = [](const std::vector<PrintedPage>& pages) {
    std::string out;
    for (const PrintedPage& page : pages) {
      out += "[";
      for (const PrintedLine& line : page.lines) out += Cells(line) + "|";
      out += "]";
    }
    return out;
  };
  const std::vector<PrintedPage> whole = ReadPrinterStream(stream, codes);
  ASSERT_EQ(whole.size(), 5u) << "two empty sheets between the second report and the third";
  EXPECT_NE(Cells(whole[0].lines[0]).find("0:12:Hb"), std::string::npos) << Cells(whole[0].lines[0]);
  for (size_t piece : {1, 2, 3, 5, 64}) {
    std::vector<PrintedPage> pages;
    PrinterStreamReader reader(codes, [&pages](const PrintedPage& page) { pages.push_back(page); });
    for (size_t at = 0; at < stream.size(); at += piece) reader.Feed(std::string_view(stream).substr(at, piece));
    reader.Finish();
    EXPECT_EQ(text(pages), text(whole)) << "pieces of " << piece;
  }
}

}  // namespace
}  // namespace chemrep
