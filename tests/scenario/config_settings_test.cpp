// The settings screen through the configuration menu: every field's rule, saving, and a failed save.
#include <filesystem>
#include <string>
#include <vector>

#include "config/config_lab.h"
#include "config/settings_file.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

// Field positions of the settings screen (1-based row, column, width), in field order.
struct Pos {
  int row, col, width;
};
const Pos kFields[12] = {{0, 0, 0},   {5, 32, 30},  {7, 32, 30},  {11, 32, 1}, {13, 32, 3}, {15, 32, 2},
                         {17, 32, 1}, {11, 65, 1},  {13, 65, 1},  {15, 65, 1}, {17, 65, 1}, {19, 32, 1}};

// The answers in the order the screen asks: directories, J values, cutoff, lines, two columns, code,
// CAS, surrogates, dilution, moisture. The cutoff is asked only while J values are printed.
struct Typed {
  std::string filesDir, quanDir, printJ, cutoff, lines, twoColumns, useCode, cas, surrogates, dilution,
      moisture;
};

class SettingsScreenRun : public CfgLab {
 protected:
  std::string Field(int k) const { return At(kFields[k].row, kFields[k].col, kFields[k].width); }

  // Starts the program with these settings in CHEMREP.CFG and opens the settings screen.
  void Open(const Settings& s = Settings{}) {
    keys = ScriptedBackend{};
    // The reference-file directory, which keeps the audit trail of the saves.
    std::filesystem::create_directories(dir / "lab/files");
    WriteConfig(s);
    KeysToConfigLine(1);
  }
  void Type(const Typed& a, bool cutoffAsked = true) {
    TypeLines({a.filesDir, a.quanDir, a.printJ});
    if (cutoffAsked) keys.Line(a.cutoff);
    TypeLines({a.lines, a.twoColumns, a.useCode, a.cas, a.surrogates, a.dilution, a.moisture});
  }
  // Answers the save question and leaves the program.
  void SaveAndQuit(Key answer) {
    keys.Key1(answer);
    KeysToQuit();
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  }

  static Settings Kept() {
    Settings s;
    s.FilesDir = "lab/files/";
    s.QuanDir = "/lab/quan/";
    return s;
  }
  // Answers that keep every value of Kept() (directories must be typed again to be kept).
  static Typed KeepAll() { return {"lab/files/", "/lab/quan/", "", "", "", "", "", "", "", "", ""}; }
};

TEST_F(SettingsScreenRun, ShowsTheValuesInTheirFields) {
  Settings s = Kept();
  s.UJCutoff = "75";
  s.LinesPerPage = "55";
  s.PrintCas = "Y";
  s.UseCode = 1;
  Open(s);
  keys.Then([&] {
    EXPECT_EQ(Field(1), Padded("lab/files/", 30)) << ScreenDump();
    EXPECT_EQ(Field(2), Padded("/lab/quan/", 30));
    EXPECT_EQ(Field(3), "Y");
    EXPECT_EQ(Field(4), "75 ");
    EXPECT_EQ(Field(5), "55");
    EXPECT_EQ(Field(6), "Y");
    EXPECT_EQ(Field(7), "Y");
    EXPECT_EQ(Field(8), "Y");
    EXPECT_EQ(Field(9), "N");
    EXPECT_EQ(Field(10), "N");
    EXPECT_EQ(Field(11), "Y") << "UseCode 1 shows as Y";
    EXPECT_EQ(AttrAt(5, 32), 0x78);
    EXPECT_EQ(AttrAt(5, 31), 0x0F);
  });
  Type(KeepAll());
  keys.Then([&] { EXPECT_EQ(At(21, 30, 24), "Save Configuration (y/n)") << ScreenDump(); });
  SaveAndQuit('n');
}

TEST_F(SettingsScreenRun, DefaultsSavedUnchangedGiveTheTwelveItemsAndReadBack) {
  Open();
  Type(Typed{});
  keys.Keys({'x', kEnter, kEsc});  // only Y and N answer the question
  SaveAndQuit('y');
  EXPECT_EQ(Read("CHEMREP.CFG"), " 11 ,,,Y,40,N,50 ,Y,N,N,Y, 0 \r\n");
  p.settings = Kept();
  ASSERT_EQ(LoadSettings(p), SettingsLoad::Loaded);
  EXPECT_EQ(SettingsLine(p.settings), SettingsLine(Settings{}));
}

