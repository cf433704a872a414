// Loading the letterhead for the reports: the 256-byte record, the city and ZIP cut at a double
// blank, and a missing REPORTS.FRM.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/letterhead.h"
#include "reffiles/reffiles_lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

// Writes letterhead records to REPORTS.FRM, loads them and compares the fields that arrive in
// p.header. The helper below brings its values to widths that add up to one record: 40 + 40 + 20 +
// 2 + 10 + 12 + 61 + 61 + 10 = 256. A loading test calls StartIn before LoadReportHeader, since
// the load looks for the file in the directory named there. The cutting, formatting and parsing
// functions are also called on their own.
std::string HeaderRecord(const std::string& name, const std::string& address, const std::string& city,
                         const std::string& state, const std::string& zip, const std::string& phone,
                         const std::string& footer1, const std::string& footer2, const std::string& tail = "") {
  return Cols(name, 40) + Cols(address, 40) + Cols(city, 20) + Cols(state, 2) + Cols(zip, 10) + Cols(phone, 12) +
         Cols(footer1, 61) + Cols(footer2, 61) + Cols(tail, 10);
}

class ReportHeaderLoad : public RefLab {};

TEST_F(ReportHeaderLoad, LoadsRecordOneAndCutsCityAndZip) {
  StartIn("lab/");
  const std::string name40(40, 'N');
  Write("lab/REPORTS.FRM", HeaderRecord(name40, "12 MAIN STREET", "NEW  YORK", "NY", "10001", "212-555-0101",
                                        "Footer one", "Footer two", "junk") +
                               std::string(256, 'X'));  // a second record is never read
  LoadReportHeader(p);
  EXPECT_TRUE(p.HeaderLoaded);
  EXPECT_EQ(p.header.HeaderName, name40);
  EXPECT_EQ(p.header.HeaderAddress, Cols("12 MAIN STREET", 40));
  // The cut keeps the first of the two blanks. In the ZIP the padding supplies the double blank,
  // so "10001" comes out with one blank behind it.
  EXPECT_EQ(p.header.HeaderCity, "NEW ");
  EXPECT_EQ(p.header.HeaderState, "NY");
  EXPECT_EQ(p.header.HeaderZip, "10001 ");
  EXPECT_EQ(p.header.HeaderPhone, "212-555-0101");
  EXPECT_EQ(p.header.FormFooter, Cols("Footer one", 61) + Cols("Footer two", 61));
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(ReportHeaderLoad, DoubleBlankCut) {
  struct Case {
    std::string in, out;
  };
  // Only two blanks in a row cut. The one inside "SAN JOSE" stays and the cut falls in the
  // padding; a single blank at the very end is no double one; twenty blanks leave one.
  const std::vector<Case> cases = {
      {Cols("NEW  YORK", 20), "NEW "},
      {Cols("SAN JOSE", 20), "SAN JOSE "},
      {"TWENTY CHARS NO GAPS", "TWENTY CHARS NO GAPS"},
      {"ENDS IN ONE BLANK X ", "ENDS IN ONE BLANK X "},
      {std::string(20, ' '), " "},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutAtDoubleBlank(c.in), c.out) << "'" << c.in << "'";
}

TEST_F(ReportHeaderLoad, MissingFileIsReportedAndLeavesBlankValues) {
  StartIn("lab/");
  // Set beforehand, so that the blanks found later are shown to replace an earlier name.
  p.header.HeaderName = "OLD NAME";
  keys.Then([&] {
    const std::string screen = ScreenDump();
    EXPECT_NE(screen.find("An CHEMREP file is missing!"), std::string::npos) << screen;
    EXPECT_NE(screen.find("lab/REPORTS.FRM"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Need to run file maintainence."), std::string::npos) << screen;
  });
  keys.Key1(' ');
  LoadReportHeader(p);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_TRUE(p.HeaderLoaded);
  EXPECT_EQ(p.windows.OpenCount(), 0);
  EXPECT_EQ(p.header.HeaderName, std::string(40, ' '));
  // Full width here: the blanks for a missing file are not cut, while a blank city read from a
  // file comes out as a single blank.
  EXPECT_EQ(p.header.HeaderCity, std::string(20, ' '));
  EXPECT_EQ(p.header.HeaderZip, std::string(10, ' '));
  EXPECT_EQ(p.header.HeaderPhone, std::string(12, ' '));
  EXPECT_EQ(p.header.FormFooter, std::string(122, ' '));
  EXPECT_FALSE(Exists("lab/REPORTS.FRM"));  // reading never creates the file
}

TEST_F(ReportHeaderLoad, ShortFileReadsBlankPadded) {
  StartIn();
  // Three bytes; the other 253 of the record are read as blanks.
  Write("REPORTS.FRM", "LAB");
  LoadReportHeader(p);
  EXPECT_EQ(p.header.HeaderName, Cols("LAB", 40));
  EXPECT_EQ(p.header.HeaderCity, " ");
  EXPECT_EQ(p.header.FormFooter, std::string(122, ' '));
}

TEST_F(ReportHeaderLoad, FormatIsTheWholeRecordWithBlankTail) {
  ReportHeader h;
  h.HeaderName = std::string(45, 'N');  // cut to its width
  h.HeaderCity = "DAYTON";
  h.FormFooter = "F";
  const std::string record = FormatReportHeader(h);
  EXPECT_EQ(record, HeaderRecord(std::string(40, 'N'), "", "DAYTON", "", "", "", "F", ""));
  EXPECT_EQ(record.size(), kReportHeaderRecord);
  // Parsing cuts the city to "DAYTON " and formatting pads it to 20 again, so the record survives
  // the round trip.
  EXPECT_EQ(FormatReportHeader(ParseReportHeader(record)), record);
}

// The demo laboratory's letterhead is one whole record with every line filled.
TEST_F(ReportHeaderLoad, DemoLetterheadLoads) {
  std::ifstream in(std::string(CHEMREP_SOURCE_DIR) + "/demo/REPORTS.FRM", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  // Checked on the raw bytes, since loading would pad a short file without a word.
  ASSERT_EQ(ss.str().size(), kReportHeaderRecord);
  StartIn();
  Write("REPORTS.FRM", ss.str());
  LoadReportHeader(p);
  for (const std::string* value : {&p.header.HeaderName, &p.header.HeaderAddress, &p.header.HeaderCity,
                                   &p.header.HeaderState, &p.header.HeaderZip, &p.header.HeaderPhone})
    EXPECT_FALSE(AllBlank(*value)) << ss.str();
  // Each half is checked on its own, or one filled footer line would hide a blank one.
  EXPECT_FALSE(AllBlank(Left(p.header.FormFooter, 61)));
  EXPECT_FALSE(AllBlank(Right(p.header.FormFooter, 61)));
}

}  // namespace
}  // namespace chemrep::testing
