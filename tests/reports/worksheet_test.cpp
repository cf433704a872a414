// The worksheet file: its records byte for byte, label lengths, the column width records, and a file
// written whole so that nothing of an older, longer file stays behind.
#include <gtest/gtest.h>

#include "platform/failure.h"
#include "reports/worksheet.h"
#include "support/golden.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

// The test's own record builders, little-endian words.
std::string W(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Rec(int opcode, const std::string& data) { return W(opcode) + W(static_cast<int>(data.size())) + data; }
std::string LabelRec(int row, int col, const std::string& text) {
  return Rec(15, "\x7F" + W(col) + W(row) + "'" + text + std::string(1, '\0'));
}
std::string IntRec(int row, int col, int value) { return Rec(13, "\x7F" + W(col) + W(row) + W(value)); }
std::string WidthRec(int col, int width) { return Rec(8, W(col) + std::string(1, static_cast<char>(width))); }
const std::string kBegin = std::string("\x00\x00\x02\x00\x04\x04", 6);
const std::string kEnd = std::string("\x01\x00\x00\x00", 4);

class WorksheetTest : public Lab {};

TEST_F(WorksheetTest, ASmallSheetIsWrittenRecordByRecord) {
  Worksheet sheet("SMALL.WKS");
  sheet.Label(0, 0, 15, "GREAT LAKES LAB");
  sheet.Label(4, 5, 12, "MATRIX");
  sheet.Label(4, 6, 6, "SS 1");
  sheet.Integer(6, 6, 6, 98);
  sheet.Integer(7, 6, 6, -4);
  sheet.Label(9, 0, 12, "SS 1 = Toluene-d8");
  sheet.Close();
  const std::string bytes = Read("SMALL.WKS");
  ExpectGolden("reports/small.wks", bytes, oldCwd.string());
  // The same bytes as the record layout gives them: each width record follows the first cell of its column.
  EXPECT_EQ(bytes, kBegin + LabelRec(0, 0, "GREAT LAKES LAB") + WidthRec(0, 15) + LabelRec(4, 5, "MATRIX") +
                       WidthRec(5, 12) + LabelRec(4, 6, "SS 1") + WidthRec(6, 6) + IntRec(6, 6, 98) + IntRec(7, 6, -4) +
                       LabelRec(9, 0, "SS 1 = Toluene-d8") + kEnd);
}

TEST_F(WorksheetTest, LabelLengthsWidthsAndASecondSheet) {
  Worksheet first("FIRST.WKS");
  first.Label(0, 0, 15, "");                        // an empty label: length 7
  first.Label(1, 0, 12, std::string(300, 'x'));     // cut to 240 characters: length 247
  first.Label(2, 3, 0, "zero width");               // a width of 0 is taken as 9
  first.Close();
  const std::string bytes = Read("FIRST.WKS");
  size_t at = kBegin.size();
  EXPECT_EQ(bytes.substr(at, 4 + 7), Rec(15, "\x7F" + W(0) + W(0) + "'" + std::string(1, '\0')));
  at += 4 + 7;
  EXPECT_EQ(bytes.substr(at, 4 + 3), WidthRec(0, 15)) << "the first label decides the column's width";
  at += 4 + 3;
  EXPECT_EQ(bytes.substr(at, 4), W(15) + W(247));
  EXPECT_EQ(bytes.substr(at + 4 + 6, 240), std::string(240, 'x'));
  EXPECT_EQ(bytes[at + 4 + 246], '\0');
  at += 4 + 247;
  EXPECT_EQ(bytes.substr(at), LabelRec(2, 3, "zero width") + WidthRec(3, 9) + kEnd)
      << "one width record for column 0 (width 15), none for the second label in it";

  // A second worksheet of the run has width records of its own.
  Worksheet second("SECOND.WKS");
  second.Integer(0, 0, 6, 1);
  second.Close();
  EXPECT_EQ(Read("SECOND.WKS"), kBegin + IntRec(0, 0, 1) + WidthRec(0, 6) + kEnd);
}

TEST_F(WorksheetTest, AnOlderLongerFileLeavesNothingBehindAndAFailureLeavesIt) {
  Write("SR.WKS", std::string(5000, 'z'));
  Worksheet sheet("SR.WKS");
  sheet.Integer(0, 0, 6, 7);
  sheet.Close();
  EXPECT_EQ(Read("SR.WKS"), kBegin + IntRec(0, 0, 7) + WidthRec(0, 6) + kEnd);

  // A worksheet that cannot be written leaves the old file whole.
  Write("KEEP.WKS", "old worksheet");
  DiskFullAfter(20);
  Worksheet big("KEEP.WKS");
  big.Label(0, 0, 15, std::string(200, 'a'));
  EXPECT_THROW(big.Close(), Failure);
  DiskHasRoom();
  EXPECT_EQ(Read("KEEP.WKS"), "old worksheet");
}

}  // namespace
}  // namespace chemrep::testing