TEST_F(SettingsScreenRun, DirectoriesTakeSlashesAndEndInOne) {
  struct Case {
    std::string typed, shown, kept;
  };
  const std::vector<Case> cases = {
      {"c:\\quan", "c:/quan", "c:/quan/"},        {"/data/quan", "/data/quan", "/data/quan/"},
      {"/data/Quan/", "/data/Quan/", "/data/Quan/"}, {"lab\\files\\", "lab/files/", "lab/files/"},
      {"  /data  ", "/data", "/data/"},           {"q", "", ""},
      {"", "/lab/quan/", "/lab/quan/"},  // Enter alone keeps the directory shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\"");
    Open(Kept());
    keys.Line("lab/files/");
    keys.Line(c.typed);
    keys.Then([&] { EXPECT_EQ(Field(2), Padded(c.shown, 30)) << "the field shows the directory taken"; });
    TypeLines(std::vector<std::string>(9, ""));
    SaveAndQuit('Y');
    EXPECT_EQ(p.settings.QuanDir, c.kept);
    EXPECT_EQ(p.settings.FilesDir, "lab/files/");
    EXPECT_EQ(Read("CHEMREP.CFG"), " 11 ,lab/files/," + c.kept + ",Y,40,N,50 ,Y,N,N,Y, 0 \r\n");
  }
}

TEST_F(SettingsScreenRun, ADirectoryWithACommaIsRefusedAndAskedAgain) {
  Open(Kept());
  keys.Line("lab/files/");
  keys.Line("/data,2");
  keys.Then([&] {
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(Field(2), Padded("/lab/quan/", 30)) << "the field shows its value again";
    EXPECT_EQ(p.con.CursorRow(), 6);
    EXPECT_EQ(p.con.CursorCol(), 31) << "the cursor is back in the quan directory field";
  });
  keys.Line("/data2");
  TypeLines(std::vector<std::string>(9, ""));
  SaveAndQuit('Y');
  EXPECT_EQ(p.settings.QuanDir, "/data2/");
  EXPECT_EQ(Read("CHEMREP.CFG"), " 11 ,lab/files/,/data2/,Y,40,N,50 ,Y,N,N,Y, 0 \r\n");
}

TEST_F(SettingsScreenRun, TheCutoffIsAPercentageFromZeroToAHundred) {
  struct Case {
    std::string typed, kept;
  };
  const std::vector<Case> cases = {{"0", "0  "}, {"100", "100"}, {"75", "75 "}, {"1", "1  "}, {"", "50 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\"");
    Open(Kept());
    Typed a = KeepAll();
    a.cutoff = c.typed;
    Type(a);
    keys.Then([&] { EXPECT_EQ(Field(4), Padded(c.kept, 3)) << ScreenDump(); });
    SaveAndQuit('Y');
    EXPECT_EQ(p.settings.UJCutoff, c.kept);
    EXPECT_EQ(keys.beeps, 0);
  }
}

// An answer that is no percentage is refused with its reason, the field shows its value again, and
// the next answer is the one taken.
TEST_F(SettingsScreenRun, ACutoffThatIsNoPercentageIsRefusedWithItsReason) {
  const std::string notNumber = "The cutoff is a percentage such as 5 - type it again.";
  const std::string outside = "The cutoff is a percentage from 0 to 100 - type it again.";
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"may", notNumber}, {"ab", notNumber}, {"5%", notNumber}, {"-5", outside}, {"101", outside}, {"250", outside}};
  for (const auto& [typed, reason] : refused) {
    SCOPED_TRACE("typed \"" + typed + "\"");
    Open(Kept());
    TypeLines({"/lab/files/", "/lab/quan/", ""});
    keys.Line(typed);
    keys.Then([&, expected = reason] {
      EXPECT_EQ(NoteLine(), expected);
      EXPECT_EQ(Field(4), "50 ") << "the field shows the value it had";
    });
    keys.Line("20");
    TypeLines(std::vector<std::string>(7, ""));
    SaveAndQuit('Y');
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(p.settings.UJCutoff, "20 ");
  }
}

TEST_F(SettingsScreenRun, WithoutJValuesTheCutoffIsOneAndNotAsked) {
  Open(Kept());
  Typed a = KeepAll();
  a.printJ = "n";
  a.lines = "30";  // the next field answered is the lines per page
  Type(a, false);
  keys.Then([&] {
    EXPECT_EQ(Field(3), "N");
    EXPECT_EQ(Field(4), "1  ");
    EXPECT_EQ(Field(5), "30");
  });
  SaveAndQuit('Y');
  EXPECT_EQ(p.settings.UJCutoff, "1");
  EXPECT_EQ(Read("CHEMREP.CFG"), " 11 ,lab/files/,/lab/quan/,N,30,N,1,Y,N,N,Y, 0 \r\n");
}

