// The Form I sheet of TICs from the EPA forms menu: a sample on the data sheet, its TICs typed,
// changed and deleted on the list, the sheet printed; a full list, a run without an internal standard,
// a batch list named, answers refused, and the ways out; the printed sheet kept in the results database.
#include <filesystem>

#include "platform/digest.h"
#include "scenario/quanreport_lab.h"
#include "store/results_store.h"
#include "support/golden.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

constexpr const char* kHeaderLine =
    "GREAT LAKES ENV LAB      ,68-D6-0042 ,GLEL   ,24117 ,       ,MW3   ,LOW   ,CAP   ,SEPF,N  \r\n";

// The answers of a volatile water sample on the data sheet, up to "Any changes (y/n)".
const std::vector<std::string> kDataSheet = {"run1.vo", "mw3-1216", "",        "",         "",         "",
                                             "",        "",         "w",       "5",        "ml",       "",
                                             "",        "",         "l4501-03", "vo0114a", "01/10/94", "01/14/94",
                                             "ug/l",    "1.0",      "1"};

class EpaTic : public QuanRoad {
 protected:
  void SetUp() override {
    QuanRoad::SetUp();
    Begin();
    WriteMethod(6);
    // The internal standard elutes at 10.284 minutes with a response of 123456 at 50.
    WriteQuan("RUN1.VO", {"", "1.2", "3.25", "41.7", "", "20"}, ">VO0114A::D1");
    Write("ref/CHEMREP.EPA", kHeaderLine);
  }
  // Main-menu line 6, the forms menu's line 2, a sample on the data sheet.
  void KeysToTicList() {
    keys.Keys({kHome, kDown, kDown, kDown, kEnter, kHome, kDown, kEnter});
    for (const std::string& answer : kDataSheet) keys.Line(answer);
    keys.Key1('n');
  }
  void KeysForTic(const std::string& cas, const std::string& name, const std::string& rt, const std::string& area) {
    keys.Line(cas).Line(name).Line(rt).Line(area);
  }
  // From the data sheet (a blank quan file name) or the forms menu, out of the program.
  void KeysToQuitFromDataSheet() {
    keys.Then([&] { EXPECT_EQ(At(1, 1, 28), "ORGANICS ANALYSIS DATA SHEET") << ScreenDump(); });
    keys.Key1(kEnter);
    KeysToQuitFromMenu();
  }
  void KeysToQuitFromMenu() {
    keys.Then([&] { EXPECT_EQ(At(4, 36, 14), "EPA FORMS MENU") << ScreenDump(); });
    keys.Keys({kEnd, kEnter, kEnd, kEnter});
  }
  void Run() {
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  }
  // A row of the list on the screen (1-based row of the page), its fields as shown.
  std::string ListRow(int row) const { return Row(7 + row); }
};

