// The real program in a real terminal (tmux) on a copy of the demo laboratory: two volatile samples
// printed through the quantitation report generator, then the surrogate report of their list code,
// which prints the hold file's lines with the two new ones, writes the worksheet and archives the hold
// file.
#include <gtest/gtest.h>

#include "e2e/demo_lab.h"
#include "e2e/tmux.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

using chemrep::testing::ReadAll;
using chemrep::testing::Tmux;

// The pieces of a text between separators (the piece after the last one included).
std::vector<std::string> SplitOn(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
    pieces.push_back(text.substr(start, at - start));
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Runs of blanks made one, the ends trimmed.
std::string Collapsed(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
  return Trimmed(out);
}

// The printer codes of a PRINTER.CFG (one code a line, its bytes as comma-separated numbers), the
// longest first so that no code is cut by a shorter one.
std::vector<std::string> PrinterCodes(const std::string& cfg) {
  std::vector<std::string> codes;
  for (const std::string& line : SplitOn(cfg, "\r\n")) {
    if (Trimmed(line).empty()) continue;
    std::string code;
    for (const std::string& number : SplitOn(line, ",")) code += static_cast<char>(std::atoi(number.c_str()));
    codes.push_back(code);
  }
  std::sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return codes;
}

// The printed lines (CRLF ends a line) with the printer codes taken out.
std::vector<std::string> PlainLines(const std::string& printed, const std::vector<std::string>& codes) {
  std::vector<std::string> lines;
  for (std::string line : SplitOn(printed, "\r\n")) {
    for (const std::string& code : codes)
      for (size_t at; !code.empty() && (at = line.find(code)) != std::string::npos;) line.erase(at, code.size());
    std::erase_if(line, [](char c) { return static_cast<unsigned char>(c) < 32; });
    lines.push_back(line);
  }
  return lines;
}

// The names in a folder that match a pattern.
std::vector<std::string> Matching(const std::filesystem::path& folder, const std::string& pattern) {
  const std::regex re(pattern);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, re)) names.push_back(name);
  }
  return names;
}

class SurrogateRoad : public chemrep::testing::DemoLabRoad {
 protected:
  // One sample on the entry screen, up to its review screen (which shows the run file) and Esc on it;
  // window holds the answers of the matrix's window (soil: the moisture), asked once it is shown.
  void EnterSample(const Tmux& tmux, const std::string& quanFile, const std::vector<std::string>& texts,
                   const std::string& matrix, const std::string& windowTitle, const std::string& moisture,
                   const std::string& protocol, const std::string& client, const std::string& runFile) {
    std::string screen;
    tmux.Line(quanFile);
    for (const std::string& text : texts) tmux.Line(text);
    tmux.Line(matrix);
    if (!windowTitle.empty()) {
      ASSERT_TRUE(tmux.WaitForText(windowTitle, &screen)) << screen;
      tmux.Line(moisture);
    }
    tmux.Line(protocol);
    tmux.Line("1");
    tmux.Line("1");
    ASSERT_TRUE(tmux.WaitForText("Any changes (y/n)", &screen)) << screen;
    EXPECT_NE(screen.find(client), std::string::npos) << screen;
    tmux.Type("n");
    ASSERT_TRUE(tmux.WaitFor(
        [&](const std::string& s) {
          return s.find("RESULT  FLAG") != std::string::npos && s.find(runFile) != std::string::npos;
        },
        &screen))
        << screen;
    tmux.Keys("Escape");
    // Printed; the entry screen asks for the next sample.
    ASSERT_TRUE(tmux.WaitFor(
        [](const std::string& s) {
          return s.find("QUAN FILE NAME :") != std::string::npos && s.find("RESULT  FLAG") == std::string::npos;
        },
        &screen))
        << screen;
  }
};

