// The PDF sheet as ink: underlines drawn under their cells only, emphasized print darker than normal
// print, and a double-width glyph twice as wide as a normal one (read from the rendered page).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "paper/pdf_document.h"
#include "paper/printed_page.h"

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

TEST(PdfSheet, UnderlinesBoldAndDoubleWidthAreInk) {
  const std::string stream = std::string("\x1b-\x01", 3) + "AB" + std::string("\x1b-\x00", 3) + "CD\r\n" +
                             "\x1b" "EHHHH" "\x1b" "FHHHH\r\n" + "\x1bW\x01" "W\r\nW\r\n";
  const fs::path dir = fs::temp_directory_path() / ("chemrep-pdf-ink-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "ink.pdf", std::ios::binary)
      << PdfDocument(ReadPrinterStream(stream, CommonDotMatrixCodes()), {"ink", "CHEMREP test"});
  const std::string command = "pdftoppm -r 288 -gray -singlefile " + (dir / "ink.pdf").string() + " " +
                              (dir / "ink").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  const GrayImage image = ReadPgm(dir / "ink.pgm");
  fs::remove_all(dir);
  ASSERT_EQ(image.width, static_cast<int>(kSheetWidthPt) * kPixelsPerPoint);

  const double cell = 7.2;  // 10 characters per inch
  const auto left = [&](int column) { return kLeftMarginPt + column * cell; };
  // Line 1: the underline runs under A and B from edge to edge and stops there.
  const double lineTop = 0, underTop = lineTop + 10, underBottom = lineTop + 12;
  const double underlinePixels = (2 * cell - 1) * kPixelsPerPoint * 0.6 * kPixelsPerPoint;  // 0.6 points thick
  EXPECT_GT(Ink(image, left(0) + 0.5, underTop, left(2) - 0.5, underBottom), 0.75 * underlinePixels)
      << "underline under A and B";
  EXPECT_EQ(Ink(image, left(2) + 0.5, underTop, left(4), underBottom), 0) << "no underline under C and D";
  // Line 2: emphasized H is darker than normal H.
  const int bold = Ink(image, left(0), 12, left(4), 24);
  const int normal = Ink(image, left(4), 12, left(8), 24);
  EXPECT_GT(normal, 0);
  EXPECT_GT(bold, normal * 1.15) << bold << " against " << normal;
  // Lines 3 and 4: a double-width W is about twice as wide as the W after the line end.
  const double wide = InkWidth(image, left(0), 24, left(4), 36);
  const double narrow = InkWidth(image, left(0), 36, left(4), 48);
  EXPECT_GT(narrow, 4.0);
  EXPECT_LE(narrow, cell + 0.5);  // a glyph may reach a little into the edge of its neighbour
  EXPECT_GT(wide, 1.8 * narrow) << wide << " against " << narrow;
  EXPECT_LE(wide, 2 * cell + 0.5);
}

}  // namespace
}  // namespace chemrep
