// The printer codes screen through the configuration menu: line texts, their codes, saving and reloading.
#include <string>
#include <vector>

#include "config/config_lab.h"
#include "config/printer_codes.h"
#include "config/settings_file.h"

namespace chemrep::testing {
namespace {

using namespace std::string_literals;

// Screen rows of the eleven line fields, counted from 1, with a filler at index 0 so that k is the
// line's number in the file.
const int kRows[12] = {0, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21};
const std::string kDots(30, '.');

class PrinterScreenRun : public CfgLab {
 protected:
  // All the fields start at column 29 and are 30 wide, so only the row depends on k.
  std::string Field(int k) const { return At(kRows[k], 29, 30); }
  // A line text as the field shows it: the text, then dots to the field's end.
  static std::string Shown(const std::string& line) { return (line + kDots).substr(0, 30); }
  // Lines are written unpadded, each with its own line end, so an empty text still takes up a line
  // and those after it keep their numbers.
  static std::string FileOf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
  }
  void SaveAndQuit(Key answer) {
    keys.Key1(answer);
    KeysToQuit();
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  }
};

TEST_F(PrinterScreenRun, ShowsTheFileLinesFollowedByDots) {
  WriteConfig();
  // Ten lines: the first has trailing blanks, which the screen drops, the sixth is empty and the
  // eleventh is absent.
  Write("PRINTER.CFG", "7   \r\n10\r\n12\r\n15\r\n27,87,1\r\n\r\n27,45,0\r\n27,69\r\n27,70\r\n18\r\n");
  KeysToConfigLine(3);
  keys.Then([&] {
    EXPECT_EQ(Field(1), Shown("7")) << ScreenDump();
    EXPECT_EQ(Field(5), Shown("27,87,1"));
    EXPECT_EQ(Field(6), kDots) << "an empty line shows only dots";
    EXPECT_EQ(Field(11), kDots) << "a line missing from the file is empty";
    // The field covers columns 29 to 58, so column 59 must be free of dots.
    EXPECT_EQ(At(6, 59, 1), " ");
    EXPECT_EQ(AttrAt(6, 29), 0x0F);
  });
  TypeLines(std::vector<std::string>(11, ""));
  keys.Then([&] { EXPECT_EQ(At(22, 20, 39), "Update printer configuration file (Y/N)") << ScreenDump(); });
  keys.Keys({'x', kEnter});  // only Y and N answer
  SaveAndQuit('n');
  // The numbers in a line are decimal byte values: 27,87,1 becomes the bytes 1B 57 01. Codes are
  // indexed from 0, so line k fills entry k - 1.
  EXPECT_EQ(p.PrinterCodes[kCodeBell], "\x07") << "the lines are converted again on N";
  EXPECT_EQ(p.PrinterCodes[kCodeDoubleWidth], "\x1B\x57\x01");
  EXPECT_EQ(p.PrinterCodes[kCodeUnderlineOn], "");
  EXPECT_EQ(p.PrinterCodes[kCodeReset], "");
}

TEST_F(PrinterScreenRun, TypedLinesAreUpperCasedSavedAndConverted) {
  WriteConfig();
  // All eleven lines start as "1,1", a text no case types, so an old line that was kept can be
  // told from a new one.
  Write("PRINTER.CFG", FileOf(std::vector<std::string>(11, "1,1")));
  KeysToConfigLine(3);
  struct Case {
    std::string typed, line, code;
  };
  // Case k answers line k. A typed line needs two characters, so "7," is the way to enter a single
  // digit. Blanks stay in the saved line but not in the code, and NONE is kept as a word instead
  // of being converted. The s suffix keeps zero bytes inside the expected codes, where a plain
  // literal would end at the first one.
  const std::vector<Case> cases = {
      {"7", "1,1", "\x01\x01"s},                  // one character keeps the old line
      {"7,", "7,", "\x07"s},
      {"27,69", "27,69", "\x1B\x45"s},
      {"  27, 69", "  27, 69", "\x1B\x45"s},
      {"none", "NONE", "NONE"s},
      {"27,0,15", "27,0,15", "\x1B\0\x0F"s},
      {"0,0", "0,0", "\0\0"s},
      {"27,32", "27,32", "\x1B\x20"s},           // a closing 32 stays when set here
      {"", "1,1", "\x01\x01"s},                  // nothing typed keeps the old line
      {"18", "18", "\x12"s},
      {"27,64", "27,64", "\x1B\x40"s},
  };
  for (size_t k = 1; k <= cases.size(); ++k) {
    keys.Line(cases[k - 1].typed);
    // k is copied because the check runs after the loop has ended, while cases is still alive
    // then.
    keys.Then([&, k] { EXPECT_EQ(Field(static_cast<int>(k)), Shown(cases[k - 1].line)) << "line " << k; });
  }
  SaveAndQuit('Y');
  std::vector<std::string> lines;
  for (const Case& c : cases) lines.push_back(c.line);
  EXPECT_EQ(Read("PRINTER.CFG"), FileOf(lines));
  for (size_t k = 1; k <= cases.size(); ++k) EXPECT_EQ(p.PrinterCodes[k - 1], cases[k - 1].code) << "line " << k;
  // At the next start the closing blank byte of entry 8 is dropped.
  LoadPrinterCodes(p);
  EXPECT_EQ(p.PrinterCodes[kCodeEmphasizedOn], "\x1B");
}

TEST_F(PrinterScreenRun, AnsweringNKeepsTheCodesForTheRunOnly) {
  WriteConfig();
  const std::string before = Read("PRINTER.CFG");
  KeysToConfigLine(3);
  TypeLines(std::vector<std::string>(9, ""));
  TypeLines({"27,80", ""});
  SaveAndQuit('N');
  EXPECT_EQ(Read("PRINTER.CFG"), before);
  EXPECT_EQ(p.PrinterCodes[kCode10cpi], "\x1B\x50");
  EXPECT_EQ(p.PrinterCodes[kCodeReset], "\x1B\x40");
}

TEST_F(PrinterScreenRun, ANumberOutsideAByteIsRefusedAndTheLineAskedAgain) {
  WriteConfig();
  KeysToConfigLine(3);
  keys.Line("");
  // Letters and empty numbers are no byte values either: sent as 0 bytes, they would be codes
  // nobody typed.
  for (const char* typed : {"esc", "27,,15", "27,1b", "27 69"}) {
    keys.Line(typed);
    keys.Then([&, typed] {
      EXPECT_NE(Row(24).find("0 to 255"), std::string::npos) << typed << "\n" << ScreenDump();
      EXPECT_EQ(Field(2), Shown("10")) << typed;
    });
  }
  keys.Line("27,300");
  keys.Then([&] {
    // Four refusals in the loop and this one make five beeps.
    EXPECT_EQ(keys.beeps, 5);
    EXPECT_NE(Row(24).find("0 to 255"), std::string::npos) << ScreenDump();
    EXPECT_EQ(Field(2), Shown("10")) << "the field shows its line again";
    // Counted from 0, so 7 and 28 are row 8 and column 29, the start of field 2.
    EXPECT_EQ(p.con.CursorRow(), 7);
    EXPECT_EQ(p.con.CursorCol(), 28) << "the line feed field is asked again";
  });
  // A minus sign does not get a number past the lower bound either.
  keys.Line("-1");
  keys.Then([&] { EXPECT_EQ(keys.beeps, 6); });
  keys.Line("27,30");
  keys.Then([&] {
    EXPECT_EQ(Row(24), std::string(80, ' ')) << "the message goes once a line is taken";
    EXPECT_EQ(p.con.CursorRow(), 8);
  });
  TypeLines(std::vector<std::string>(9, ""));
  SaveAndQuit('Y');
  EXPECT_EQ(p.PrinterCodes[kCodeLineFeed], "\x1B\x1E");
  // Only the second line differs from what WriteConfig had written.
  EXPECT_EQ(Read("PRINTER.CFG"), "7\r\n27,30\r\n12\r\n15\r\n27,87,1\r\n27,45,1\r\n27,45,0\r\n27,69\r\n27,70\r\n18\r\n27,64\r\n");
}

TEST_F(PrinterScreenRun, WithoutAFileTheLinesOfTheLastVisitRemain) {
  // The settings are written directly because WriteConfig would leave a PRINTER.CFG as well, and
  // this test needs it to be absent.
  Write("CHEMREP.CFG", SettingsLine(Settings{}));
  keys.Pause().Key1(kEnter);  // the start-up message about the missing file
  KeysToConfigLine(3);
  keys.Then([&] {
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(Field(k), kDots) << "field " << k;
  });
  TypeLines({"7,"});
  TypeLines(std::vector<std::string>(10, ""));
  keys.Key1('N');
  keys.Key1(kEnter);  // the printer screen again: the bar is still on its line
  keys.Then([&] {
    // With no file to load, the second visit shows the line typed in the first, even though N was
    // answered.
    EXPECT_EQ(Field(1), Shown("7,")) << ScreenDump();
    EXPECT_EQ(Field(2), kDots);
  });
  TypeLines(std::vector<std::string>(11, ""));
  SaveAndQuit('N');
  EXPECT_FALSE(Exists("PRINTER.CFG"));
  // The code comes from the kept line "7,", converted without any file.
  EXPECT_EQ(p.PrinterCodes[kCodeBell], "\x07");
}

TEST_F(PrinterScreenRun, ADiskFullWhileSavingShowsTheErrorAndKeepsTheOldFile) {
  WriteConfig();
  const std::string before = Read("PRINTER.CFG");
  KeysToConfigLine(3);
  TypeLines({"27,7"});
  TypeLines(std::vector<std::string>(10, ""));
  SaveOnAFullDisk(16, 'y');
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(Read("PRINTER.CFG"), before);
}

}  // namespace
}  // namespace chemrep::testing
