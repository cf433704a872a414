// Every printer stream the report tests keep as a fixture, rendered as PDF and as plain text: the PDF
// has one page a printed page, and the text a PDF reader extracts from it is the plain text, line by line
// and column by column.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/printer_codes.h"
#include "paper/pdf_document.h"
#include "paper/plain_text.h"
#include "paper/printed_page.h"
#include "platform/files.h"
#include "support/golden.h"
#include "support/command_output.h"

namespace chemrep {
namespace {

namespace fs = std::filesystem;

using testing::CommandOutput;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The demo laboratory's codes, with which the fixtures were printed.
PrinterCodeTable DemoCodes() {
  PrinterCodeTable codes{};
  const std::vector<std::string> lines = ReadTextLines(std::string(CHEMREP_SOURCE_DIR) + "/demo/PRINTER.CFG");
  for (size_t k = 0; k < codes.size() && k < lines.size(); ++k) codes[k] = ConvertPrinterLine(lines[k]).value_or("");
  return codes;
}

// The pitch of a line in points when all its printed cells share one, else 0.
double LinePitch(const PrintedLine& line) {
  int width = 0;
  for (const PrintedCell& cell : line.cells) {
    if (cell.byte == ' ') continue;
    if (width != 0 && cell.width != width) return 0;
    width = cell.width;
  }
  return width * 72.0 / kDotsPerInch;
}

struct Block {
  size_t first = 0, last = 0;  // lines of the page
  double pitch = 0;
};

// Runs of lines of one pitch, each starting and ending with text. Short gaps of empty lines stay inside a
// run; a longer one ends it, as a PDF reader closes up long gaps, so each run is read from its own band
// of the sheet (which also shows that it lies on its own lines).
std::vector<Block> PitchBlocks(const PrintedPage& page) {
  constexpr size_t kLongestGap = 2;
  std::vector<Block> blocks;
  for (size_t row = 0; row < page.lines.size(); ++row) {
    if (PlainTextLine(page.lines[row]).empty()) continue;
    const double pitch = LinePitch(page.lines[row]);
    if (!blocks.empty() && blocks.back().pitch == pitch && pitch != 0 && row - blocks.back().last <= kLongestGap + 1)
      blocks.back().last = row;
    else
      blocks.push_back({row, row, pitch});
  }
  return blocks;
}

class GoldenPages : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("chemrep-golden-pages-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(GoldenPages, PdfTextIsThePlainText) {
  const std::string stream = testing::ReadFixture(GetParam());
  ASSERT_FALSE(stream.empty()) << GetParam();
  const std::vector<PrintedPage> pages = ReadPrinterStream(stream, DemoCodes());
  // Every report ends its pages with a form feed, and none of these is longer than a sheet.
  size_t formFeeds = 0;
  for (char c : stream) formFeeds += c == '\f';
  EXPECT_EQ(pages.size(), formFeeds);

  const fs::path pdf = dir_ / "report.pdf";
  std::ofstream(pdf, std::ios::binary) << PdfDocument(pages, {"L26-1216-03", "CHEMREP test"});
  EXPECT_NE(CommandOutput("pdfinfo " + pdf.string()).find("Pages:           " + std::to_string(pages.size()) + "\n"),
            std::string::npos);

  int mixedLines = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    for (const Block& block : PitchBlocks(pages[p])) {
      if (block.pitch == 0) {
        ++mixedLines;
        continue;
      }
      // The reader is told the pitch of the block and given only its lines: each character then has the
      // column of its cell, after the columns of the left margin.
      char command[512];
      std::snprintf(command, sizeof command, "pdftotext -layout -fixed %.4g -f %zu -l %zu -x 0 -y %d -W %d -H %d %s -",
                    block.pitch, p + 1, p + 1, static_cast<int>(std::lround(LineTopPt(static_cast<int>(block.first)))),
                    static_cast<int>(kSheetWidthPt),
                    static_cast<int>(std::lround((block.last - block.first + 1) * kLinePitchPt)),
                    pdf.string().c_str());
      std::vector<std::string> extracted = Lines(CommandOutput(command));
      while (!extracted.empty() && (extracted.back().empty() || extracted.back() == "\f")) extracted.pop_back();
      const std::string margin(static_cast<size_t>(std::lround(kLeftMarginPt / block.pitch)), ' ');
      std::vector<std::string> expected;
      for (size_t row = block.first; row <= block.last; ++row) {
        const std::string text = PlainTextLine(pages[p].lines[row]);
        expected.push_back(text.empty() ? text : margin + text);
      }
      // The first line that differs says more than the whole block.
      size_t same = 0;
      while (same < extracted.size() && same < expected.size() && extracted[same] == expected[same]) ++same;
      EXPECT_TRUE(same == extracted.size() && same == expected.size())
          << GetParam() << ", page " << p + 1 << ", lines " << block.first + 1 << " to " << block.last + 1 << " at "
          << block.pitch << " points a character: line " << block.first + same + 1 << " of the page reads\n["
          << (same < extracted.size() ? extracted[same] : "(none)") << "]\ninstead of\n["
          << (same < expected.size() ? expected[same] : "(none)") << "]";
    }
  }
  EXPECT_EQ(mixedLines, 0) << "lines that mix pitches cannot be compared column by column";
}

std::vector<std::string> GoldenStreams() {
  std::vector<std::string> names;
  for (const char* folder : {"forms", "reports"})
    for (const auto& entry : fs::directory_iterator(testing::FixturePath(folder)))
      if (entry.path().extension() == ".prn") names.push_back(std::string(folder) + "/" + entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenPages, ::testing::ValuesIn(GoldenStreams()), [](const auto& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace
}  // namespace chemrep