TEST_F(EpaTic, TheTicsOfASampleAreEstimatedAndPrintedUnderItsDataSheet) {
  KeysToTicList();
  keys.Then([&] {
    EXPECT_EQ(At(1, 15, 51), "    VOLATILE TENTATIVELY IDENTIFIED COMPOUNDS (TIC)");
    EXPECT_EQ(At(3, 20, 13), "MW3-1216     ");
    EXPECT_EQ(Trim(At(4, 29, 50)), "10.284");
    EXPECT_EQ(NoteLine(), "Type the CAS number (Enter alone for none), or Esc to go back to the menu.");
  });
  // Both against the one internal standard (123456 at 50), with a factor of 1:
  //   24691 / 123456 x 50 = 9.99996, 10 by magnitude; 246912 / 123456 x 50 = 100.
  KeysForTic("110-82-7", "Cyclohexane", "9.5", "24691");
  KeysForTic("", "Unknown hydrocarbon", "12:30", "246912");
  keys.Line("").Line("");  // a blank name ends the list
  keys.Then([&] {
    EXPECT_EQ(ListRow(1), "  1. 110-82-7    Cyclohexane                    9.5     24691             10 JN ");
    EXPECT_EQ(ListRow(2), "  2.             Unknown hydrocarbon            12:30   246912           100 J  ");
    EXPECT_EQ(Trim(ListRow(3)), "3.") << "the row that ended the list is blank";
    EXPECT_EQ(NoteLine(), "Enter prints   A adds   C changes   D deletes a TIC   Esc: back to the menu");
    ExpectGolden("screens/tic_list.txt", ScreenText(), oldCwd.string());
  });
  keys.Key1(kEnter);
  KeysToQuitFromDataSheet();  // the data sheet asks for the next sample
  Run();
  EXPECT_EQ(Count("VOLATILE ORGANICS ANALYSIS DATA SHEET"), 1);
  EXPECT_EQ(Printed("TENTATIVELY"), "TENTATIVELY IDENTIFIED COMPOUNDS | |");
  EXPECT_THAT(printer.bytes, HasSubstr("Number TICs found: \x1B-\x01" "2  \x1B-"));
  EXPECT_EQ(Printed("1. |"), "1. | 110-82-7 | Cyclohexane | 9.5 | 10 | JN |");
  EXPECT_EQ(Printed("2. |"), "2. | | Unknown hydrocarbon | 12:30 | 100 | J |");
  EXPECT_EQ(Printed("FORM I"), "FORM I VOA-TIC");
  EXPECT_EQ(Count("METHYLENE"), 0) << "the targets are on the Form I, not on the sheet of TICs";
}

