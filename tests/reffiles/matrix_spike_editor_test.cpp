// The matrix spike dialogue: a new file, editing every field, updating the concentrations, and the
// screens it shows.
#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>
#include <sstream>

#include "core/name_list.h"
#include "reffiles/matrix_spike_editor.h"
#include "reffiles/reffiles_lab.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep::testing {
namespace {

// One 41-byte record as stored: entry number and concentration right-aligned.
std::string SpikeRecord(const std::string& number, const std::string& name, const std::string& code,
                        const std::string& concentration) {
  // The number may have at most 3 characters and the concentration at most 4: the subtractions are
  // unsigned and would wrap for longer text. "4" becomes "  4" and "50" becomes "  50", and the
  // widths add up to 3 + 30 + 4 + 4 = 41.
  return std::string(3 - number.size(), ' ') + number + Cols(name, 30) + Cols(code, 4) +
         std::string(4 - concentration.size(), ' ') + concentration;
}

// KeysChoose queues the answers that lead into the entry screen, the test adds the answers for the
// entries, and Run plays them all. A test that checks something between the code, the mode and the
// instructions queues those keys itself.
class MatrixSpike : public RefLab {
 protected:
  // Code, mode, and the key after the instructions.
  void KeysChoose(const std::string& code, const std::string& mode) {
    keys.Line(code);
    keys.Line(mode);
    // The instructions wait for any key. Without this one the first answer of the test would lose
    // its first character there.
    keys.Key1(' ');
  }
  void Run() {
    EditMatrixSpikeFile(p);
    // An exact key count is part of the test: it shows that the dialogue asked for no fewer fields
    // than the test answers.
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  }
  void ExpectText(int row, int col, const std::string& text, uint8_t attr) {
    EXPECT_EQ(At(row, col, static_cast<int>(text.size())), text) << "row " << row << "\n" << ScreenDump();
    for (size_t i = 0; i < text.size(); ++i)
      EXPECT_EQ(AttrAt(row, col + static_cast<int>(i)), attr) << "'" << text << "' cell " << i;
  }
  // Two entries whose numbers and concentrations differ in length, so both paddings are covered.
  // Many tests use this both as the file they start from and as the result they expect.
  const std::string two = SpikeRecord("4", "Trichloroethene", "TCE", "50") +
                          SpikeRecord("12", "Benzene", "BENZ", "125");
};

TEST_F(MatrixSpike, EntryScreenLayout) {
  StartIn();
  p.form.Show(screens::kMatrixSpikeEntry);
  ExpectText(4, 23, " CHEMREP - MATRIX SPIKE DATA ENTRY ", 0x78);
  ExpectText(4, 22, " ", 0x07);
  ExpectText(6, 8, "\xC9\xCD", 0x0F);
  ExpectText(6, 71, "\xCD\xBB", 0x0F);
  ExpectText(12, 8, "\xBA", 0x0F);
  ExpectText(12, 72, "\xBA", 0x0F);
  ExpectText(18, 8, "\xC8\xCD", 0x0F);
  ExpectText(18, 71, "\xCD\xBC", 0x0F);
  ExpectText(8, 24, "2 LETTER FILE EXTENTION :", 0x07);
  ExpectText(8, 50, ".  ", 0x78);
  ExpectText(10, 23, "QUAN REPORT ENTRY NUMBER :", 0x07);
  // The label ends at column 48 and the field starts at 50; the gap between them must keep the
  // label colour.
  ExpectText(10, 49, " ", 0x07);
  ExpectText(10, 50, "   ", 0x78);
  ExpectText(12, 17, "COMPOUND NAME :", 0x07);
  ExpectText(12, 33, std::string(30, ' '), 0x78);
  ExpectText(14, 17, "COMPOUND CODE :", 0x07);
  ExpectText(16, 17, "CONCENTRATION :", 0x07);
  ExpectText(16, 33, "    ", 0x78);
  ExpectText(16, 37, " ", 0x07);
}

TEST_F(MatrixSpike, ModeTextsOverTheSelectionScreenAndInstructions) {
  StartIn();
  keys.Line("vo");
  keys.Then([&] {
    ExpectText(13, 20, "New file or Edit or Update conc", 0x07);
    ExpectText(13, 54, "(N/E/U)", 0x07);
    // The mode question is written over the name list selection screen, so that screen's title is
    // still up.
    ExpectText(5, 24, "CHEMREP - NAME LIST MAINTAINENCE", 0x78);
  });
  keys.Line("n");
  keys.Then([&] {
    ExpectText(17, 20, "Enter '0' for QUAN REPORT ENTRY NUMBER to", 0x07);
    ExpectText(18, 20, "terminate input.", 0x07);
    ExpectText(20, 20, "Press any key to continue", 0x07);
    EXPECT_EQ(con.Shape(), CursorShape::Hidden);
  });
  keys.Key1('x');
  // The code was typed as "vo" and shows in capitals. Column 50 holds the dot, so the letters
  // start at 51.
  keys.Then([&] { EXPECT_EQ(At(8, 51, 2), "VO"); }).Line("0");
  Run();
}

TEST_F(MatrixSpike, ModeInstructionsByMode) {
  Write("MATRIX.VO", two);
  struct Case {
    std::string mode, line1, line2;
  };
  const std::vector<Case> cases = {
      {"u", "Enter the new concentration value or", "hit return to leave the value unchanged."},
      {"E", "Enter the new field entry or hit return", "to leave the current entry unchanged."},
  };
  StartIn();
  for (const Case& c : cases) {
    // The check refers to the loop variable, which is sound because Run plays it before this pass
    // of the loop ends.
    keys.Line("vo").Line(c.mode).Then([&] {
      EXPECT_EQ(At(17, 20, static_cast<int>(c.line1.size())), c.line1) << c.mode;
      EXPECT_EQ(At(18, 20, static_cast<int>(c.line2.size())), c.line2) << c.mode;
      EXPECT_EQ(At(20, 20, 25), "Press any key to continue");
    });
    keys.Key1(' ');
    for (int entry = 0; entry < 2; ++entry) {
      // Edit mode asks number, name, code and concentration, four Enters for an entry; update mode
      // asks the concentration alone, one Enter.
      if (c.mode == "E") keys.Keys({kEnter, kEnter, kEnter});
      keys.Key1(kEnter);
    }
    Run();
  }
  // Enter alone on every field, in both modes, has to leave the file byte for byte as it was.
  EXPECT_EQ(Read("MATRIX.VO"), two);
}

TEST_F(MatrixSpike, NewFileWritesRightAlignedRecordsAndReplacesTheOldOne) {
  StartIn("lab/");
  // Three records of filler, longer than the two that will be written: bytes left at the end would
  // show that the old file was not replaced as a whole.
  Write("lab/MATRIX.VO", std::string(41 * 3, 'Z'));
  KeysChoose("vo", "N");
  keys.Line("4").Line("Trichloroethene").Line("TCE").Line("50");
  keys.Line("12").Line("Benzene").Line("BENZ");
  // Concentrations that are not above zero are asked again, with the fields cleared.
  keys.Line("0").Then([&] { EXPECT_EQ(At(10, 50, 3), "   "); }).Line("-5").Line("");
  keys.Line("125");
  // Once an entry is accepted its fields are blanked, so the next one does not start with the old
  // text.
  keys.Then([&] {
    EXPECT_EQ(At(12, 33, 7), "       ");
    EXPECT_EQ(At(16, 33, 4), "    ");
  });
  // A 0 as entry number ends the input and is not stored as a record.
  keys.Line("0");
  Run();
  EXPECT_EQ(Read("lab/MATRIX.VO"), two);
  // The code is kept in capitals, the same form as in the file name.
  EXPECT_EQ(p.sample.ListCode, "VO");
}

TEST_F(MatrixSpike, NewFileEndedAtOnceIsEmpty) {
  StartIn();
  Write("MATRIX.BN", two);
  KeysChoose("bn", "n");
  keys.Line("");  // a blank entry number reads as 0
  Run();
  // Ending at once still replaces the old list: the file must be there and hold none of its two
  // records.
  ASSERT_TRUE(Exists("MATRIX.BN"));
  EXPECT_EQ(Read("MATRIX.BN"), "");
}

TEST_F(MatrixSpike, CodeAndModeAreAskedUntilUsable) {
  StartIn();
  // Neither answer is a usable code, but the two together give one beep.
  keys.Line("").Line("v").Then([&] { EXPECT_EQ(keys.beeps, 1); });
  // "x" and an empty answer are no modes and are asked again until "n".
  keys.Line("vo").Line("x").Line("").Line("n").Key1(' ').Line("0");
  Run();
  EXPECT_TRUE(Exists("MATRIX.VO"));
  // A code of one letter must not be padded to two and used as a file name.
  EXPECT_FALSE(Exists("MATRIX.V "));
}

TEST_F(MatrixSpike, EditTakesTypedNumbersAndKeepsBlankAnswers) {
  StartIn();
  Write("MATRIX.VO", two);
  KeysChoose("vo", "e");
  // Entry 1: the stored values are shown; a typed 0 is taken, a name starting with three blanks
  // keeps the old name, a new code and a zero concentration (which keeps the old one).
  keys.Then([&] {
    EXPECT_EQ(At(16, 46, 13), "Current value");
    EXPECT_EQ(At(8, 51, 2), "VO");
    EXPECT_EQ(At(10, 50, 3), "  4");
    EXPECT_EQ(At(12, 33, 15), "Trichloroethene");
    // The concentration is shown as stored, right-aligned in its four cells.
    EXPECT_EQ(At(16, 33, 4), "  50");
  });
  // In edit mode 0 does not end the input as it does for a new file; it becomes the number of the
  // entry. As a concentration it changes nothing, so 50 stays.
  keys.Line("0").Line("   Xylene").Line("TRI").Line("0");
  // Entry 2: a number is taken as typed; the rest replaced.
  keys.Line("").Line("Toluene").Line("").Line("7.5");
  Run();
  EXPECT_EQ(Read("MATRIX.VO"), SpikeRecord("0", "Trichloroethene", "TRI", "50") +
                                   SpikeRecord("12", "Toluene", "BENZ", " 7.5"));
}

// Entry numbers and concentrations that do not read as numbers are refused with the reason on the
// bottom line, in every mode, and never reach the file; the stored value shows again for the next try.
TEST_F(MatrixSpike, AnswersThatAreNoNumbersAreRefusedWithTheReason) {
  const std::string entry = "The entry number is a whole number such as 12 - type it again.";
  struct Case {
    const char* mode;
    std::vector<std::string> lines;  // what is typed after the instructions
    // The pairs must stand in the order of the typed lines, because the loop below looks at one
    // pair at a time and moves on only when its line comes up.
    std::vector<std::pair<size_t, std::string>> refused;  // after which line, the reason shown
    std::string file;
  };
  const std::vector<Case> cases = {
      {"N", {"zz", "4", "TCE name", "TCE", "abc", "1,5", "-1", "50", "0"},
       {{0, entry}, {4, "The concentration is a number such as 50 - type it again."},
        {5, "The concentration is a number such as 50 - type it again."},
        {6, "The concentration must be above 0 - type it again."}},
       SpikeRecord("4", "TCE name", "TCE", "50")},
      {"N", {"2.5", "7", "X", "X", "9", "0"}, {{0, entry}}, SpikeRecord("7", "X", "X", "9")},
      {"E", {"zz", "", "", "", "ab", "", "", "", "", ""},
       {{0, entry}, {4, "The concentration is a number such as 50, or Enter alone to keep it."}},
       two},
      {"U", {"5x", "", ""}, {{0, "The concentration is a number such as 50, or Enter alone to keep it."}}, two},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode ") + c.mode + ", first answer '" + c.lines[0] + "'");
    StartIn();
    // Every case starts from the same stored file, and the beeps are counted afresh because the
    // fixture is shared by all cases of the loop.
    Write("MATRIX.VO", two);
    keys.beeps = 0;
    KeysChoose("vo", c.mode);
    size_t next = 0;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      keys.Line(c.lines[i]);
      if (next < c.refused.size() && c.refused[next].first == i) {
        const std::string reason = c.refused[next++].second;
        // The reason is captured by value: it goes out of scope at the end of this block, long
        // before Run plays the check.
        keys.Then([&, reason] { EXPECT_EQ(NoteLine(), reason) << ScreenDump(); });
      }
    }
    Run();
    // One beep for each refusal; an extra one would mean that a good answer was turned down.
    EXPECT_EQ(keys.beeps, static_cast<int>(c.refused.size()));
    EXPECT_EQ(Read("MATRIX.VO"), c.file);
  }
}

