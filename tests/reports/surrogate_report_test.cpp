// The surrogate recovery report: the printed stream against golden files, the worksheet and archive
// names from the clock, the table's columns, odd hold files, and what happens when files are missing,
// the archive name is taken or the printer is not ready.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/letterhead.h"
#include "quan/quan_files.h"
#include "reports/surrogate_report.h"
#include "support/golden.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

// A hold file line as the quantitation report appends it.
std::string HoldLine(const std::string& lab, const std::string& analysed, const std::string& matrix,
                     const std::vector<int>& recoveries) {
  std::string line = " " + std::to_string(recoveries.size() + 6) + " ," + lab + "," + analysed + ",14:02:11," +
                     "12-09-2026,VOA1209A.D," + matrix;
  for (int r : recoveries) line += "," + std::string(r < 0 ? "" : " ") + std::to_string(r);
  return line + "\r\n";
}

// The 1-based column of the first character of text in a printed line (0 when it is not there).
size_t ColumnOf(const std::string& line, const std::string& text) {
  const size_t at = line.find(text);
  return at == std::string::npos ? 0 : at + 1;
}

class SurrogateReportTest : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    Settings s;
    s.FilesDir = "ref/";
    WriteConfig(s);
    StartUpOnly();
    ReportHeader h = ParseReportHeader("");
    h.HeaderName = Pad("GREAT LAKES ENVIRONMENTAL LABORATORY", 40);
    Write("ref/REPORTS.FRM", FormatReportHeader(h));
    Method(3);
    clock.now = DateTime{2026, 12, 23, 13, 20, 0, 50};  // 4800050 hundredths: SRVO0050.WKS, SR800050.VO
  }

  // A volatile method with one internal standard and the given number of surrogates.
  void Method(int surrogates) {
    std::vector<std::string> file = {"V", "1", std::to_string(surrogates)};
    std::vector<ListRecord> list = {{"0", "BROMOCHLOROMETHANE"}};
    const char* names[] = {"TOLUENE-D8", "4-BROMOFLUOROBENZENE", "1,2-DICHLOROETHANE-D4"};
    for (int k = 1; k <= surrogates; ++k) {
      file.push_back("50");
      list.push_back({"1", k <= 3 ? names[k - 1] : "SURROGATE " + std::to_string(k)});
    }
    list.push_back({"5", "CHLOROMETHANE"});
    Write("ref/SURROGAT.VO", SurrogateFile(file));
    Write("ref/NAMES.VOW", NameList(list));
  }

  void ThreeSamples() {
    Write("ref/SURRHOLD.VO", HoldLine("L26-1209-01", "12/09/26", "water", {98, 103, 95}) +
                                 HoldLine("L26-1209-02", "12/09/26", "water", {101, 97, 92}) +
                                 HoldLine("L26-1210-04", "12/10/26", "soil", {88, 112, 1234}));
  }

  // Runs the report with the code typed, answering n error messages with a key.
  void Run(const std::string& code = "VO", int messages = 0) {
    keys.Line(code);
    for (int i = 0; i < messages; ++i) keys.Key1(kEnter);
    PrintSurrogateReport(p);
    EXPECT_EQ(keys.KeysLeft(), 0u);
    EXPECT_EQ(p.windows.OpenCount(), 0);
  }

  // The printed line holding text (empty when none does).
  std::string PrintedLine(const std::string& text) const {
    for (const std::string& line : SplitLines(printer.bytes))
      if (line.find(text) != std::string::npos) return line;
    return "";
  }
};

TEST_F(SurrogateReportTest, ThreeSamplesWithThreeSurrogates) {
  ThreeSamples();
  Run();
  ExpectGolden("reports/surrogates_three_samples.prn", printer.bytes, oldCwd.string());
  // The table starts at column 39; the recoveries stand right-aligned in 73-78, 80-85 and 87-92.
  const std::string row = PrintedLine("L26-1210-04");
  EXPECT_EQ(ColumnOf(row, "L26-1210-04"), 39u);
  EXPECT_EQ(ColumnOf(row, "12/10/26"), 55u);
  EXPECT_EQ(ColumnOf(row, "soil"), 66u);
  EXPECT_EQ(row.substr(72, 6), "    88");
  EXPECT_EQ(row.substr(79, 6), "   112");
  EXPECT_EQ(row.substr(86, 6), "  1234");
  EXPECT_EQ(row.size(), 92u);
  const std::string heading = PrintedLine("SAMPLE #");
  EXPECT_EQ(heading, Blanks(38) + "\x1B-\x01" "SAMPLE #        ANALYSED   MATRIX   SS 1   SS 2   SS 3  \x1B-" + std::string(1, '\0'));
  EXPECT_NE(printer.bytes.find(Blanks(38) + "\x1B-\x01" + Blanks(56) + "\x1B-" + std::string(1, '\0') + "\r\n"),
            std::string::npos)
      << "the rule under the table is 56 wide";
  EXPECT_EQ(printer.jobs, 1);
  // The worksheet is written and the hold file archived.
  EXPECT_TRUE(Exists("ref/SRVO0050.WKS"));
  EXPECT_FALSE(Exists("ref/SURRHOLD.VO"));
  EXPECT_EQ(Read("ref/SR800050.VO").substr(0, 15), " 9 ,L26-1209-01");
  EXPECT_EQ(p.sample.ListCode, "VO");
  EXPECT_EQ(p.sample.FractionType, "V");
  EXPECT_EQ(p.quan.surrogates.SurrogateCount, 3);
  EXPECT_FALSE(p.HeaderLoaded) << "the next quantitation report loads the letterhead again";
}

