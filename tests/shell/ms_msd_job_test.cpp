// The MS/MSD report driven by scripted keys: the recoveries and comments printed from the three quan
// files, the printed page against golden files, the entry screen and its file-name windows, the dilution
// factor, results typed by hand, the missing and refused files, and the UseCode setting kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/digest.h"
#include "shell/ms_msd_lab.h"
#include "store/results_store.h"

namespace chemrep::testing {
namespace {

using namespace ms_msd_lab;

// The printed columns of a compound line: MS recovery 79-82, MSD recovery 99-102, RPD 106-109.
struct Columns {
  std::string msRecovery, msdRecovery, rpd;
  bool operator==(const Columns&) const = default;
};
Columns ColumnsOf(const std::string& line) {
  if (line.size() < 109) return {"short line: " + line, "", ""};
  return {line.substr(78, 4), line.substr(98, 4), line.substr(105, 4)};
}
std::ostream& operator<<(std::ostream& os, const Columns& c) {
  return os << "[" << c.msRecovery << "|" << c.msdRecovery << "|" << c.rpd << "]";
}

constexpr const char* kNotFound = "  Spike compound(s) not found in MS or MSD run.";
constexpr const char* kIdentical =
    "  Results for some compounds are identical in |                     sample, MS and MSD.  Cannot compute RPD "
    "for|                     those compounds.";

TEST_F(MsMsdTest, RecoveriesRpdAndCommentsTableOfCases) {
  struct Row {
    const char* what;
    std::vector<Spiked> entries;
    std::vector<Columns> printed;
    std::string comment;
  };
  const std::vector<Row> rows = {
      {"MS 45, MSD 40 of 50 spiked into nothing", {{"50", "", "45", "40"}}, {{"  90", "  80", "  12"}}, ""},
      {"a larger MSD than MS: a negative RPD", {{"50", "10", "40", "50"}}, {{"  60", "  80", " -29"}}, ""},
      {"not found in the MS", {{"50", "5", "", "40"}}, {{" -10", "  70", "   0"}}, kNotFound},
      {"not found in the MSD", {{"50", "", "45", ""}}, {{"  90", "   0", "   0"}}, kNotFound},
      {"first not found, second identical: only the identical comment",
       {{"50", "5", "", "40"}, {"50", "12", "12", "12"}},
       {{" -10", "  70", "   0"}, {"   0", "   0", "   0"}},
       kIdentical},
      {"identical, then not found: the last entry's comment",
       {{"50", "12", "12", "12"}, {"50", "5", "", "40"}},
       {{"   0", "   0", "   0"}, {" -10", "  70", "   0"}},
       kNotFound},
      {"three runs without the compound count as identical", {{"50", "", "", ""}}, {{"   0", "   0", "   0"}},
       kIdentical},
      // 0.852 is below the MDL of 5 and still the sample's amount: 92.4, 88.2 and 2.1 / 45.15.
      {"a sample result below its MDL is subtracted as found",
       {{"50", "0.852", "47.052", "44.952"}},
       {{"  92", "  88", "   5"}},
       ""},
  };
  WriteConfig(settings);
  StartUpOnly();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Case(row.entries);
    printer.bytes.clear();
    keys.Line("s1.vo").Line("s1ms.vo").Line("s1msd.vo").Line("L26-1218-05").Line("w").Line("12-18-2026").Line("1");
    PrintMsMsdReport(p);
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
    for (size_t k = 0; k < row.printed.size(); ++k)
      EXPECT_EQ(ColumnsOf(PrintedLine("SPIKED COMPOUND " + std::to_string(k + 1))), row.printed[k]) << "entry " << k + 1;
    EXPECT_EQ(Comment(), row.comment);
  }
}

TEST_F(MsMsdTest, FirstSpikeOfFivePrintsEveryAmountWithOneDecimal) {
  Case({{"5", "0.42", "4.87", "4.5"}, {"50", "", "46.25", "44"}});
  Type({});
  Run();
  // Spike 51-55, sample 60-64, MS 69-73, MSD 89-93.
  const std::string first = PrintedLine("SPIKED COMPOUND 1");
  EXPECT_EQ(first.substr(50, 5), "  5.0");
  EXPECT_EQ(first.substr(59, 5), "  0.4");
  EXPECT_EQ(first.substr(68, 5), "  4.9");
  EXPECT_EQ(first.substr(88, 5), "  4.5");
  const std::string second = PrintedLine("SPIKED COMPOUND 2");
  EXPECT_EQ(second.substr(50, 5), " 50.0");
  EXPECT_EQ(second.substr(59, 5), "  0.0");
  EXPECT_EQ(second.substr(68, 5), " 46.3");
  EXPECT_EQ(second.substr(88, 5), " 44.0");
  EXPECT_EQ(ColumnsOf(first), (Columns{"  89", "  82", "   9"}));
}

TEST_F(MsMsdTest, VolatilePageByteForByte) {
  Method("VO", "V",
         {{"1,1-DICHLOROETHENE"}, {"TRICHLOROETHENE"}, {"BENZENE"}, {"TOLUENE"}, {"CHLOROBENZENE"}});
  Spikes("VO", {{3, "50"}, {4, "50"}, {5, "50"}, {7, "50"}});
  Quan("MW5.VO", {"0.852", "8.41", "", "1.73", ""}, "VOA1218B.D");
  Quan("MW5MS.VO", {"47.052", "60.46", "", "51.28", "47.65"}, "VOA1218C.D");
  Quan("MW5MSD.VO", {"44.952", "63.06", "", "52.93", "46.55"}, "VOA1218D.D");
  // The runs were analysed on 12/18/26; the date typed is another one, which the runs' date replaces.
  Type({"mw5.vo", "mw5ms.vo", "mw5msd.vo", "L26-1218-05", "w", "12-21-2026", "1"});
  Run();
  ExpectGolden("reports/ms_msd_volatile.prn", printer.bytes, oldCwd.string());
  EXPECT_EQ(PrintedLine("ANALYSIS DATE").substr(49), "ANALYSIS DATE : 12/18/26");
  EXPECT_EQ(printer.jobs, 1);
  EXPECT_EQ(p.lpt.Width(), 130) << "the page leaves the stream at the width of its table";
  // A destination that keeps each job as a file names it for the report and the sample.
  ASSERT_EQ(printer.labels.size(), 1u);
  EXPECT_EQ(printer.labels[0].kind, "MS/MSD report");
  EXPECT_EQ(printer.labels[0].sampleNumber, "L26-1218-05");
  // The columns with the mask "#####": name 19-48, spike 51-55, sample 60-64, MS 69-73.
  const std::string line = PrintedLine("TRICHLOROETHENE");
  EXPECT_EQ(line.find("TRICHLOROETHENE"), 18u);
  EXPECT_EQ(line.substr(50, 5), "   50");
  EXPECT_EQ(line.substr(59, 5), "    8");
  EXPECT_EQ(line.substr(68, 5), "   60");
  // What the report leaves behind: the MSD run and its date.
  EXPECT_EQ(p.sample.ListCode, "VO");
  EXPECT_EQ(p.sample.FractionType, "V");
  EXPECT_EQ(p.sample.MatrixCode, "W");
  EXPECT_EQ(p.sample.DateAnalysed, "12/18/26");
  EXPECT_EQ(TrimRight(p.sample.QuanFileName), "MW5MSD.VO");
  EXPECT_EQ(TrimRight(p.sample.RunFileName), "VOA1218D.D");
  EXPECT_FALSE(p.HeaderLoaded) << "the quantitation report still loads the letterhead itself";
}

TEST_F(MsMsdTest, ThePrintedPageIsKeptWithItsSpikesInTheResultsDatabase) {
  Case({{"50", "0", "45", "40"}, {"50", "10", "40", "50"}});
  p.databaseChoice = "";  // CHEMREP.DB beside the reference files
  Type({});
  Run();
  const std::optional<ReportRecord> r = OpenResultsStore("", "ref/")->Report(1);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->report.kind, ReportKind::MsMsdReport);
  EXPECT_EQ(r->report.printedSha256, Sha256Hex(printer.bytes)) << "the page is the one job printed";
  EXPECT_EQ(r->sample.header.LabSampleNumber, "L26-1218-05");
  EXPECT_EQ(r->sample.header.DateAnalysed, "12/18/26") << "as the page prints it";
  ASSERT_EQ(r->spikes.size(), 2u);
  EXPECT_EQ(r->spikes[0].name, "SPIKED COMPOUND 1");
  EXPECT_DOUBLE_EQ(r->spikes[0].msAmount, 45.0);
  EXPECT_DOUBLE_EQ(r->spikes[0].msRecovery, 90.0);
  EXPECT_DOUBLE_EQ(r->spikes[0].rpd, 12.0);
  EXPECT_DOUBLE_EQ(r->spikes[1].rpd, -29.0);
}

