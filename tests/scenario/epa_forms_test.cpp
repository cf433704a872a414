// The EPA forms menu from the main menu: its lines, the forms that open from each of them and their ways
// back, the Form I run and every way back to the main menu.
#include "scenario/quanreport_lab.h"
#include "support/golden.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

constexpr const char* kHeaderLine =
    "GREAT LAKES ENV LAB      ,68-D6-0042 ,GLEL   ,24117 ,       ,MW3   ,LOW   ,CAP   ,SEPF,N  \r\n";

class EpaForms : public QuanRoad {
 protected:
  void SetUp() override {
    QuanRoad::SetUp();
    Begin();
    WriteMethod(6);
    WriteQuan("RUN1.VO", {"", "1.2", "3.25", "41.7", "", "20"}, ">VO0114A::D1");
    Write("ref/CHEMREP.EPA", kHeaderLine);
  }
  // Main-menu line 6.
  void KeysToEpaForms() { keys.Keys({kHome, kDown, kDown, kDown, kEnter}); }
  // From the first line of the EPA forms menu to line n (separators are skipped).
  void KeysToLine(int n) {
    static const int downs[10] = {0, 0, 1, 0, 2, 0, 3, 4, 0, 5};
    keys.Key1(kHome);  // the bar may be on the line chosen last
    for (int i = 0; i < downs[n]; ++i) keys.Key1(kDown);
    keys.Key1(kEnter);
  }
  void ExpectEpaFormsMenu() {
    EXPECT_EQ(At(2, 39, 7), "CHEMREP");
    EXPECT_EQ(At(4, 36, 14), "EPA FORMS MENU");
    const char* lines[] = {" FORM I - HSL REPORT        ", " FORM I - TIC REPORT        ", "",
                           " MS/MSD REPORT - FORM III   ", "",
                           " BFB TUNE REPORT (FORM V)   ", " DFTPP TUNE REPORT (FORM V) ", "",
                           " RETURN TO MAIN MENU        "};
    for (int i = 0; i < 9; ++i)
      if (*lines[i]) {
        EXPECT_EQ(At(7 + i, 28, 28), lines[i]) << "line " << i + 1;
      }
    EXPECT_TRUE(p.quan.EpaMode);
  }
};

TEST_F(EpaForms, TheHeaderIsReadOnEntryAndTheLastLineLeavesEpaMode) {
  KeysToEpaForms();
  keys.Then([&] {
    ExpectEpaFormsMenu();
    // The header was read from its file on entry.
    EXPECT_EQ(p.epa.EpaLabName, "GREAT LAKES ENV LAB      ");
  });
  KeysToLine(9);
  keys.Then([&] {
    EXPECT_EQ(At(3, 37, 10), "MAIN  MENU");
    EXPECT_FALSE(p.quan.EpaMode);
  });
  keys.Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

// Lines 2, 4, 6 and 7 open their forms (no line answers with the not-implemented notice any more), and
// the way out of each (a blank first field, Esc) comes back to this menu with nothing printed.
TEST_F(EpaForms, EveryFormOpensAndItsWayOutLeadsBack) {
  Write("ref/TUNE.CFG", ReadSourceFile("demo/TUNE.CFG"));
  KeysToEpaForms();
  const struct {
    int line;
    int titleRow, titleCol;
    const char* title;
    std::vector<Key> out;
  } forms[] = {
      {2, 1, 1, "ORGANICS ANALYSIS DATA SHEET", {kEnter}},                     // a blank quan file name
      {4, 13, 27, "EPA SAMPLE NO. :", {kEnter}},                               // the MS/MSD entry, for Form III
      {6, 1, 22, "BFB GC/MS TUNING AND MASS CALIBRATION", {kEnter}},           // a blank lab file ID
      {6, 1, 22, "BFB GC/MS TUNING AND MASS CALIBRATION", {'b', kEsc}},
      {7, 1, 21, "DFTPP GC/MS TUNING AND MASS CALIBRATION", {kEsc}},
  };
  for (const auto& f : forms) {
    KeysToLine(f.line);
    keys.Then([&] {
      EXPECT_EQ(At(f.titleRow, f.titleCol, static_cast<int>(std::string(f.title).size())), f.title) << f.line;
      EXPECT_THAT(ScreenDump(), ::testing::Not(HasSubstr("Not Currently Implemented.")));
    });
    for (const Key k : f.out) keys.Key1(k);
    keys.Then([&] {
      ExpectEpaFormsMenu();
      EXPECT_EQ(p.windows.OpenCount(), 0);
    });
    keys.Keys({kHome});
  }
  KeysToLine(9);
  keys.Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(printer.bytes, "\x12") << "nothing but the code the exit sends";
}

// A blank quan file name on the data sheet comes back to this menu, not to the main menu.
TEST_F(EpaForms, FormIPrintsTheDataSheetAndABlankNameReturnsToTheFormsMenu) {
  KeysToEpaForms();
  KeysToLine(1);
  keys.Then([&] { EXPECT_EQ(At(1, 1, 28), "ORGANICS ANALYSIS DATA SHEET"); });
  for (const char* answer : {"run1.vo", "mw3-1216", "", "", "", "", "", "", "w", "5", "ml", "", "", "",
                             "l4501-03", "vo0114a", "01/10/94", "01/14/94", "ug/l", "1.0", "1"})
    keys.Line(answer);
  keys.Key1('n');
  keys.Key1(kEsc);  // the review: print as read
  keys.Then([&] { EXPECT_EQ(At(1, 1, 28), "ORGANICS ANALYSIS DATA SHEET"); });
  keys.Line("");
  keys.Then([&] { ExpectEpaFormsMenu(); });
  KeysToLine(9);
  keys.Then([&] { EXPECT_EQ(At(3, 37, 10), "MAIN  MENU"); });
  keys.Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);

  EXPECT_THAT(printer.bytes, HasSubstr("VOLATILE ORGANICS ANALYSIS DATA SHEET"));
  EXPECT_THAT(printer.bytes, HasSubstr(" | MW3-1216      |"));
  EXPECT_THAT(printer.bytes, HasSubstr("GREAT LAKES ENV LAB"));
  // The method's targets carry no CAS numbers: the cell is dashes.
  EXPECT_EQ(Printed("METHYLENE"), "| --------------- METHYLENE CHLORIDE___________| 3 |J |");
  EXPECT_EQ(Printed("CHLOROMETHANE"), "| --------------- CHLOROMETHANE________________| 5 |U |");
  EXPECT_EQ(Printed("FORM I"), "FORM I VOA");
  EXPECT_EQ(Count("TOLUENE-D8"), 0) << "surrogates never appear on the form";
  EXPECT_EQ(Count("LAKESHORE ENVIRONMENTAL LABORATORY"), 0) << "the laboratory's own report is not printed";
}

