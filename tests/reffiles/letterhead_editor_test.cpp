// The letterhead screen: its layout, values that cannot be blanked, footer lines that need their
// first five characters, and the next report seeing the edit.
#include <gtest/gtest.h>

#include "core/letterhead.h"
#include "reffiles/letterhead_editor.h"
#include "reffiles/reffiles_lab.h"
#include "screens/screen_ids.h"

namespace chemrep::testing {
namespace {

// Builds the record the editor is expected to write, with each value padded to its column width. A
// value left out of the tail still takes up its ten blanks.
std::string HeaderRecord(const std::string& name, const std::string& address, const std::string& city,
                         const std::string& state, const std::string& zip, const std::string& phone,
                         const std::string& footer1, const std::string& footer2, const std::string& tail = "") {
  // The order and widths are the file layout: 40 + 40 + 20 + 2 + 10 + 12 + 61 + 61 + 10 = 256
  // characters, with the footers starting at offsets 124 and 185.
  return Cols(name, 40) + Cols(address, 40) + Cols(city, 20) + Cols(state, 2) + Cols(zip, 10) + Cols(phone, 12) +
         Cols(footer1, 61) + Cols(footer2, 61) + Cols(tail, 10);
}

// Tests queue their keys and checks first and then call Run, which plays them against the editor.
// What the editor did is judged from the file it leaves.
class Letterhead : public RefLab {
 protected:
  void Run() {
    EditReportHeader(p);
    // A key left over means the editor asked for fewer answers than expected, and the next Run in
    // the same test would take it as its first answer.
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  }
  void ExpectText(int row, int col, const std::string& text, uint8_t attr) {
    EXPECT_EQ(At(row, col, static_cast<int>(text.size())), text) << "row " << row << "\n" << ScreenDump();
    for (size_t i = 0; i < text.size(); ++i)
      EXPECT_EQ(AttrAt(row, col + static_cast<int>(i)), attr) << "'" << text << "' cell " << i;
  }
  // The tail is filled with digits so that a rewrite of those ten characters shows up in the file.
  const std::string stored = HeaderRecord("OLD LAB", "1 OLD ROAD", "AKRON", "OH", "44301", "330-555-0100",
                                          "Old footer one", "Old footer two", "0123456789");
};

TEST_F(Letterhead, ScreenLayout) {
  StartIn();
  p.form.Show(screens::kLetterhead);
  ExpectText(4, 18, " CHEMREP REPORTS HEADER/FOOTER MAINTAINENCE ", 0x78);
  ExpectText(4, 17, " ", 0x07);
  ExpectText(6, 3, "\xC9\xCD", 0x07);
  ExpectText(6, 77, "\xCD\xBB", 0x07);
  ExpectText(12, 3, "\xBA", 0x07);
  ExpectText(12, 78, "\xBA", 0x07);
  ExpectText(18, 3, "\xCC\xCD", 0x07);
  ExpectText(18, 77, "\xCD\xB9", 0x07);
  ExpectText(23, 3, "\xC8\xCD", 0x07);
  ExpectText(23, 77, "\xCD\xBC", 0x07);
  ExpectText(8, 21, "NAME : ", 0x07);
  // "NAME : " takes columns 21 to 27, so the input field starts right behind it.
  ExpectText(8, 28, std::string(40, ' '), 0x78);
  ExpectText(10, 18, "ADDRESS :", 0x07);
  ExpectText(12, 21, "CITY :", 0x07);
  ExpectText(14, 20, "STATE :", 0x07);
  ExpectText(14, 28, "  ", 0x78);
  ExpectText(14, 40, "ZIP :", 0x07);
  ExpectText(14, 46, std::string(10, ' '), 0x78);
  ExpectText(16, 20, "PHONE :", 0x07);
  ExpectText(19, 35, "FORM  FOOTER", 0x07);
  ExpectText(20, 11, std::string(61, ' '), 0x78);
  ExpectText(21, 11, std::string(61, ' '), 0x78);
  // The footer field is 61 wide from column 11 and ends at column 71. A field one cell too wide
  // would colour column 72.
  ExpectText(21, 72, " ", 0x07);
}

TEST_F(Letterhead, NewFileHoldsTheTypedValues) {
  StartIn("lab/");
  // Exactly 40 characters, the full width of the name, so a field that is one short would lose the
  // final D.
  const std::string name40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";
  // Queued ahead of the first answer: with no file to read, the name field has to start blank.
  keys.Then([&] { EXPECT_EQ(At(8, 28, 40), std::string(40, ' ')); });
  keys.Line(name40).Line("4120 INDUSTRIAL PARKWAY").Line("NEW  YORK").Line("NY").Line("10001").Line("212-555-0101");
  keys.Line("Results relate only to the samples tested.").Line("Page footer two");
  Run();
  EXPECT_EQ(Read("lab/REPORTS.FRM"), HeaderRecord(name40, "4120 INDUSTRIAL PARKWAY", "NEW  YORK", "NY", "10001",
                                                  "212-555-0101", "Results relate only to the samples tested.",
                                                  "Page footer two"));
  // The loader cuts the city the analyst typed with two blanks inside.
  LoadReportHeader(p);
  // The file keeps the whole "NEW  YORK"; the loaded value stops after the first of the two blanks
  // and so has four characters.
  EXPECT_EQ(p.header.HeaderCity, "NEW ");
  EXPECT_EQ(p.header.HeaderName, name40);
}

TEST_F(Letterhead, ShowsTheStoredValuesAndKeepsThemOnEnter) {
  StartIn();
  Write("REPORTS.FRM", stored);
  keys.Then([&] {
    EXPECT_EQ(At(8, 28, 7), "OLD LAB");
    EXPECT_EQ(At(12, 28, 5), "AKRON");
    EXPECT_EQ(At(14, 28, 2), "OH");
    EXPECT_EQ(At(14, 46, 5), "44301");
    EXPECT_EQ(At(16, 28, 12), "330-555-0100");
    EXPECT_EQ(At(20, 11, 14), "Old footer one");
    EXPECT_EQ(At(21, 11, 14), "Old footer two");
  });
  // Name, address, city, state, zip, phone and two footers make eight answers, and Enter alone
  // keeps the value shown.
  for (int field = 0; field < 8; ++field) keys.Key1(kEnter);
  Run();
  // The unused tail of the record is written as blanks.
  EXPECT_EQ(Read("REPORTS.FRM"), stored.substr(0, 246) + std::string(10, ' '));
}

TEST_F(Letterhead, AnswersStartingWithBlanksKeepTheOldValues) {
  StartIn();
  Write("REPORTS.FRM", stored);
  keys.Line(" NEW LAB");         // starts with a blank: kept
  keys.Line("2 NEW ROAD");       // replaced
  keys.Line("  ERIE");           // starts with blanks: kept
  keys.Line("PA");               // replaced
  keys.Line(" 15201");           // kept
  keys.Line("");                 // kept
  // For a footer the first five characters decide. Here all five are blank, so the text behind
  // them does not count; in the next answer the fifth character is the N of "New", which is
  // enough.
  keys.Line("     five blanks first, text later");  // ignored
  keys.Line("    New footer two");                  // four blanks only: replaces
  Run();
  EXPECT_EQ(Read("REPORTS.FRM"), HeaderRecord("OLD LAB", "2 NEW ROAD", "AKRON", "PA", "44301", "330-555-0100",
                                              "Old footer one", "    New footer two"));
  // The same rules the other way round on the footer lines.
  for (int field = 0; field < 6; ++field) keys.Key1(kEnter);
  // This run starts from the values the first one stored. Two leading blanks would keep an old
  // name or city, yet they are accepted in a footer and stored with it.
  keys.Line("  New footer one");
  keys.Line("     ignored");
  Run();
  EXPECT_EQ(Read("REPORTS.FRM"), HeaderRecord("OLD LAB", "2 NEW ROAD", "AKRON", "PA", "44301", "330-555-0100",
                                              "  New footer one", "    New footer two"));
}

TEST_F(Letterhead, WritingTheFileMakesTheNextReportReloadIt) {
  StartIn();
  Write("REPORTS.FRM", stored);
  LoadReportHeader(p);
  // Without this the check after Run would prove nothing, since the flag could have been false all
  // along.
  ASSERT_TRUE(p.HeaderLoaded);
  keys.Line("NEW LAB");
  for (int field = 1; field < 8; ++field) keys.Key1(kEnter);
  Run();
  // Writing the file clears the flag, which makes the next load read the file instead of keeping
  // the old header.
  EXPECT_FALSE(p.HeaderLoaded);
  LoadReportHeader(p);
  // The loaded name keeps its padding to 40 characters.
  EXPECT_EQ(p.header.HeaderName, Cols("NEW LAB", 40));
}

// Through the file maintenance menu: line 8 runs the letterhead screen and the menu comes back.
TEST_F(Letterhead, FromTheFileMaintenanceMenu) {
  // There is no letterhead file yet, so the seven fields passed over with Enter are stored as
  // blanks.
  UseFilesDir("lab/");
  KeysToFileMenu();
  KeysToFileMenuLine(8);
  keys.Line("MENU LAB");
  for (int field = 1; field < 8; ++field) keys.Key1(kEnter);
  // Runs after the last field is answered and before the keys that quit, so it sees the menu the
  // editor returned to.
  keys.Then([&] { EXPECT_NE(ScreenDump().find(" CREATE REPORTS FILE        "), std::string::npos); });
  KeysToQuit();
  RunProgramToEnd();
  EXPECT_EQ(Read("lab/REPORTS.FRM"), HeaderRecord("MENU LAB", "", "", "", "", "", "", ""));
}

}  // namespace
}  // namespace chemrep::testing