TEST_F(MsMsdTest, SemivolatileSoilPageWithoutDoubleWidthByteForByte) {
  Method("BN", "B", {{"PHENOL", "10"}, {"2-CHLOROPHENOL", "10"}, {"PYRENE", "10"}});
  Spikes("BN", {{3, "100"}, {4, "100"}, {5, "50"}});
  Quan("SD1.BN", {"", "3.1", "24.5"}, "BNA1220A.D", "12/20/26 09:41:07");
  Quan("SD1MS.BN", {"41.6", "", "46.2"}, "BNA1220B.D", "12/20/26 10:22:45");
  Quan("SD1MSD.BN", {"38.35", "44.4", "47.9"}, "BNA1220C.D", "12/20/26 11:04:19");
  // Printed with the codes of PRINTER.CFG, of which this printer has no double width.
  Type({"sd1.bn", "sd1ms.bn", "sd1msd.bn", "L26-1220-09", "s", "12-20-2026", "2"});
  WriteConfig(settings);
  StartUpOnly();
  p.PrinterCodes[kCodeDoubleWidth] = "NONE";
  PrintMsMsdReport(p);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  ExpectGolden("reports/ms_msd_semivolatile.prn", printer.bytes, oldCwd.string());
  // The dilution factor 2 doubles every amount read.
  EXPECT_EQ(PrintedLine("PYRENE").substr(59, 5), "   49");
  // Without double width the heading is indented by 30 blanks after the line feed code.
  EXPECT_EQ(PrintedLine("MATRIX SPIKE RESULTS").substr(0, 31), "\n" + Blanks(30));
}