TEST_F(SettingsScreenRun, LinesPerPageBelowOneBecomeForty) {
  struct Case {
    std::string start, typed, kept;
  };
  const std::vector<Case> cases = {{"55", "0", "40"}, {"55", "x", "40"}, {"55", "", "55"},
                                   {"55", "7", "7 "}, {"0", "", "40"},   {"55", "66", "66"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\" over " + c.start);
    Settings s = Kept();
    s.LinesPerPage = c.start;
    Open(s);
    Typed a = KeepAll();
    a.lines = c.typed;
    Type(a);
    keys.Then([&] { EXPECT_EQ(Field(5), Padded(c.kept, 2)); });
    SaveAndQuit('Y');
    EXPECT_EQ(p.settings.LinesPerPage, c.kept);
  }
}

TEST_F(SettingsScreenRun, YesNoFieldsTakeYOrNInEitherCaseAndKeepOtherwise) {
  Open(Kept());
  Typed a = KeepAll();
  a.printJ = "x";       // kept Y
  a.twoColumns = "n";
  a.useCode = "y";
  a.cas = "Y";
  a.surrogates = "N";
  a.dilution = "1";     // kept N
  a.moisture = "y";
  Type(a);
  keys.Then([&] {
    EXPECT_EQ(Field(3), "Y") << ScreenDump();
    EXPECT_EQ(Field(6), "N");
    EXPECT_EQ(Field(11), "Y");
    EXPECT_EQ(Field(7), "Y");
    EXPECT_EQ(Field(8), "N");
    EXPECT_EQ(Field(9), "N");
    EXPECT_EQ(Field(10), "Y");
  });
  SaveAndQuit('Y');
  EXPECT_EQ(p.settings.UseCode, 1);
  EXPECT_EQ(Read("CHEMREP.CFG"), " 11 ,lab/files/,/lab/quan/,Y,40,Y,50 ,N,N,Y,N, 1 \r\n");
}

TEST_F(SettingsScreenRun, ACommaInTheCutoffOrLinesIsRefused) {
  Open(Kept());
  TypeLines(std::vector<std::string>{"lab/files/", "/lab/quan/", ""});
  TypeLines(std::vector<std::string>{"5,0", "60"});  // cutoff refused, then taken
  TypeLines(std::vector<std::string>{"4,", "45"});   // lines refused, then taken
  TypeLines(std::vector<std::string>(7, ""));
  SaveAndQuit('Y');
  EXPECT_EQ(keys.beeps, 2);
  EXPECT_EQ(Read("CHEMREP.CFG"), " 11 ,lab/files/,/lab/quan/,Y,45,N,60 ,Y,N,N,Y, 0 \r\n");
}

// "n" to the save leaves the settings as they were, in this run too: the quan files are still found
// where they were.
TEST_F(SettingsScreenRun, AnsweringNLeavesTheSettingsAsTheyWere) {
  Open(Kept());
  const std::string before = Read("CHEMREP.CFG");
  Typed a = KeepAll();
  a.quanDir = "/other";
  a.lines = "20";
  a.useCode = "Y";
  Type(a);
  keys.Key1('N');
  keys.Then([&] { EXPECT_EQ(At(24, 1, 80).find("CHEMREP.CFG not saved") != std::string::npos, true) << ScreenDump(); });
  KeysToQuit();
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(Read("CHEMREP.CFG"), before) << "the file is not written";
  EXPECT_EQ(p.settings.QuanDir, "/lab/quan/");
  EXPECT_EQ(p.settings.LinesPerPage, "40");
  EXPECT_EQ(p.settings.UseCode, 0);
}

// Enter alone in every field keeps every value, the directories included; "y" then says it saved.
TEST_F(SettingsScreenRun, EnterAloneKeepsEveryValue) {
  Settings s = Kept();
  s.QuanDir = "quan/";
  Open(s);
  const std::string before = Read("CHEMREP.CFG");
  TypeLines(std::vector<std::string>(11, ""));
  keys.Key1('Y');
  keys.Then([&] { EXPECT_EQ(Trim(At(24, 1, 80)), "CHEMREP.CFG saved") << ScreenDump(); });
  KeysToQuit();
  RunProgramToEnd();
  EXPECT_EQ(p.settings.QuanDir, "quan/");
  EXPECT_EQ(p.settings.FilesDir, "lab/files/");
  EXPECT_EQ(Read("CHEMREP.CFG"), before);
}

}  // namespace
}  // namespace chemrep::testing