TEST_F(SurrogateReportTest, SixSurrogatesAndAPrinterWithoutDoubleWidth) {
  Method(6);
  p.PrinterCodes[kCodeDoubleWidth] = "NONE";
  Write("ref/SURRHOLD.VO", HoldLine("L26-1211-01", "12/11/26", "water", {72, 81, 66, 54, 77, 91}) +
                               HoldLine("L26-1211-02", "12/11/26", "air", {100, 0, 5, 48, 83, 102}));
  Run("vo");
  ExpectGolden("reports/surrogates_six.prn", printer.bytes, oldCwd.string());
  EXPECT_EQ(ColumnOf(PrintedLine("L26-1211-02"), "L26-1211-02"), 30u) << "(96 - 6 x 6) / 2";
  EXPECT_EQ(PrintedLine("SURROGATE PERCENT RECOVERY REPORT").substr(0, 23), Blanks(23));
  EXPECT_TRUE(Exists("ref/SR800050.VO")) << "a code typed in lower case names the files in upper case";
}

TEST_F(SurrogateReportTest, FileNamesComeFromTheTimerDigits) {
  struct Case {
    long hundredths;
    std::string worksheet, archive;
  };
  for (const Case& c : {Case{30000, "lab/SRBN0000.WKS", "lab/SR30000.BN"},         // 00:05:00
                        Case{4800050, "lab/SRBN0050.WKS", "lab/SR800050.BN"},       // 13:20:00.50
                        Case{7, "lab/SRBN7.WKS", "lab/SR7.BN"}}) {                  // just after midnight
    const SurrogateReportFiles f = SurrogateReportFilesFor("lab/", "BN", c.hundredths);
    EXPECT_EQ(f.worksheet, c.worksheet);
    EXPECT_EQ(f.archive, c.archive);
    EXPECT_EQ(f.hold, "lab/SURRHOLD.BN");
    EXPECT_EQ(f.nameList, "lab/NAMES.BNW");
    EXPECT_EQ(f.surrogateFile, "lab/SURROGAT.BN");
  }
  ThreeSamples();
  clock.now = DateTime{2026, 12, 23, 0, 5, 0, 0};
  Run();
  EXPECT_TRUE(Exists("ref/SRVO0000.WKS"));
  EXPECT_TRUE(Exists("ref/SR30000.VO"));
}

TEST_F(SurrogateReportTest, ABlankCodeGoesBackAndAMissingHoldFileIsReported) {
  ThreeSamples();
  keys.Line("");
  PrintSurrogateReport(p);
  EXPECT_EQ(printer.bytes, "");
  EXPECT_TRUE(Exists("ref/SURRHOLD.VO"));

  keys.Line("BN")
      .Then([&] {
        EXPECT_EQ(At(7, 11 + 16, 27), "An CHEMREP file is missing!");
        EXPECT_EQ(At(8, 11 + 20, 15), "ref/SURRHOLD.BN");
      })
      .Key1(kEnter);
  PrintSurrogateReport(p);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(printer.bytes, "") << "nothing is printed";
  for (const auto& entry : std::filesystem::directory_iterator(dir / "ref"))
    EXPECT_NE(entry.path().extension(), ".WKS") << "no worksheet is written";
}

TEST_F(SurrogateReportTest, ACodeThatCannotNameAFileIsAskedAgain) {
  ThreeSamples();
  keys.Line("V/").Line("V").Line("VO");
  PrintSurrogateReport(p);
  EXPECT_EQ(keys.beeps, 2);
  EXPECT_FALSE(Exists("ref/SURRHOLD.VO"));
}