TEST_F(MsMsdTest, AnalysisDateIsThatOfTheLastQuanFileWithADateLine) {
  struct Case {
    std::string sample, ms, msd;  // the runs' date and time lines ("" = none)
    std::string printed;
  };
  const std::vector<Case> cases = {
      {"12/17/26 09:10:11", "12/18/26 10:11:12", "12/19/26 11:12:13", "12/19/26"},
      {"12/17/26 09:10:11", "12/18/26 10:11:12", "", "12/18/26"},  // the MSD run has no date line
      {"12/17/26 09:10:11", "", "", "12/17/26"},
      {"", "", "", "12-20-2026"},  // none has one: the date typed stands
  };
  // One report after another in one run of the program, each on runs of its own.
  Method("VO", "V", {{"BENZENE"}});
  Spikes("VO", {{3, "50"}});
  WriteConfig(settings);
  StartUpOnly();
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.printed);
    const std::string run = "R" + std::to_string(k);
    Quan(run + ".VO", {""}, "VOA1218B.D", c.sample);
    Quan(run + "MS.VO", {"45"}, "VOA1218C.D", c.ms);
    Quan(run + "MSD.VO", {"40"}, "VOA1218D.D", c.msd);
    keys.Line(run + ".vo").Line(run + "ms.vo").Line(run + "msd.vo").Line("L26-1218-05").Line("w");
    // While the date is typed, the bottom row says which date the page prints.
    keys.Then([&] {
      EXPECT_EQ(Trim(At(25, 1, 80)), "The quan files' own date of analysis is printed when they have one.");
    });
    keys.Line("12-20-2026").Line("1");
    printer.bytes.clear();
    PrintMsMsdReport(p);
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
    EXPECT_EQ(PrintedLine("ANALYSIS DATE").substr(49), "ANALYSIS DATE : " + c.printed);
  }
}

