// The name list editor run from the file maintenance menu: create, add and edit modes, with the
// records they leave in the list checked byte for byte.
#include <filesystem>
#include <random>

#include "reffiles/reffiles_lab.h"

namespace chemrep::testing {
namespace {

class FileMenuNameList : public RefLab {
 protected:
  void SetUp() override {
    RefLab::SetUp();
    UseFilesDir("ref/");
  }
  std::string List(const std::string& name) const { return Read(filesDir + name); }
  void Run() {
    KeysToQuit();
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  }
  // A check on the file maintenance menu, shown again after the editor of a line.
  void ExpectFileMenu(int line) {
    keys.Then([&, line] {
      EXPECT_EQ(At(7, 28, 28), " CREATE NEW NAME LIST       ") << ScreenDump();
      EXPECT_EQ(AttrAt(6 + line, 28), 0x78) << "the bar is on the editor's line";
    });
  }
};

TEST_F(FileMenuNameList, CreatingAndEndingAtOnceLeavesAnEmptyList) {
  Write("ref/NAMES.BNW", ListOf(3));
  KeysToFileMenu();
  KeysToFileMenuLine(1);
  KeysSelect("bn", "w");
  keys.Then([&] {
    EXPECT_EQ(At(17, 14, 49), "Proceeding at this point will erase compound list");
    EXPECT_EQ(At(18, 14, 41), "NAMES.BNW and create a new compound list.");
    EXPECT_EQ(At(20, 16, 49), "Press RETURN to continue - any other key to abort");
  });
  keys.Key1(kEnter);
  keys.Then([&] {
    EXPECT_EQ(At(6, 35, 13), "MATRIX: WATER");
    EXPECT_EQ(At(8, 41, 2), "BN");
    EXPECT_EQ(At(8, 62, 3), " 1 ");
  });
  keys.Line("");  // MDL blank: the end
  ExpectFileMenu(1);
  Run();
  EXPECT_TRUE(Exists("ref/NAMES.BNW"));
  EXPECT_EQ(List("NAMES.BNW"), "");
}

TEST_F(FileMenuNameList, CreateModeNeverAsksForEntry121) {
  KeysToFileMenu();
  KeysToFileMenuLine(1);
  KeysSelect("vo", "s");
  keys.Key1(kEnter);
  std::string expected;
  for (int i = 1; i <= 120; ++i) {
    const std::string n = std::to_string(i);
    keys.Line(n + ".1");
    if (i == 1) keys.Line("UG/KG");
    keys.Line("NAME " + n).Line("N" + n).Line("1-" + n);
    if (i == 1) keys.Line("10");
    expected += NameRecord(n + ".1", "UG/KG", "NAME " + n, "N" + n, "1-" + n, "10");
  }
  // After entry 120 the editor ends by itself: the next key is the menu's.
  ExpectFileMenu(1);
  Run();
  EXPECT_EQ(List("NAMES.VOS").size(), 120 * 88u);
  EXPECT_EQ(List("NAMES.VOS"), expected);
}

TEST_F(FileMenuNameList, AddModeNumbersOnWithEntryOnesUnitsAndMultiplier) {
  const std::string old = NameRecord("2", "MG/KG", "PHENOL", "P01", "108-95-2", "1000") +
                          NameRecord("4", "OTHER UNITS", "ANILINE", "A01", "62-53-3", "5");
  Write("ref/NAMES.BNS", old);
  KeysToFileMenu();
  KeysToFileMenuLine(4);
  KeysSelect("BN", "S");
  keys.Then([&] {
    EXPECT_EQ(At(17, 14, 45), "New compound-list names will be added to the ");
    EXPECT_EQ(At(18, 14, 24), "existing list, NAMES.BNS");
    EXPECT_EQ(At(20, 20, 39), "Enter '0' for MDL to terminate session.");
  });
  keys.Key1('x');  // any key
  keys.Then([&] {
    EXPECT_EQ(At(8, 62, 3), " 3 ");
    EXPECT_EQ(At(11, 44, 5), "MG/KG");
    EXPECT_EQ(At(19, 27, 4), "1000");
    EXPECT_EQ(At(6, 35, 12), "MATRIX: SOIL");
  });
  // Only MDL, name, code and CAS number are asked: the units and multiplier come from entry 1.
  keys.Line("0.5").Line("NAPHTHALENE").Line("N01").Line("91-20-3");
  keys.Then([&] { EXPECT_EQ(At(8, 62, 3), " 4 "); });
  keys.Line("1.25").Line("PYRENE").Line("P02").Line("129-00-0");
  keys.Line("0");
  ExpectFileMenu(4);
  Run();
  EXPECT_EQ(List("NAMES.BNS"), old + NameRecord("0.5", "MG/KG", "NAPHTHALENE", "N01", "91-20-3", "1000") +
                                   NameRecord("1.25", "MG/KG", "PYRENE", "P02", "129-00-0", "1000"));
}

TEST_F(FileMenuNameList, EditModeKeepsFieldsOnEnterAndMdlOnZero) {
  const std::string first = NameRecord("2", "UG/L", "PHENOL", "P01", "108-95-2", "1");
  const std::string second = NameRecord("4", "UG/L", "ANILINE", "A01", "62-53-3", "1");
  Write("ref/NAMES.BNW", first + second);
  KeysToFileMenu();
  KeysToFileMenuLine(2);
  KeysSelect("bn", "w");
  keys.Then([&] {
    EXPECT_EQ(At(17, 14, 47), "EDITING AN ENTRY:   as the cursor is positioned");
    EXPECT_EQ(At(20, 14, 41), "Enter '0' for MDL to end editing session.");
  });
  keys.Key1(kEnter);
  keys.Then([&] {
    EXPECT_EQ(At(6, 15, 13), "MATRIX: WATER");
    EXPECT_EQ(At(6, 45, 23), "COMPOUND NUMBER TO EDIT");
    EXPECT_EQ(At(16, 60, 8), "FILE HAS");
    EXPECT_EQ(At(17, 60, 10), "2 ENTRIES ");
  });
  keys.Line("1");
  keys.Then([&] {
    EXPECT_EQ(At(13, 27, 6), "PHENOL");
    EXPECT_EQ(At(17, 27, 11), "   108-95-2");
    EXPECT_EQ(At(21, 18, 23), "EDIT (Yes/Next/Quit) : ");
    EXPECT_EQ(AttrAt(21, 41), 0x78);
  });
  // Y, then Enter on all six fields: the entry is written back unchanged.
  keys.Key1('y');
  for (int i = 0; i < 6; ++i) keys.Key1(kEnter);
  // Y again: MDL 0 keeps the MDL, a new name replaces the old, the rest is kept.
  keys.Key1('Y').Line("0").Line("").Line("PHENOL, 2-METHYL").Line("").Line("").Line("");
  // N to entry 2, N past the end beeps and asks for a number; 0 ends.
  keys.Key1('n');
  keys.Then([&] { EXPECT_EQ(At(13, 27, 7), "ANILINE"); });
  keys.Key1('N');
  keys.Then([&] {
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(At(8, 62, 3), "   ") << "the number is asked again";
  });
  keys.Line("0");
  ExpectFileMenu(2);
  Run();
  EXPECT_EQ(List("NAMES.BNW"), NameRecord("2", "UG/L", "PHENOL, 2-METHYL", "P01", "108-95-2", "1") + second);
}

TEST_F(FileMenuNameList, MissingListIsReportedWithItsPathInEveryMode) {
  for (int line : {2, 3, 4}) {
    SCOPED_TRACE("file menu line " + std::to_string(line));
    keys = ScriptedBackend{};
    KeysToFileMenu();
    KeysToFileMenuLine(line);
    KeysSelect("xy", "w");
    keys.Then([&] {
      EXPECT_EQ(At(7, 27, 27), "An CHEMREP file is missing!") << ScreenDump();
      EXPECT_EQ(At(8, 31, 14), "ref/NAMES.XYW ");
      EXPECT_EQ(At(10, 26, 30), "Need to run file maintainence.");
    });
    keys.Key1(kEnter);
    ExpectFileMenu(line);
    Run();
    EXPECT_FALSE(Exists("ref/NAMES.XYW"));
    EXPECT_FALSE(Exists("ref/NAMES.TMP"));
  }
}

TEST_F(FileMenuNameList, OddLengthAndRandomListsOpenInEditMode) {
  std::mt19937 rng(4);
  std::string noise(700, '\0');
  for (char& c : noise) c = static_cast<char>(rng() & 0xFF);
  struct Case {
    std::string bytes;
    std::string countText;  // entries = length / 88, rounded
  };
  // 226 bytes are 2.57 records, so 3 entries; 700 random bytes are 7.95, so 8.
  const std::vector<Case> cases = {{ListOf(2) + std::string(50, 'Z'), "3 ENTRIES"}, {noise, "8 ENTRIES"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countText);
    keys = ScriptedBackend{};
    Write("ref/NAMES.ODW", c.bytes);
    KeysToFileMenu();
    KeysToFileMenuLine(2);
    KeysSelect("od", "w");
    keys.Key1(kEnter);
    keys.Then([&] { EXPECT_EQ(At(17, 60, 9), c.countText); });
    keys.Line("3");       // the partial or random entry is shown
    keys.Key1('q');
    ExpectFileMenu(2);
    Run();
    EXPECT_EQ(List("NAMES.ODW"), c.bytes) << "looking at an entry changes nothing";
  }
}

}  // namespace
}  // namespace chemrep::testing