// The sheet is kept as it was printed: the sample and its data sheet, and a row of kind TIC per TIC
// with its retention time as typed, its area and its estimate.
TEST_F(EpaTic, ThePrintedSheetIsKeptInTheResultsDatabase) {
  p.databaseChoice = "";
  std::filesystem::create_directory(dir / "csv");
  p.CsvDir = "csv/";
  KeysToTicList();
  KeysForTic("110-82-7", "Cyclohexane", "9.5", "24691");
  KeysForTic("", "Unknown hydrocarbon", "12:30", "246912");
  keys.Line("").Line("");
  keys.Key1(kEnter);
  KeysToQuitFromDataSheet();
  Run();
  const std::unique_ptr<ResultsStore> store = OpenResultsStore("", "ref/");
  const std::optional<ReportRecord> r = store->Report(1);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->report.kind, ReportKind::FormITic);
  ASSERT_EQ(printer.bytes.back(), '\x12') << "the code the exit sends";
  EXPECT_EQ(r->report.printedSha256, Sha256Hex(printer.bytes.substr(0, printer.bytes.size() - 1)))
      << "the sheet is the job printed";
  EXPECT_EQ(r->sample.header.QuanFileName, "RUN1.VO");
  ASSERT_EQ(r->compounds.size(), 2u);
  const CompoundRecord& cyclohexane = r->compounds[0];
  EXPECT_EQ(cyclohexane.kind, CompoundKind::Tic);
  EXPECT_EQ(cyclohexane.casNumber, "110-82-7");
  EXPECT_EQ(cyclohexane.name, "Cyclohexane");
  EXPECT_EQ(cyclohexane.ticRetentionTime, "9.5");
  EXPECT_EQ(cyclohexane.amountRead, 24691.0);
  EXPECT_EQ(cyclohexane.reportedText, "10");
  EXPECT_EQ(cyclohexane.flag, "JN");
  EXPECT_EQ(cyclohexane.units, "UG/L");
  EXPECT_EQ(r->compounds[1].ticRetentionTime, "12:30");
  EXPECT_EQ(r->compounds[1].entry, 2);
  ASSERT_FALSE(r->formFields.empty());
  EXPECT_EQ(r->formFields[0], (FormField{"EpaSampleNo", "MW3-1216"}));
  // And its CSV, a row per TIC.
  const std::string csv = Read("csv/FORMITIC-MW3-1216.csv");
  EXPECT_EQ(csv.rfind("epa_sample_no,lab_sample_id,number,cas_number,compound,retention_time,", 0), 0u) << csv;
  EXPECT_NE(csv.find(",1,110-82-7,Cyclohexane,9.5,10,JN,UG/L\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",2,,Unknown hydrocarbon,12:30,"), std::string::npos) << csv;
  ResultQuery q;
  q.compound = "Cyclohexane";
  EXPECT_TRUE(store->Find(q).empty()) << "an estimate is no result of the sample";
}

TEST_F(EpaTic, TicsAreChangedDeletedAndAddedBeforeTheSheetIsPrinted) {
  KeysToTicList();
  KeysForTic("110-82-7", "Cyclohexane", "9.5", "24691");
  KeysForTic("", "Unknown hydrocarbon", "12:30", "246912");
  keys.Line("").Line("");
  // TIC 1: Enter keeps the CAS number and name, a new time, a new area of twice the old.
  keys.Key1('c').Line("1");
  keys.Then([&] { EXPECT_EQ(NoteLine(), "Enter alone keeps a value; a - alone clears the CAS number."); });
  keys.Key1(kEnter).Key1(kEnter).Line("11.0").Line("49382");
  keys.Then([&] { EXPECT_EQ(ListRow(1), "  1. 110-82-7    Cyclohexane                    11.0    49382             20 JN "); });
  // TIC 1 loses its CAS number: its Q becomes J.
  keys.Key1('C').Line("1").Line("-").Key1(kEnter).Key1(kEnter).Key1(kEnter);
  keys.Then([&] { EXPECT_EQ(ListRow(1).substr(0, 16), "  1.            "); });
  // A number that is no TIC is refused; Esc there goes back to the question.
  keys.Key1('d').Line("3");
  keys.Then([&] { EXPECT_EQ(NoteLine(), "Type a TIC number from 1 to 2, or Esc."); });
  keys.Key1(kEsc);
  keys.Key1('d').Line("2");
  keys.Then([&] { EXPECT_EQ(Trim(ListRow(2)), "2."); });
  keys.Key1('a');
  KeysForTic("95-63-6", "1,2,4-Trimethylbenzene", "14.1", "12345");
  keys.Line("").Line("");
  keys.Key1(kEnter);
  KeysToQuitFromDataSheet();
  Run();
  EXPECT_THAT(printer.bytes, HasSubstr("Number TICs found: \x1B-\x01" "2  \x1B-"));
  EXPECT_EQ(Printed("1. |"), "1. | | Cyclohexane | 11.0 | 20 | J |");
  // 12345 / 123456 x 50 = 4.99976, 5 by magnitude.
  EXPECT_EQ(Printed("2. |"), "2. | 95-63-6 | 1,2,4-Trimethylbenzene | 14.1 | 5 | JN |");
  EXPECT_EQ(Count("Unknown hydrocarbon"), 0);
}

TEST_F(EpaTic, ThirtyTicsFillBothPagesAndNoMoreAreTaken) {
  KeysToTicList();
  for (int k = 1; k <= 30; ++k) {
    KeysForTic("", "TIC " + std::to_string(k), std::to_string(k) + ".5", "24691");
    if (k == 16) {
      keys.Then([&] {
        EXPECT_TRUE(Trim(ListRow(1)).starts_with("16.")) << "the second page";
        EXPECT_EQ(Trim(ListRow(15)), "30.");
      });
    }
  }
  keys.Then([&] {
    EXPECT_EQ(NoteLine(), "Enter prints   A adds   C changes   D deletes a TIC   Esc: back to the menu")
        << "the 31st is not asked for";
    EXPECT_THAT(ListRow(15), HasSubstr("TIC 30"));
  });
  keys.Key1('a');
  keys.Then([&] { EXPECT_EQ(NoteLine(), "The sheet holds 30 TICs: delete one to add another."); });
  keys.Key1(' ');
  keys.Key1('c').Line("3");
  keys.Then([&] { EXPECT_THAT(ListRow(3), HasSubstr("TIC 3")) << "the first page again"; });
  keys.Keys({kEnter, kEnter, kEnter, kEnter});
  keys.Key1(kEnter);
  KeysToQuitFromDataSheet();
  Run();
  EXPECT_THAT(printer.bytes, HasSubstr("Number TICs found: \x1B-\x01" "30 \x1B-"));
  EXPECT_EQ(Printed("30. |"), "30. | | TIC 30 | 30.5 | 10 | J |");
  EXPECT_EQ(Count("FORM I VOA-TIC"), 1) << "one page";
}

TEST_F(EpaTic, EscOnTheListGoesBackToTheMenuWithNothingPrinted) {
  // Esc in the first field, in the middle of a TIC, and at the question.
  const std::vector<std::vector<std::string>> typed = {{}, {"110-82-7", "Cyclohexane"}, {"", "X", "9.5", "100", ""}};
  for (const std::vector<std::string>& answers : typed) {
    KeysToTicList();
    for (const std::string& a : answers) keys.Line(a);
    keys.Key1(kEsc);
    keys.Then([&] {
      EXPECT_EQ(At(4, 36, 14), "EPA FORMS MENU");
      EXPECT_EQ(p.windows.OpenCount(), 0);
    });
    keys.Keys({kHome, kDown, kDown, kDown, kDown, kDown, kEnter});
  }
  keys.Keys({kEnd, kEnter});
  Run();
  EXPECT_EQ(printer.bytes, "\x12") << "nothing but the exit's code";
}

TEST_F(EpaTic, AnswersThatCannotBeTakenAreRefusedWithTheirReason) {
  KeysToTicList();
  keys.Line("").Line("X");
  keys.Line("soon");
  keys.Then([&] {
    EXPECT_EQ(NoteLine(), "A retention time is minutes (12.34) or minutes and seconds (12:20).");
  });
  keys.Line("12:75");
  keys.Then([&] { EXPECT_THAT(NoteLine(), HasSubstr("A retention time is minutes")); });
  keys.Line("12:15");
  keys.Line("0");
  keys.Then([&] { EXPECT_EQ(NoteLine(), "A peak area is a number above 0, such as 152300."); });
  keys.Line("1e6").Line("").Line("");
  keys.Key1(kEnter);
  KeysToQuitFromDataSheet();
  Run();
  // 1000000 / 123456 x 50 = 405.0, tens by magnitude.
  EXPECT_EQ(Printed("1. |"), "1. | | X | 12:15 | 410 | J |");
  EXPECT_EQ(keys.beeps, 3);
}

TEST_F(EpaTic, ARunWithoutAnInternalStandardFoundPrintsNothing) {
  // The internal standard is not found in this run.
  ReportOptions o;
  o.runFile = ">VO0114B::D1";
  Write("quan/RUN2.VO", QuanReport({{1, "BROMOCHLOROMETHANE", ""}, {2, "TOLUENE-D8", "45.0"}}, o));
  keys.Keys({kDown, kDown, kDown, kEnter, kDown, kEnter});
  std::vector<std::string> answers = kDataSheet;
  answers[0] = "run2.vo";
  for (const std::string& answer : answers) keys.Line(answer);
  keys.Key1('n');
  keys.Then([&] {
    ASSERT_FALSE(keys.messages.empty());
    EXPECT_THAT(keys.messages.back(), HasSubstr("The quan file RUN2.VO has no internal standard"));
  });
  keys.Key1(' ');
  KeysToQuitFromDataSheet();
  Run();
  EXPECT_EQ(printer.bytes, "\x12");
}

TEST_F(EpaTic, ABatchListIsLeftToTheFormIRun) {
  WriteBatch({Record("RUN1.VO", "W", "1", "L1")});
  keys.Keys({kDown, kDown, kDown, kEnter, kDown, kEnter});
  keys.Line("batch");
  keys.Then([&] { EXPECT_THAT(keys.messages.back(), HasSubstr("FORM I - HSL REPORT")); });
  keys.Key1(' ');
  keys.Then([&] { EXPECT_FALSE(p.quan.BatchMode); });
  KeysToQuitFromDataSheet();
  Run();
  EXPECT_TRUE(Exists("BATCH.CRP")) << "the batch list is not run, so it stays";
  EXPECT_EQ(printer.bytes, "\x12");
}

}  // namespace
}  // namespace chemrep::testing