TEST_F(MsMsdTest, EntryScreenAsAuthored) {
  Case({{"50", "", "45", "40"}});
  keys.Then([&] {
    ExpectGolden("screens/ms_msd_entry.txt", ScreenText(), oldCwd.string());
    EXPECT_EQ(AttrAt(2, 37), 0x09);
    EXPECT_EQ(AttrAt(2, 43), 0x09);
    EXPECT_EQ(AttrAt(4, 34), 0x0F);
    EXPECT_EQ(AttrAt(5, 9), 0x0F);
    EXPECT_EQ(AttrAt(21, 71), 0x0F);
    EXPECT_EQ(AttrAt(7, 21), 0x0F);
    for (int c = 44; c < 58; ++c) EXPECT_EQ(AttrAt(7, c), 0x78) << c;
    EXPECT_EQ(AttrAt(19, 47), 0x78);
    EXPECT_EQ(AttrAt(19, 48), 0x07);
    // "MATRIX (Soil/Water/Air) :" with the small letters in light grey.
    std::string grey;
    for (int c = 18; c <= 42; ++c) grey += AttrAt(15, c) == 0x07 ? 'g' : AttrAt(15, c) == 0x0F ? 'W' : '?';
    EXPECT_EQ(grey, "WWWWWWWWWgggWWggggWWggWWW");
  });
  keys.Line("");
  Run();
  EXPECT_EQ(printer.bytes, "") << "a blank sample name ends the report";
}

TEST_F(MsMsdTest, InvalidNameWindowsAndThePromptAgain) {
  Case({{"50", "", "45", "40"}});
  // A sample name without an extension, or with one letter.
  for (const char* name : {"s1", "s1.v"}) {
    keys.Line(name).Then([&, name] {
      EXPECT_EQ(At(10, 32, 16), "Invalid filename") << name;
      EXPECT_EQ(At(13, 23, 33), "  file names require a two letter");
      EXPECT_EQ(At(14, 25, 29), " extention   (ie: .BN or .VO)");
      EXPECT_EQ(At(16, 24, 34), "please reenter or rename your file");
      EXPECT_EQ(At(18, 28, 26), "Press any key to continue.");
    });
    keys.Key1(' ').Then([&] {
      EXPECT_EQ(NoteLine(), "Type a quan file name such as MW5.VO, or Enter alone to go back to the menu.");
    });
  }
  keys.Line("VOA1.BN");
  // Typed over the sample of another method: the MS has to have the sample's extension.
  keys.Line("VOA2.VO").Then([&] {
    ExpectGolden("screens/ms_msd_invalid_spike_name.txt", ScreenText(), oldCwd.string());
    EXPECT_EQ(At(13, 23, 35), "SAMPLE and MATRIX SPIKE require the");
    EXPECT_EQ(At(14, 30, 19), "same extention - BN");
  });
  keys.Key1(' ').Then([&] {
    EXPECT_EQ(NoteLine(), "Type a quan file name ending in .BN, or Enter alone to go back to the menu.");
  });
  keys.Line("ms.vo.bn").Then([&] {
    EXPECT_EQ(At(13, 23, 35), "SAMPLE and MATRIX SPIKE require the") << "the first \".\" gives the extension";
  });
  keys.Key1(' ');
  keys.Line("VOA3.BN").Line("VOA4.VO").Then([&] {
    EXPECT_EQ(At(13, 29, 22), "MS and MSD require the");
    EXPECT_EQ(At(14, 30, 19), "same extention - BN");
  });
  keys.Key1(' ');
  keys.Line("");  // a blank MSD name ends the report
  Write("quan/VOA1.BN", "");
  Write("quan/VOA3.BN", "");
  Write("ref/SURROGAT.BN", SurrogateFile({"B", "1", "1", "50"}));
  Run();
  EXPECT_EQ(keys.beeps, 5);
  EXPECT_EQ(printer.bytes, "");
}