TEST_F(MatrixSpike, UpdateAsksOnlyTheConcentrations) {
  StartIn();
  Write("MATRIX.VO", two);
  KeysChoose("VO", "u");
  // The cursor row counts from 0, so 15 is screen row 16, the line of the concentration: nothing
  // above it is asked.
  keys.Then([&] { EXPECT_EQ(con.CursorRow(), 15); }).Line("   ");  // blank keeps the old value
  // Shorter than the stored 125, so the new value has to be padded again to "  80".
  keys.Line("80");
  Run();
  EXPECT_EQ(Read("MATRIX.VO"), SpikeRecord("4", "Trichloroethene", "TCE", "50") +
                                   SpikeRecord("12", "Benzene", "BENZ", "80"));
}

TEST_F(MatrixSpike, UpdateOfAnEmptyFileReturnsAtOnce) {
  StartIn();
  Write("MATRIX.VO", "");
  KeysChoose("vo", "u");
  Run();  // no key beyond the one after the instructions
  // The entry screen was still drawn, although there was no entry to show on it.
  EXPECT_EQ(At(16, 46, 13), "Current value");
  EXPECT_EQ(Read("MATRIX.VO"), "");
}

TEST_F(MatrixSpike, EditOrUpdateOfAMissingFileReportsItAndCreatesNothing) {
  StartIn("lab/");
  for (const std::string mode : {"e", "u"}) {
    // The message comes straight after the mode, in place of the instructions, so the keys are
    // queued here without KeysChoose.
    keys.Line("vo").Line(mode);
    keys.Then([&] {
      const std::string screen = ScreenDump();
      EXPECT_NE(screen.find("An CHEMREP file is missing!"), std::string::npos) << screen;
      EXPECT_NE(screen.find("lab/MATRIX.VO"), std::string::npos) << screen;
    });
    // This key closes the message, and the dialogue then ends without asking anything else.
    keys.Key1(' ');
    Run();
    // A window left open would stay on top of whatever is drawn next.
    EXPECT_EQ(p.windows.OpenCount(), 0);
    EXPECT_FALSE(Exists("lab/MATRIX.VO"));
  }
}

