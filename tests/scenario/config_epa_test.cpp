// The EPA header screen through the configuration menu: loading, the answer rules, saving and failures.
#include <string>
#include <vector>

#include "config/config_lab.h"

namespace chemrep::testing {
namespace {

// Row and column count from 1, as At takes them. The cursor checks further down count from 0, so a
// field at row 4, column 17 has its cursor at 3, 16.
struct Pos {
  int row, col, width;
};
// Entry 0 is a filler, so index k is field k from 1 to 10 in the order the screen asks. The widths
// serve both the screen and the file line, so a wrong width here breaks both kinds of check.
const Pos kFields[11] = {{0, 0, 0},  {4, 17, 25}, {4, 63, 11}, {6, 17, 7}, {6, 35, 6}, {6, 51, 7},
                         {6, 68, 6}, {8, 24, 6},  {8, 68, 6},  {11, 36, 4}, {11, 66, 3}};

// Ten values as the file holds them, each at its full width.
std::string EpaLine(const std::vector<std::string>& values) {
  // Takes at most ten values, since value i uses the width at kFields[i + 1]. Commas go between
  // values and none follows the last one.
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line += ",";
    line += Padded(values[i], static_cast<size_t>(kFields[i + 1].width));
  }
  return line + "\r\n";
}

// Listed in field order from index 0, so field k is kStored[k - 1]. None of them fills its field,
// which is why dots follow each of them on the screen.
const std::vector<std::string> kStored = {"ENVIRO LABS", "68-D1-0001", "ENVLAB", "12345", "9876",
                                          "AB12",        "LOW",        "CAP",    "SEPF",  "N"};

class EpaScreenRun : public CfgLab {
 protected:
  std::string Field(int k) const { return At(kFields[k].row, kFields[k].col, kFields[k].width); }
  // Thirty dots are enough to fill the widest field, 25 characters. In field 7, six wide, "LOW"
  // becomes "LOW...".
  static std::string Shown(const std::string& value, int k) {
    return (value + std::string(30, '.')).substr(0, static_cast<size_t>(kFields[k].width));
  }
  // The lab with its files directory and, when given, a stored header.
  void Prepare(const std::vector<std::string>& stored = {}) {
    // The directory is created here because saving into a missing one ends in the path message,
    // which the tests of that failure set up for themselves. An empty list writes no header file.
    Settings s;
    s.FilesDir = "files/";
    WriteConfig(s);
    std::filesystem::create_directories(dir / "files");
    if (!stored.empty()) Write("files/CHEMREP.EPA", EpaLine(stored));
  }
  // Call this last: the keys and checks queued so far run inside RunProgramToEnd. Keys left over
  // mean that the program ended before it had asked for all the script holds.
  void SaveAndQuit(Key answer) {
    keys.Key1(answer);
    KeysToQuit();
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  }
};

TEST_F(EpaScreenRun, WithoutAFileTheScreenShowsDotsAndYCreatesTheLine) {
  Prepare();
  KeysToConfigLine(5);
  keys.Then([&] {
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(Field(k), std::string(static_cast<size_t>(kFields[k].width), '.')) << k;
  });
  // Ten empty answers are Enter alone in each field, which leaves the values as they are.
  TypeLines(std::vector<std::string>(10, ""));
  keys.Then([&] { EXPECT_EQ(At(17, 28, 28), "UPDATE EPA HEADER FILE (Y/N)") << ScreenDump(); });
  keys.Keys({'q', kEnter});  // only Y and N answer
  SaveAndQuit('y');
  const std::string line = Read("files/CHEMREP.EPA");
  EXPECT_EQ(line, EpaLine(std::vector<std::string>(10, "")));
  // The widths add up to 81, and nine commas and the two line-end bytes make 92.
  EXPECT_EQ(line.size(), 92u);
}

TEST_F(EpaScreenRun, StoredValuesAreShownFollowedByDots) {
  Prepare(kStored);
  KeysToConfigLine(5);
  keys.Then([&] {
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(Field(k), Shown(kStored[static_cast<size_t>(k - 1)], k)) << ScreenDump();
    EXPECT_EQ(Field(1), "ENVIRO LABS..............");
    // One character in a field three wide leaves two dots.
    EXPECT_EQ(Field(10), "N..");
  });
  TypeLines(std::vector<std::string>(10, ""));
  SaveAndQuit('N');
}

TEST_F(EpaScreenRun, OneCharacterIsTakenOnlyWhereTheMinimumIsOne) {
  Prepare(kStored);
  KeysToConfigLine(5);
  // LAB NAME to SDG No and EXTRACTION need 2 characters; LEVEL, COLUMN and GPC CLEANUP take 1.
  const std::vector<std::string> typed = {"x", "y", "z", "1", "2", "3", "m", "p", "s", "y"};
  // "x" is too short for LAB NAME and leaves the stored value, while "m" is long enough for LEVEL
  // and replaces "LOW". The "s" for EXTRACTION is refused in the same way as the "x".
  const std::vector<std::string> kept = {"ENVIRO LABS", "68-D1-0001", "ENVLAB", "12345", "9876",
                                         "AB12",        "M",          "P",      "SEPF",  "Y"};
  for (size_t i = 0; i < typed.size(); ++i) {
    keys.Line(typed[i]);
    const int k = static_cast<int>(i + 1);
    // i and k are copied because the check runs long after this pass of the loop has ended. kept
    // is taken by reference and lives until the program has run.
    keys.Then([&, i, k] { EXPECT_EQ(Field(k), Shown(kept[i], k)) << "field " << k << "\n" << ScreenDump(); });
  }
  SaveAndQuit('Y');
  EXPECT_EQ(Read("files/CHEMREP.EPA"), EpaLine(kept));
  // In memory too the value is padded to its field's width, six here.
  EXPECT_EQ(p.epa.EpaLevel, "M     ");
}

TEST_F(EpaScreenRun, AnswersAreUpperCasedAndNKeepsThemUntilTheNextLoad) {
  Prepare(kStored);
  const std::string before = Read("files/CHEMREP.EPA");
  KeysToConfigLine(5);
  TypeLines({"county water lab", "", "", "c77", "", "", "med", "pack", "cont", "n"});
  SaveAndQuit('N');
  EXPECT_EQ(Read("files/CHEMREP.EPA"), before) << "the file is not written";
  // After N the typed values stay in the program's memory, upper-cased and padded, though the file
  // still has the old ones. Fields answered with Enter alone, such as the contract, keep what was
  // loaded.
  EXPECT_EQ(p.epa.EpaLabName, Padded("COUNTY WATER LAB", 25));
  EXPECT_EQ(p.epa.EpaContract, Padded("68-D1-0001", 11));
  EXPECT_EQ(p.epa.EpaCaseNo, "C77   ");
  EXPECT_EQ(p.epa.EpaLevel, "MED   ");
  EXPECT_EQ(p.epa.EpaColumn, "PACK  ");
  EXPECT_EQ(p.epa.EpaExtraction, "CONT");
  EXPECT_EQ(p.epa.EpaGpcCleanup, "N  ");

  // Choosing the line again loads the file, so the screen shows the stored values.
  keys = ScriptedBackend{};
  // A second run on the same program state: p.epa still holds the typed values at this point, so
  // seeing the stored ones proves that the file was read again.
  KeysToConfigLine(5);
  keys.Then([&] {
    EXPECT_EQ(Field(1), Shown("ENVIRO LABS", 1)) << ScreenDump();
    EXPECT_EQ(Field(7), Shown("LOW", 7));
  });
  TypeLines(std::vector<std::string>(10, ""));
  SaveAndQuit('N');
}

TEST_F(EpaScreenRun, ACommaIsRefusedAndTheFieldAskedAgain) {
  Prepare(kStored);
  KeysToConfigLine(5);
  keys.Line("SMITH, JONES LAB");
  // The file separates its values by commas, so one inside a name would shift the fields after it.
  // The cursor at 3, 16 is the start of field 1, counted from 0.
  keys.Then([&] {
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(Field(1), Shown("ENVIRO LABS", 1)) << "the field shows its value again";
    EXPECT_EQ(p.con.CursorRow(), 3);
    EXPECT_EQ(p.con.CursorCol(), 16);
  });
  keys.Line("SMITH AND JONES LAB");
  // Nine answers remain, because the refused one did not use up its field.
  TypeLines(std::vector<std::string>(9, ""));
  SaveAndQuit('Y');
  std::vector<std::string> values = kStored;
  values[0] = "SMITH AND JONES LAB";
  EXPECT_EQ(Read("files/CHEMREP.EPA"), EpaLine(values));
}

TEST_F(EpaScreenRun, AFilesDirectoryUnderAPlainFileGivesPathNotFound) {
  Write("afile", "not a directory");
  Settings s;
  // "afile" is a plain file, so no directory can exist below it.
  s.FilesDir = "afile/x/";
  WriteConfig(s);
  KeysToConfigLine(5);
  TypeLines({"ENVIRO LABS"});
  TypeLines(std::vector<std::string>(9, ""));
  keys.Key1('Y');
  keys.Then([&] { EXPECT_EQ(At(9, 33, 14), "PATH not found") << ScreenDump(); });
  keys.Key1(kEnter);
  // The failure leads to the main menu and not back to the configuration menu, so the way out is
  // End and Enter there instead of KeysToQuit.
  keys.Then([&] {
    EXPECT_EQ(At(3, 37, 10), "MAIN  MENU") << ScreenDump();
    EXPECT_EQ(p.windows.OpenCount(), 0);
  });
  keys.Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(Read("afile"), "not a directory");
}

TEST_F(EpaScreenRun, AFilesDirectoryThatIsNotThereGivesPathNotFound) {
  Settings s;
  s.FilesDir = "gone/";
  WriteConfig(s);
  KeysToConfigLine(5);
  TypeLines({"ENVIRO LABS"});
  TypeLines(std::vector<std::string>(9, ""));
  keys.Key1('Y');
  keys.Then([&] {
    EXPECT_EQ(At(9, 33, 14), "PATH not found") << ScreenDump();
    // A missing directory must not be reported with the message meant for a quan file.
    EXPECT_EQ(ScreenDump().find("does not exist"), std::string::npos) << "not the missing quan file message";
  });
  keys.Key1(kEnter);
  keys.Then([&] { EXPECT_EQ(At(3, 37, 10), "MAIN  MENU") << ScreenDump(); });
  keys.Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  // The failed save must not create the directory as a side effect.
  EXPECT_FALSE(Exists("gone"));
}

TEST_F(EpaScreenRun, ADiskFullWhileSavingShowsTheErrorAndKeepsTheOldFile) {
  Prepare(kStored);
  const std::string before = Read("files/CHEMREP.EPA");
  KeysToConfigLine(5);
  TypeLines({"NEW LAB NAME"});
  TypeLines(std::vector<std::string>(9, ""));
  SaveOnAFullDisk(40, 'Y');
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(Read("files/CHEMREP.EPA"), before);
  // An empty directory would pass this loop, but the read just before has already shown that the
  // old file is there.
  for (const auto& entry : std::filesystem::directory_iterator(dir / "files"))
    EXPECT_EQ(entry.path().filename(), "CHEMREP.EPA") << "no temporary file is left behind";
}

}  // namespace
}  // namespace chemrep::testing