TEST_F(MsMsdTest, MissingQuanFileIsReportedAndAskedAgain) {
  Case({{"50", "", "45", "40"}});
  keys.Line("nothere.vo").Then([&] {
    EXPECT_EQ(At(7, 16, 41), "Quan file quan/NOTHERE.VO does not exist!") << ScreenDump();
  });
  keys.Key1(' ').Then([&] {
    EXPECT_EQ(At(7, 44, 14), Blanks(14)) << "the name is asked again";
    EXPECT_EQ(NoteLine(), "Type another quan file name, or press Enter alone to go back to the menu.");
  });
  // Only the sample's name can ask for results typed by hand: in the MS field "GC." is part of a quan
  // file name like any other.
  keys.Line("s1.vo").Line("gc.vo").Then([&] {
    EXPECT_EQ(At(7, 16, 36), "Quan file quan/GC.VO does not exist!") << ScreenDump();
    EXPECT_FALSE(p.quan.GcEntryMode);
  });
  keys.Key1(' ').Line("s1ms.vo").Line("s1msd.vo").Line("L26-1218-05").Line("w").Line("12-18-2026").Line("1");
  Run();
  EXPECT_EQ(ColumnsOf(PrintedLine("SPIKED COMPOUND 1")), (Columns{"  90", "  80", "  12"}));
}

// A dilution factor that is 0, blank, negative or no number at all is refused with its reason and asked
// again: each would turn every amount into 0, a negative or another factor.
TEST_F(MsMsdTest, DilutionFactorIsAskedAgainUntilItIsANumberAbove0) {
  Case({{"50", "", "22.5", "20"}});
  EntryKeys k;
  k.dilution = "0";
  Type(k);
  const std::string blank = "Type the dilution factor: a number above 0.";
  const std::string notNumber = "A dilution factor is a number such as 2 or 0.5 - type it again.";
  const std::string notAbove = "A dilution factor must be a number above 0 - type it again.";
  keys.Then([&] { EXPECT_EQ(NoteLine(), notAbove) << "after 0"; });
  const std::pair<const char*, std::string> bad[] = {{"", blank}, {"2x", notNumber}, {"1,5", notNumber},
                                                     {"-2", notAbove}};
  for (const auto& [typed, reason] : bad) {
    keys.Then([&] { EXPECT_EQ(At(19, 44, 4), Blanks(4)) << "asked again"; }).Line(typed);
    keys.Then([&, typed = typed, reason = reason] { EXPECT_EQ(NoteLine(), reason) << "after \"" << typed << "\""; });
  }
  keys.Line("2");
  Run();
  EXPECT_EQ(keys.beeps, 5);
  EXPECT_EQ(p.quan.SampleFactor, 2.0f);
  const std::string line = PrintedLine("SPIKED COMPOUND 1");
  EXPECT_EQ(line.substr(68, 5), "   45");
  EXPECT_EQ(ColumnsOf(line), (Columns{"  90", "  80", "  12"}));
}

TEST_F(MsMsdTest, MatrixIsAskedUntilWaterSoilOrAir) {
  Case({{"50", "", "45", "40"}});
  EntryKeys k;
  k.matrix = "x";
  Type(k);
  // The answers after "x" were taken for the matrix: "12-18-2026" and "1" too, then "a" and the rest.
  keys.Line("a").Line("12-18-2026").Line("1");
  Run();
  EXPECT_EQ(p.sample.MatrixCode, "A");
  EXPECT_NE(PrintedLine("MATRIX : AIR").find("LAB SAMPLE # : L26-1218-05   "), std::string::npos);
}

TEST_F(MsMsdTest, ResultsTypedByHandOnThreeReviewScreens) {
  Method("VO", "V", {{"TRICHLOROETHENE"}, {"BENZENE"}});
  Spikes("VO", {{3, "50"}, {4, "50"}});
  // "GC.VO": no quan files, the name list's compounds with zero amounts on the review screen.
  keys.Line("gc.vo").Line("L26-1218-05").Line("a").Line("12-18-2026").Line("1");
  const char* labels[] = {"SAMPLE DATA ", "MATRIX SPIKE", "SPIKE DUPLIC"};
  const std::vector<std::pair<std::string, std::string>> typed = {{"8", ""}, {"60", "45"}, {"63", "44"}};
  for (int run = 0; run < 3; ++run) {
    keys.Then([&, run] {
      EXPECT_EQ(At(2, 16, 12), labels[run]) << ScreenDump();
      EXPECT_EQ(At(2, 32, 14), "L26-1218-05   ");
      EXPECT_EQ(At(6, 16, 15), "TRICHLOROETHENE");
    });
    keys.Keys({kDown, kDown, kF1}).Line(typed[static_cast<size_t>(run)].first).Key1(kF3);
    if (!typed[static_cast<size_t>(run)].second.empty())
      keys.Keys({kDown, kF1}).Line(typed[static_cast<size_t>(run)].second).Key1(kF3);
    keys.Key1(kEsc);
  }
  Run();
  EXPECT_TRUE(p.quan.GcEntryMode);
  EXPECT_EQ(TrimRight(p.sample.NameListFile), "NAMES.VOW") << "air results are typed on the water list";
  EXPECT_EQ(ColumnsOf(PrintedLine("TRICHLOROETHENE")), (Columns{" 104", " 110", "  -6"}));
  EXPECT_EQ(ColumnsOf(PrintedLine("BENZENE")), (Columns{"  90", "  88", "   2"}));
  EXPECT_EQ(PrintedLine("MATRIX :").find("AIR"), 13u);
  // Runs typed by hand bring no date: the page prints the one typed.
  ExpectGolden("reports/ms_msd_typed_by_hand.prn", printer.bytes, oldCwd.string());
}