// A semivolatile water sample whose moisture fields say "N/A": the form prints them as typed, and the
// results are not corrected for moisture.
TEST_F(EpaForms, FormIOfAWaterSampleWithoutMoisturePrintsNotApplicable) {
  WriteMethod(6, "BN");
  Write("ref/SURROGAT.BN", SurrogateFile({"B", "1", "2", "100", "100"}));
  WriteQuan("RUN4.BN", {"", "12.5", "", "3.1", "", ""}, ">BN1216B::D1");
  KeysToEpaForms();
  KeysToLine(1);
  for (const char* answer : {"run4.bn", "mw4-1216", "", "", "", "", "", "", "w", "1000", "ml", "", "N/A", "N/A", "",
                             "", "7.0", "l26-1216-04", "bna1216b.d", "12/14/26", "12/15/26", "12/16/26", "ug/l",
                             "1.0", "1"})
    keys.Line(answer);
  keys.Key1('n');
  keys.Key1(kEsc);
  keys.Line("");
  KeysToLine(9);
  keys.Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  ExpectGolden("forms/form_one_water_moisture_na.prn", printer.bytes, oldCwd.string());
  EXPECT_THAT(printer.bytes, HasSubstr("% Moisture: not dec. \x1B-\x01 N/A\x1B-" + std::string(1, '\0') +
                                       "     dec. \x1B-\x01 N/A\x1B-"));
  EXPECT_EQ(Printed("VINYL CHLORIDE"), "| --------------- VINYL CHLORIDE_______________| 13 | |")
      << "12.5 found, and no dry weight factor";
}

// A failure during a Form I run goes back to a fresh main menu, whose quantitation report is then the
// laboratory's own again.
TEST_F(EpaForms, AFailureLeavesEpaModeAtTheMainMenu) {
  printer.failWith = kDeviceTimeout;
  KeysToEpaForms();
  KeysToLine(1);
  for (const char* answer : {"run1.vo", "mw3-1216", "", "", "", "", "", "", "w", "5", "ml", "", "", "",
                             "l4501-03", "vo0114a", "01/10/94", "01/14/94", "ug/l", "1.0", "1"})
    keys.Line(answer);
  keys.Key1('n');
  keys.Key1(kEsc);
  keys.Then([&] { EXPECT_THAT(ScreenDump(), HasSubstr("DEVICE UNAVAILABLE")); });
  keys.Key1(' ');
  keys.Then([&] {
    EXPECT_EQ(At(3, 37, 10), "MAIN  MENU");
    EXPECT_FALSE(p.quan.EpaMode);
    printer.failWith.reset();
  });
  KeysToQuanReport();
  keys.Then([&] { EXPECT_EQ(At(3, 20, 16), "QUAN FILE NAME :") << "the laboratory's entry screen"; });
  KeysToLeave();
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

}  // namespace
}  // namespace chemrep::testing