TEST_F(SurrogateReportTest, AnArchiveNameThatExistsIsNeverReplaced) {
  ThreeSamples();
  Write("ref/sr800050.vo", "an earlier archive\r\n");
  keys.Line("VO").Then([&] { EXPECT_EQ(At(9, 11 + 23, 11), "FILE exists"); }).Key1(kEnter);
  PrintSurrogateReport(p);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(Read("ref/sr800050.vo"), "an earlier archive\r\n");
  EXPECT_FALSE(Exists("ref/SR800050.VO"));
  EXPECT_EQ(Read("ref/SURRHOLD.VO").substr(0, 15), " 9 ,L26-1209-01") << "the hold file keeps its name";
  EXPECT_NE(PrintedLine("L26-1210-04"), "") << "the report is printed";
  EXPECT_TRUE(Exists("ref/SRVO0050.WKS"));
}

TEST_F(SurrogateReportTest, MissingSurrogateFileOrNameListIsReportedNeverCreated) {
  ThreeSamples();
  std::filesystem::remove(dir / "ref/NAMES.VOW");
  keys.Line("VO").Then([&] { EXPECT_EQ(At(8, 11 + 20, 13), "ref/NAMES.VOW"); }).Key1(kEnter);
  PrintSurrogateReport(p);
  EXPECT_FALSE(Exists("ref/NAMES.VOW"));
  EXPECT_EQ(PrintedLine("SS 1 ="), "") << "no legend without the names";
  EXPECT_NE(PrintedLine("L26-1209-02"), "") << "the table is printed";

  printer.bytes.clear();
  std::filesystem::remove(dir / "ref/SURROGAT.VO");
  ThreeSamples();
  clock.now.second = 1;
  keys.Line("VO").Then([&] { EXPECT_EQ(At(8, 11 + 20, 15), "ref/SURROGAT.VO"); }).Key1(kEnter);
  PrintSurrogateReport(p);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_FALSE(Exists("ref/SURROGAT.VO"));
  EXPECT_EQ(PrintedLine("ANALYSIS"), "") << "no analysis title without the fraction";
  EXPECT_NE(PrintedLine("REPORT DATE: 12-23-2026"), "");
}

TEST_F(SurrogateReportTest, APrinterNotReadyAtFirstIsReportedAndTheReportGoesOn) {
  class NotReadyOnce : public PrinterSink {
   public:
    void Write(std::string_view data) override {
      if (!failed) {
        failed = true;
        throw Failure(kDeviceTimeout, "printer off");
      }
      bytes.append(data);
    }
    bool failed = false;
    std::string bytes;
  } once;
  ThreeSamples();
  p.lpt.Attach(once);
  keys.Line("VO")
      .Then([&] {
        EXPECT_EQ(At(7, 11 + 21, 18), "DEVICE UNAVAILABLE");
        // The printing window and the printer check stay up under the message.
        EXPECT_EQ(p.windows.OpenCount(), 3);
      })
      .Key1(kEnter);
  PrintSurrogateReport(p);
  p.lpt.Attach(printer);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(once.bytes.substr(0, 2), "\x1B" "E") << "the 10cpi code was lost; the title block follows";
  EXPECT_NE(once.bytes.find("L26-1210-04"), std::string::npos);
  EXPECT_FALSE(Exists("ref/SURRHOLD.VO"));
  EXPECT_EQ(p.windows.OpenCount(), 0);
}

TEST_F(SurrogateReportTest, ManySurrogatesStartAtTheFirstColumnOnUnbrokenRows) {
  Method(18);
  std::vector<int> recoveries;
  for (int k = 1; k <= 18; ++k) recoveries.push_back(80 + k);
  Write("ref/SURRHOLD.VO", HoldLine("L26-1212-01", "12/12/26", "water", recoveries));
  Run();
  const std::string row = PrintedLine("L26-1212-01");
  EXPECT_EQ(ColumnOf(row, "L26-1212-01"), 1u);
  // The last recovery: column 1 + 27 + 7 x 18 = 154 to 159, on the same line as the sample.
  EXPECT_EQ(row.substr(153, 6), "    98");
  EXPECT_EQ(PrintedLine("SS 18 ="), Blanks(49) + "SS 18 = SURROGATE 18");
}