// Results typed by hand with no amount for either spiked run would print a page of zero recoveries:
// that is said, and nothing is printed. F9 on a review screen abandons the page the same way.
TEST_F(MsMsdTest, ResultsTypedByHandWithoutSpikedAmountsPrintNothing) {
  Method("VO", "V", {{"TRICHLOROETHENE"}, {"BENZENE"}});
  Spikes("VO", {{3, "50"}, {4, "50"}});
  keys.Line("gc.vo").Line("L26-1218-05").Line("w").Line("12-18-2026").Line("1");
  keys.Keys({kDown, kDown, kF1}).Line("8").Key1(kF3).Key1(kEsc);  // an amount in the sample only
  keys.Keys({kEsc, kEsc});
  keys.Then([&] {
    EXPECT_NE(ScreenDump().find("No amount was typed for the matrix spike or its duplicate,"), std::string::npos)
        << ScreenDump();
    EXPECT_NE(ScreenDump().find("so there are no recoveries: nothing is printed."), std::string::npos);
  });
  keys.Key1(' ');
  Run();
  EXPECT_EQ(printer.bytes, "");

  keys.Line("gc.vo").Line("L26-1218-05").Line("w").Line("12-18-2026").Line("1");
  keys.Keys({kDown, kDown, kF1}).Line("8").Key1(kF3).Key1(kF9).Key1('y');
  Run();
  EXPECT_EQ(printer.bytes, "");
}

TEST_F(MsMsdTest, TypingByHandNeedsTheMethodsWaterList) {
  keys.Line("gc.xx").Then([&] {
    EXPECT_EQ(At(7, 27, 27), "An CHEMREP file is missing!");
    EXPECT_EQ(At(8, 31, 15), "ref/NAMES.XXW  ");
  });
  keys.Key1(' ').Line("");
  Run();
}

TEST_F(MsMsdTest, MissingSurrogateOrMatrixSpikeFileEndsTheReportAndIsNotCreated) {
  for (const char* file : {"ref/SURROGAT.VO", "ref/MATRIX.VO"}) {
    SCOPED_TRACE(file);
    Case({{"50", "", "45", "40"}});
    std::filesystem::remove(dir / file);
    keys.Line("s1.vo");
    if (std::string(file) == "ref/MATRIX.VO") keys.Line("s1ms.vo").Line("s1msd.vo").Line("L26").Line("w");
    keys.Then([&, file] {
      EXPECT_EQ(At(7, 27, 27), "An CHEMREP file is missing!") << ScreenDump();
      EXPECT_EQ(TrimRight(At(8, 31, 30)), file);
    });
    keys.Key1(' ');
    printer.bytes.clear();
    Run();
    EXPECT_EQ(printer.bytes, "");
    EXPECT_FALSE(Exists(file));
  }
}