TEST_F(SurrogateRoad, TwoSamplesThenTheReportOfTheirHoldFile) {
  const std::vector<std::string> earlier = SplitOn(ReadAll(lab / "SURRHOLD.VO"), "\r\n");
  // The demo keeps a season of archives of earlier reports.
  const std::vector<std::string> seasonArchives = Matching(lab, R"(SR[0-9]{1,6}\.VO)");
  ASSERT_EQ(earlier.size(), 4u) << "the demo's hold file has 3 lines";
  ASSERT_EQ(earlier.back(), "");
  const std::string otherList = ReadAll(lab / "SURRHOLD.BN");

  Tmux tmux("chemrep-surrogate-road");
  // The shell stays after the program so that its last screen and exit status can be read.
  ASSERT_TRUE(tmux.Start(ProgramCommand(printerFile.string())));
  std::string screen;
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
  tmux.Keys("Enter");  // QUAN REPORT GENERATOR
  ASSERT_TRUE(tmux.WaitForText("QUAN FILE NAME :", &screen)) << screen;

  ASSERT_NO_FATAL_FAILURE(EnterSample(tmux, "sample1.vo",
                                      {"vblk1216", "riverside water authority", "l26-1216-03", "mw-3 downgradient",
                                       "12-14-2026", "12-13-2026", "12-15-2026", ""},
                                      "w", "", "", "EPA 624", "RIVERSIDE WATER AUTHORITY", "VOA1216C.D"));
  ASSERT_NO_FATAL_FAILURE(EnterSample(tmux, "sample2.vo",
                                      {"blank1", "maumee fuel terminal", "l26-1216-07", "sb-2 4-6 ft", "12-16-2026",
                                       "12-15-2026", "12-17-2026", ""},
                                      "s", "Percent moisture", "20", "EPA 8240", "MAUMEE FUEL TERMINAL", "VOA1217A.D"));
  tmux.Keys("Enter");  // a blank quan file name: back to the menu
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;

  tmux.Keys("Down");
  tmux.Keys("Enter");  // SURROGATE REPORT GENERATOR
  ASSERT_TRUE(tmux.WaitForText("2 LETTER FILE EXTENTION", &screen)) << screen;
  tmux.Line("VO");
  // Printed, written and archived: the menu again.
  ASSERT_TRUE(tmux.WaitFor(
      [](const std::string& s) {
        return s.find("MAIN  MENU") != std::string::npos && s.find("2 LETTER FILE EXTENTION") == std::string::npos;
      },
      &screen))
      << screen;
  tmux.Keys("End");
  tmux.Keys("Enter");  // QUIT
  ASSERT_TRUE(tmux.WaitForText("CHEMREP-EXIT-0", &screen)) << screen;
  EXPECT_NE(screen.find("Done @ "), std::string::npos) << screen;

  // The hold file is archived with its 3 earlier lines and one line per new sample; the other list's
  // hold file is left alone.
  EXPECT_FALSE(std::filesystem::exists(lab / "SURRHOLD.VO"));
  EXPECT_EQ(ReadAll(lab / "SURRHOLD.BN"), otherList);
  std::vector<std::string> archives;
  for (const std::string& name : Matching(lab, R"(SR[0-9]{1,6}\.VO)"))
    if (std::find(seasonArchives.begin(), seasonArchives.end(), name) == seasonArchives.end()) archives.push_back(name);
  ASSERT_EQ(archives.size(), 1u);
  const std::vector<std::string> archived = SplitOn(ReadAll(lab / archives[0]), "\r\n");
  ASSERT_EQ(archived.size(), 6u) << "5 lines, each ending in CRLF";
  EXPECT_EQ(archived.back(), "");
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(archived[k], earlier[k]);
  EXPECT_EQ(archived[3].rfind(" 9 ,L26-1216-03,12/16/26,", 0), 0u) << archived[3];
  EXPECT_NE(archived[3].find(",water,"), std::string::npos) << archived[3];
  EXPECT_EQ(archived[4].rfind(" 9 ,L26-1216-07,12/17/26,", 0), 0u) << archived[4];
  EXPECT_NE(archived[4].find(",soil,"), std::string::npos) << archived[4];

  // The worksheet: one, named from the same timer digits as the archive.
  const std::vector<std::string> sheets = Matching(lab, R"(SRVO[0-9]{1,4}\.WKS)");
  ASSERT_EQ(sheets.size(), 1u);
  const std::string archiveDigits = archives[0].substr(2, archives[0].size() - 5);
  const std::string sheetDigits = sheets[0].substr(4, sheets[0].size() - 8);
  EXPECT_EQ(sheetDigits, archiveDigits.substr(archiveDigits.size() - std::min<size_t>(4, archiveDigits.size())));
  const std::string sheet = ReadAll(lab / sheets[0]);
  EXPECT_EQ(sheet.substr(0, 6), std::string("\x00\x00\x02\x00\x04\x04", 6)) << "the beginning-of-file record";
  ASSERT_GE(sheet.size(), 4u);
  EXPECT_EQ(sheet.substr(sheet.size() - 4), std::string("\x01\x00\x00\x00", 4)) << "the end-of-file record";
  EXPECT_NE(sheet.find("'L26-1216-07"), std::string::npos);

  // The printer got the two quantitation reports, then the surrogate report.
  const std::string printed = ReadAll(printerFile);
  const size_t first = printed.find("LAB REFERENCE NUMBER : L26-1216-03");
  const size_t second = printed.find("LAB REFERENCE NUMBER : L26-1216-07");
  const size_t title = printed.find("SURROGATE PERCENT RECOVERY REPORT");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(title, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, title);
  EXPECT_EQ(printed.find("SURROGATE PERCENT RECOVERY REPORT", title + 1), std::string::npos);

  const std::vector<std::string> lines = PlainLines(printed.substr(title), PrinterCodes(ReadAll(lab / "PRINTER.CFG")));
  EXPECT_NE(lines[0].find("SURROGATE PERCENT RECOVERY REPORT"), std::string::npos);
  const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("SAMPLE #        ANALYSED   MATRIX  ") != std::string::npos;
  });
  ASSERT_NE(heading, lines.end()) << printed.substr(title);
  EXPECT_EQ(Trimmed(*heading), "SAMPLE #        ANALYSED   MATRIX  " + std::string(" SS 1  ") + " SS 2  " + " SS 3");
  // A table row a hold line, in the file's order: sample number, date analysed, matrix, recoveries.
  ASSERT_GE(lines.end() - heading, 6);
  for (size_t k = 0; k < 5; ++k) {
    const std::vector<std::string> items = SplitOn(archived[k], ",");
    ASSERT_EQ(items.size(), 10u) << archived[k];
    std::string row = items[1] + " " + items[2] + " " + items[6];
    for (size_t i = 7; i < 10; ++i) row += " " + Trimmed(items[i]);
    EXPECT_EQ(Collapsed(heading[static_cast<std::ptrdiff_t>(k) + 1]), row);
  }
  // The legend names the surrogates by the water name list, after the table.
  const auto legend = std::find_if(heading, lines.end(), [](const std::string& l) {
    return Trimmed(l) == "SS 1 = Toluene-d8";
  });
  ASSERT_NE(legend, lines.end()) << printed.substr(title);
  EXPECT_GT(legend - heading, 5);
  ASSERT_GE(lines.end() - legend, 3);
  // Each name as the list's record holds it, 30 characters with their trailing blanks, at column 50.
  EXPECT_EQ(legend[0], std::string(49, ' ') + "SS 1 = " + "Toluene-d8" + std::string(20, ' '));
  EXPECT_EQ(legend[1], std::string(49, ' ') + "SS 2 = " + "4-Bromofluorobenzene" + std::string(10, ' '));
  EXPECT_EQ(Trimmed(legend[2]), "SS 3 = 1,2-Dichloroethane-d4");
  EXPECT_NE(printed.find('\f', title), std::string::npos) << "the report ends its page";
  // The exit leaves the printer at 10 characters per inch.
  EXPECT_EQ(printed.back(), '\x12');
}

}  // namespace