TEST_F(SurrogateReportTest, OddHoldFilesPrintWhatTheyHoldAndNothingElse) {
  // The count of the first line decides the columns; a short line leaves its columns empty, a long
  // one has its extra recoveries left out, blank lines are passed over.
  Write("ref/SURRHOLD.VO", HoldLine("L26-1213-01", "12/13/26", "water", {91, 92, 93}) + "\r\n" +
                               " 9 ,L26-1213-02,12/13/26\r\n" +
                               HoldLine("L26-1213-03", "12/13/26", "soil", {71, 72, 73, 74, 75}));
  Run();
  const std::string short_ = PrintedLine("L26-1213-02");
  EXPECT_EQ(short_.substr(38), "L26-1213-02     12/13/26" + Blanks(3)) << "nothing after the date";
  const std::string long_ = PrintedLine("L26-1213-03");
  EXPECT_EQ(long_.size(), 92u);
  EXPECT_EQ(long_.find("74"), std::string::npos);
  EXPECT_EQ(PrintedLine("SAMPLE #").find("SS 4"), std::string::npos);

  // An empty hold file: the report with no rows, and the (empty) file archived.
  printer.bytes.clear();
  Write("ref/SURRHOLD.VO", "");
  clock.now.second = 2;
  Run();
  EXPECT_NE(PrintedLine("SAMPLE #        ANALYSED   MATRIX  "), "");
  EXPECT_EQ(PrintedLine("SS 1  "), "") << "no surrogate columns";
  EXPECT_NE(PrintedLine("SS 1 = TOLUENE-D8"), "") << "the legend comes from the surrogate file";
  EXPECT_FALSE(Exists("ref/SURRHOLD.VO"));
}

// Main-menu line 3 shows the report's screen, prints the report and comes back to the menu.
TEST_F(SurrogateReportTest, TheMainMenuRunsItAndComesBack) {
  ThreeSamples();
  keys.Keys({kDown, kEnter})
      .Then([&] {
        ExpectGolden("screens/surrogate_report.txt", ScreenText(), oldCwd.string());
        // The corners of the two boxes, the title and the prompt where the form has them.
        EXPECT_EQ(At(2, 21, 1) + At(4, 59, 1) + At(7, 9, 1) + At(15, 71, 1), "\xDA\xD9\xC9\xBC");
        EXPECT_EQ(At(3, 24, 33), "SURROGATE PERCENT RECOVERY REPORT");
        EXPECT_EQ(At(11, 26, 27), "2 LETTER FILE EXTENTION : .");
        EXPECT_EQ(AttrAt(3, 24), 0x0F) << "the title in bright white";
        EXPECT_EQ(AttrAt(11, 52), 0x78) << "the dot in the field colour";
        EXPECT_EQ(AttrAt(11, 53), 0x78);
        EXPECT_EQ(AttrAt(11, 26), 0x07);
        EXPECT_EQ(con.CursorRow() + 1, 11);
        EXPECT_EQ(con.CursorCol() + 1, 53);
      })
      .Line("VO")
      .Then([&] { EXPECT_EQ(At(3, 37, 10), "MAIN  MENU"); })
      .Keys({kUp, kEnter});
  EXPECT_EQ(RunProgramToEnd().code, 0);
  EXPECT_NE(PrintedLine("SURROGATE PERCENT RECOVERY REPORT"), "");
  EXPECT_FALSE(Exists("ref/SURRHOLD.VO"));
}

TEST(HoldFileLines, AreReadOnTheirOwn) {
  const HoldFile hold = ParseHoldFile({" 8 ,A.12,01/14/94, ,01-12-1994,>VOA0114::D1,water, 95, 100",
                                       "   ", " garbage", " 9 ,B,01/15/94,10:00:00,01-13-1994,RUN,soil, 1.6,,-4"});
  EXPECT_EQ(hold.surrogates, 2);
  ASSERT_EQ(hold.lines.size(), 3u);
  EXPECT_EQ(hold.lines[0].sampleNumber, "A.12");
  EXPECT_EQ(hold.lines[0].analysisTime, "");
  EXPECT_EQ(hold.lines[0].runFile, ">VOA0114::D1");
  EXPECT_EQ(hold.lines[0].recoveries, (std::vector<std::optional<double>>{95, 100}));
  EXPECT_EQ(hold.lines[1].sampleNumber, "");
  EXPECT_EQ(hold.lines[1].recoveries, (std::vector<std::optional<double>>{std::nullopt, std::nullopt}));
  EXPECT_EQ(hold.lines[2].matrix, "soil");
  EXPECT_EQ(hold.lines[2].recoveries, (std::vector<std::optional<double>>{2, std::nullopt}))
      << "1.6 rounds to 2; an empty item is no recovery";

  EXPECT_EQ(ParseHoldFile({}).surrogates, 0);
  EXPECT_EQ(ParseHoldFile({" 2 ,A"}).surrogates, 0) << "a count below 6 holds no surrogates";
  EXPECT_EQ(ParseHoldFile({" 99 ,A"}).surrogates, 20) << "no sample holds more than 20";
}

}  // namespace
}  // namespace chemrep::testing
