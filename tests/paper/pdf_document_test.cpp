// The PDF sheet as ink: underlines drawn under their cells only, emphasized print darker than normal
// print, and a double-width glyph twice as wide as a normal one (read from the rendered page); each
// character drawn with its own glyph whatever else the document prints, and read back as itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "paper/pdf_document.h"
#include "paper/printed_page.h"
#include "text/cp437.h"
#include "support/command_output.h"

namespace chemrep {
namespace {

namespace fs = std::filesystem;

constexpr int kPixelsPerPoint = 4;  // the page is rendered at 288 dots per inch

struct GrayImage {
  int width = 0, height = 0;
  std::string pixels;
  bool Dark(int x, int y) const { return static_cast<uint8_t>(pixels[static_cast<size_t>(y) * width + x]) < 128; }
};

GrayImage ReadPgm(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  GrayImage image;
  in >> magic >> image.width >> image.height >> maxValue;
  in.get();
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  in.read(image.pixels.data(), static_cast<std::streamsize>(image.pixels.size()));
  if (magic != "P5" || !in) image = {};
  return image;
}

// Dark pixels in a box given in points.
int Ink(const GrayImage& image, double left, double top, double right, double bottom) {
  int count = 0;
  for (int y = static_cast<int>(top * kPixelsPerPoint); y < static_cast<int>(bottom * kPixelsPerPoint); ++y)
    for (int x = static_cast<int>(left * kPixelsPerPoint); x < static_cast<int>(right * kPixelsPerPoint); ++x)
      count += image.Dark(x, y);
  return count;
}

// The width in points of the inked part of a box.
double InkWidth(const GrayImage& image, double left, double top, double right, double bottom) {
  int first = -1, last = -1;
  for (int x = static_cast<int>(left * kPixelsPerPoint); x < static_cast<int>(right * kPixelsPerPoint); ++x)
    for (int y = static_cast<int>(top * kPixelsPerPoint); y < static_cast<int>(bottom * kPixelsPerPoint); ++y)
      if (image.Dark(x, y)) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return first < 0 ? 0 : (last - first + 1) / static_cast<double>(kPixelsPerPoint);
}

fs::path WorkDir() {
  const fs::path dir = fs::temp_directory_path() / ("chemrep-pdf-ink-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

// The first sheet of a printer stream, rendered.
GrayImage Rendered(const std::string& stream) {
  const fs::path dir = WorkDir();
  std::ofstream(dir / "ink.pdf", std::ios::binary)
      << PdfDocument(ReadPrinterStream(stream, CommonDotMatrixCodes()), {"ink", "CHEMREP test"});
  const std::string command = "pdftoppm -r 288 -gray -singlefile -f 1 -l 1 " + (dir / "ink.pdf").string() + " " +
                              (dir / "ink").string();
  GrayImage image;
  if (std::system(command.c_str()) == 0) image = ReadPgm(dir / "ink.pgm");
  fs::remove_all(dir);
  return image;
}

using testing::CommandOutput;

// What a tool prints about the document of a printer stream.
std::string ToolOutput(const std::string& tool, const std::string& stream) {
  const fs::path dir = WorkDir();
  std::ofstream(dir / "doc.pdf", std::ios::binary)
      << PdfDocument(ReadPrinterStream(stream, CommonDotMatrixCodes()), {"doc", "CHEMREP test"});
  const std::string out = CommandOutput(tool + " " + (dir / "doc.pdf").string() + (tool == "pdftotext" ? " -" : ""));
  fs::remove_all(dir);
  return out;
}

// The ink of one cell of the first line, as rows of pixels.
std::string CellInk(const GrayImage& image, int column);

constexpr double kCell = 7.2;  // 10 characters per inch
double Left(int column) { return kLeftMarginPt + column * kCell; }
double Top(int line) { return LineTopPt(line); }

TEST(PdfSheet, UnderlinesBoldAndDoubleWidthAreInk) {
  const std::string stream = std::string("\x1b-\x01", 3) + "AB" + std::string("\x1b-\x00", 3) + "CD\r\n" +
                             "\x1b" "EHHHH" "\x1b" "FHHHH\r\n" + "\x1bW\x01" "W\r\nW\r\n";
  const GrayImage image = Rendered(stream);
  ASSERT_EQ(image.width, static_cast<int>(kSheetWidthPt) * kPixelsPerPoint);

  const double cell = kCell;
  const auto left = [&](int column) { return Left(column); };
  // Line 1: the underline runs under A and B from edge to edge and stops there.
  const double lineTop = Top(0), underTop = lineTop + 9.5, underBottom = lineTop + kLinePitchPt;
  const double underlinePixels = (2 * cell - 1) * kPixelsPerPoint * 0.6 * kPixelsPerPoint;  // 0.6 points thick
  EXPECT_GT(Ink(image, left(0) + 0.5, underTop, left(2) - 0.5, underBottom), 0.75 * underlinePixels)
      << "underline under A and B";
  EXPECT_EQ(Ink(image, left(2) + 0.5, underTop, left(4), underBottom), 0) << "no underline under C and D";
  // Line 2: emphasized H is darker than normal H.
  const int bold = Ink(image, left(0), Top(1), left(4), Top(2));
  const int normal = Ink(image, left(4), Top(1), left(8), Top(2));
  EXPECT_GT(normal, 0);
  EXPECT_GT(bold, normal * 1.15) << bold << " against " << normal;
  // Lines 3 and 4: a double-width W is about twice as wide as the W after the line end.
  const double wide = InkWidth(image, left(0), Top(2), left(4), Top(3));
  const double narrow = InkWidth(image, left(0), Top(3), left(4), Top(4));
  EXPECT_GT(narrow, 4.0);
  EXPECT_LE(narrow, cell + 0.5);  // a glyph may reach a little into the edge of its neighbour
  EXPECT_GT(wide, 1.8 * narrow) << wide << " against " << narrow;
  EXPECT_LE(wide, 2 * cell + 0.5);
}

// The 66 lines of a sheet lie inside a margin an office printer can print: nothing is drawn in the
// quarter inch at the top (where the letterhead used to touch the edge) or at the bottom, while the
// first and the last line both hold their text.
TEST(PdfSheet, SixtySixLinesFitInsideThePrintableMargin) {
  std::string stream = "LETTERHEAD\r\n";
  for (int line = 2; line < kLinesPerSheet; ++line) stream += "\r\n";
  stream += "LAST LINE\r\n";
  const GrayImage image = Rendered(stream);
  ASSERT_EQ(image.height, static_cast<int>(kSheetHeightPt) * kPixelsPerPoint);
  EXPECT_EQ(Ink(image, 0, 0, kSheetWidthPt, kTopMarginPt), 0) << "the top margin is blank";
  EXPECT_EQ(Ink(image, 0, kSheetHeightPt - kTopMarginPt, kSheetWidthPt, kSheetHeightPt), 0) << "so is the bottom";
  EXPECT_GT(Ink(image, Left(0), Top(0), Left(10), Top(1)), 0) << "the first line";
  EXPECT_GT(Ink(image, Left(0), Top(kLinesPerSheet - 1), Left(9), Top(kLinesPerSheet)), 0) << "the 66th line";
}

// Rules typed with characters are drawn unbroken: a column of "|" on lines that follow each other
// from the top of the first to the bottom of the last, a run of "_" or of "-" from its first cell's
// left edge to its last cell's right edge.
TEST(PdfSheet, RulesOfCharactersAreContinuousLines) {
  std::string stream;
  for (int line = 0; line < 5; ++line) stream += "|__________|----------|\r\n";
  const GrayImage image = Rendered(stream);
  ASSERT_GT(image.width, 0);
  auto darkColumn = [&](double x, double from, double to) {
    for (int y = static_cast<int>(from * kPixelsPerPoint) + 1; y < static_cast<int>(to * kPixelsPerPoint) - 1; ++y)
      if (!image.Dark(static_cast<int>(x * kPixelsPerPoint), y)) return false;
    return true;
  };
  // Some row of pixels within the line is dark from the first cell's left edge to the last one's right.
  auto darkRow = [&](int line, int firstColumn, int lastColumn) {
    for (int y = static_cast<int>(Top(line) * kPixelsPerPoint); y < static_cast<int>(Top(line + 1) * kPixelsPerPoint); ++y) {
      bool all = true;
      for (int x = static_cast<int>(Left(firstColumn) * kPixelsPerPoint) + 1;
           all && x < static_cast<int>(Left(lastColumn + 1) * kPixelsPerPoint) - 1; ++x)
        all = image.Dark(x, y);
      if (all) return true;
    }
    return false;
  };
  for (int column : {0, 11, 22}) EXPECT_TRUE(darkColumn(Left(column) + kCell / 2, Top(0), Top(5))) << "rule at " << column;
  for (int line = 0; line < 5; ++line) {
    EXPECT_TRUE(darkRow(line, 1, 10)) << "underscores, line " << line + 1;
    EXPECT_TRUE(darkRow(line, 12, 21)) << "dashes, line " << line + 1;
  }
}

std::string CellInk(const GrayImage& image, int column) {
  std::string ink;
  for (int y = static_cast<int>(Top(0) * kPixelsPerPoint); y < static_cast<int>(Top(1) * kPixelsPerPoint); ++y)
    for (int x = static_cast<int>(Left(column) * kPixelsPerPoint); x < static_cast<int>(Left(column + 1) * kPixelsPerPoint);
         ++x)
      ink += image.Dark(x, y) ? '#' : '.';
  return ink;
}

// A document embeds the glyphs of just the characters it prints: a character looks the same in a
// document that prints few others as in one that prints many, and no two characters share a glyph.
TEST(PdfSheet, EachCharacterHasItsOwnGlyphWhateverElseIsPrinted) {
  const GrayImage few = Rendered("AB\r\n");
  const GrayImage many = Rendered("AB\xc9\xcd\xbb xyz 0123 \x1b" "EBold\x1b" "F\r\n");
  ASSERT_GT(few.width, 0);
  ASSERT_GT(many.width, 0);
  EXPECT_EQ(CellInk(few, 0), CellInk(many, 0)) << "A";
  EXPECT_EQ(CellInk(few, 1), CellInk(many, 1)) << "B";
  EXPECT_NE(CellInk(few, 0), CellInk(few, 1));
  EXPECT_NE(CellInk(many, 2), CellInk(many, 3)) << "the corner and the double line of a box";
}

// The text a reader extracts is the characters printed, those of code page 437 above 127 too, in
// normal and in emphasized print; the faces are embedded as subsets with their map to Unicode, only
// those the document prints in.
TEST(PdfSheet, TheTextReadBackIsTheCharactersPrinted) {
  std::string stream, expected;
  for (int byte = 0x21; byte < 0xff; ++byte) {
    if (byte == 0x7f) continue;
    // Bytes below 32 after ESC would be codes: the characters above 127 go on lines of their own.
    stream += static_cast<char>(byte);
    expected += Utf8(Cp437ToUnicode(static_cast<uint8_t>(byte)));
    if (byte % 64 == 0) {
      stream += "\r\n";
      expected += "\n";
    }
  }
  stream += "\r\n\x1b" "EBold \xf8" "C\x1b" "F plain\r\n";
  expected += "\nBold °C plain\n";
  std::string text = ToolOutput("pdftotext", stream);
  text.erase(std::min(text.find('\f'), text.size()));
  while (!text.empty() && text.back() == '\n') text.pop_back();  // the reader's end of the page
  EXPECT_EQ(text + "\n", expected);

  const std::string fonts = ToolOutput("pdffonts", stream);
  for (const char* face : {"+DejaVuSansMono ", "+DejaVuSansMono-Bold "}) {
    const size_t at = fonts.find(face);
    ASSERT_NE(at, std::string::npos) << fonts;
    const std::string row = fonts.substr(at, fonts.find('\n', at) - at);
    EXPECT_NE(row.find("CID TrueType"), std::string::npos) << row;
    EXPECT_NE(row.find("yes yes yes"), std::string::npos) << "embedded, subset, mapped to Unicode: " << row;
  }
  EXPECT_EQ(ToolOutput("pdffonts", "plain only\r\n").find("Bold"), std::string::npos);
}

}  // namespace
}  // namespace chemrep