TEST_F(MatrixSpike, ParseAndFormatKeepTheFieldWidths) {
  const std::string record = SpikeRecord("104", "1,1-Dichloroethene", "DCE", "50");
  const MatrixSpikeEntry e = ParseMatrixSpikeEntry(record);
  EXPECT_EQ(e.QuanEntryNumber, "104");
  EXPECT_EQ(e.CompoundName, Cols("1,1-Dichloroethene", 30));
  // Parsing does not trim: the code keeps its trailing blank and the concentration its leading
  // ones, which lets formatting give back the same record.
  EXPECT_EQ(e.CompoundCode, "DCE ");
  EXPECT_EQ(e.SpikeConcentration, "  50");
  EXPECT_EQ(FormatMatrixSpikeEntry(e), record);
  // A name of 35 and a code of 5 characters are cut to 30 and 4, and the short numbers are padded,
  // so a record never changes its length.
  EXPECT_EQ(FormatMatrixSpikeEntry({"1", std::string(35, 'N'), "CODES", "5"}).size(), kMatrixSpikeRecord);
}

std::string DemoFile(const std::string& name) {
  // Opened as binary so that no line-end conversion changes the length. If the file cannot be
  // opened the result is an empty string, which the test below checks for.
  std::ifstream in(std::string(CHEMREP_SOURCE_DIR) + "/demo/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The demo's volatile method: every spiked compound names the water list's entry of that number.
TEST_F(MatrixSpike, DemoFileMatchesTheVolatileNameList) {
  const std::string spikes = DemoFile("MATRIX.VO"), names = DemoFile("NAMES.VOW");
  ASSERT_FALSE(spikes.empty());
  // A partial record at the end would make the last substr too short to parse.
  ASSERT_EQ(spikes.size() % kMatrixSpikeRecord, 0u);
  const long listEntries = static_cast<long>(names.size() / kNameListRecord);
  for (size_t at = 0; at < spikes.size(); at += kMatrixSpikeRecord) {
    const MatrixSpikeEntry e = ParseMatrixSpikeEntry(spikes.substr(at, kMatrixSpikeRecord));
    const long number = static_cast<long>(Val(e.QuanEntryNumber));
    EXPECT_GT(Val(e.SpikeConcentration), 0) << e.CompoundName;
    // ASSERT, because the number is used as an offset next: 0 or a number past the list would send
    // substr outside the text.
    ASSERT_TRUE(number >= 1 && number <= listEntries) << e.QuanEntryNumber;
    // Entry numbers count from 1, so entry 3 starts after two records.
    const NameListEntry n = ParseNameListEntry(names.substr((number - 1) * kNameListRecord, kNameListRecord));
    EXPECT_EQ(n.CompoundName, e.CompoundName) << "entry " << number;
    // The spike file has room for four characters of the code, so the name list's code is compared
    // by its first four.
    EXPECT_EQ(Left(n.CompoundCode, 4), e.CompoundCode) << "entry " << number;
  }
}

// Through the file maintenance menu: the editor runs from line 7 and the menu comes back.
TEST_F(MatrixSpike, FromTheFileMaintenanceMenu) {
  UseFilesDir("");
  KeysToFileMenu();
  KeysToFileMenuLine(7);
  // From here the keys are the same as in a direct call of the editor; the closing 0 ends the
  // input and leads back to the menu.
  KeysChoose("vo", "n");
  keys.Line("4").Line("Trichloroethene").Line("TCE").Line("50").Line("0");
  keys.Then([&] { EXPECT_NE(ScreenDump().find(" CREATE MATRIX SPIKE FILE   "), std::string::npos); });
  KeysToQuit();
  RunProgramToEnd();
  EXPECT_EQ(Read("MATRIX.VO"), SpikeRecord("4", "Trichloroethene", "TCE", "50"));
}

}  // namespace
}  // namespace chemrep::testing