TEST_F(MsMsdTest, SpikeFilesThatDoNotFitAreRefusedAtTheMainMenu) {
  struct Row {
    int entries;
    std::string firstNumber;
    std::vector<std::string> lines;
  };
  const std::vector<Row> rows = {
      {41, "3", {"Matrix spike file has 41 compounds - too many!", "ref/MATRIX.VO",
                 "The MS/MSD report handles at most 40 spiked compounds.", "The file was not used."}},
      {1, "  0", {"Matrix spike entry 1 names quan entry 0!", "ref/MATRIX.VO", "Quan entry numbers run from 1 to 120.",
                  "The file was not used."}},
      {1, "121", {"Matrix spike entry 1 names quan entry 121!", "ref/MATRIX.VO",
                  "Quan entry numbers run from 1 to 120.", "The file was not used."}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.lines[0]);
    Case({{"50", "", "45", "40"}});
    std::string bytes = Read("ref/MATRIX.VO");
    bytes.replace(0, 3, RightAlign(row.firstNumber, 3));
    std::string all;
    for (int k = 0; k < row.entries; ++k) all += bytes;
    Write("ref/MATRIX.VO", all);
    printer.bytes.clear();
    settings.UseCode = 1;
    RunFromMenu([&] {
      keys.Line("s1.vo").Line("s1ms.vo").Line("s1msd.vo").Line("L26").Line("w");
      keys.Then([&] {
        for (size_t i = 0; i < row.lines.size(); ++i)
          EXPECT_EQ(Trim(At(7 + static_cast<int>(i), 11, 58)), row.lines[i]) << ScreenDump();
      });
      keys.Key1(' ');
    });
    EXPECT_EQ(printer.bytes, "\x12") << "only the exit's 10cpi";
    EXPECT_EQ(p.settings.UseCode, 1);
  }
}

TEST_F(MsMsdTest, DivisionByZeroIsReportedNothingPrintedAndUseCodeBack) {
  const std::vector<std::vector<Spiked>> cases = {
      {{"50", "", "45", "40"}, {"0", "", "45", "40"}},  // a spike concentration of 0 (the second entry)
      {{"50", "10", "5", "15"}},                         // MS and MSD average exactly the sample
  };
  for (const std::vector<Spiked>& c : cases) {
    Case(c);
    printer.bytes.clear();
    settings.UseCode = 1;
    RunFromMenu([&] {
      Type({});
      keys.Then([&] {
        EXPECT_EQ(At(9, 29, 23), "Division by zero error.") << ScreenDump();
        EXPECT_EQ(p.windows.OpenCount(), 2) << "the message over the READING QUAN FILES window";
      });
      keys.Key1(' ');
    });
    EXPECT_EQ(printer.bytes, "\x12") << "no half page: only the exit's 10cpi";
    EXPECT_EQ(p.settings.UseCode, 1);
  }
}

TEST_F(MsMsdTest, QuanFilesAreReadWithoutCodeMatchingAndUseCodeComesBack) {
  Case({{"50", "", "45", "40"}});
  settings.UseCode = 1;
  Type({});
  Run();
  // With code matching these reports (which have no codes) would give every compound 0.
  EXPECT_EQ(ColumnsOf(PrintedLine("SPIKED COMPOUND 1")), (Columns{"  90", "  80", "  12"}));
  EXPECT_EQ(p.settings.UseCode, 1);
  // Also when the report is left at its first field.
  p.settings.UseCode = 1;
  keys.Line("");
  PrintMsMsdReport(p);
  EXPECT_EQ(p.settings.UseCode, 1);
}

TEST_F(MsMsdTest, PrinterNotReadyGoesBackToTheMainMenu) {
  Case({{"50", "", "45", "40"}});
  settings.UseCode = 1;
  printer.failWith = kDeviceTimeout;
  RunFromMenu([&] {
    Type({});
    keys.Then([&] { EXPECT_EQ(At(7, 32, 18), "DEVICE UNAVAILABLE") << ScreenDump(); });
    keys.Key1(' ').Then([&] { printer.failWith.reset(); });
  });
  EXPECT_EQ(p.settings.UseCode, 1);
  EXPECT_EQ(p.windows.OpenCount(), 0);
}

// The printed page: the main menu says where it went.
TEST_F(MsMsdTest, TheMainMenuSaysWhereThePageWent) {
  Case({{"50", "", "45", "40"}});
  RunFromMenu([&] {
    Type({});
    keys.Then([&] { EXPECT_EQ(Trim(At(24, 1, 80)), "MS/MSD report of L26-1218-05 printed to LPT1.PRN") << ScreenDump(); });
  });
  EXPECT_NE(PrintedLine("MATRIX"), "");
}

}  // namespace
}  // namespace chemrep::testing
