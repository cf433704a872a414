// The surrogate report asked for on its screen: the code typed, the report printed, the worksheet
// written and the hold file archived under names from the clock; what the analyst is told when files
// are missing, the archive name is taken or the printer is not ready; the current sample left as it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/letterhead.h"
#include "quan/quan_files.h"
#include "shell/surrogate_report_job.h"
#include "support/golden.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

class SurrogateReportJob : public Lab {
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
    Write("ref/SURRHOLD.VO", HoldFileLine("L26-1209-01", "12/09/26", "water", {98, 103, 95}) +
                                 HoldFileLine("L26-1209-02", "12/09/26", "water", {101, 97, 92}) +
                                 HoldFileLine("L26-1210-04", "12/10/26", "soil", {88, 112, 1234}));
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

TEST_F(SurrogateReportJob, PrintsWritesAndArchivesAndLeavesTheCurrentSampleAlone) {
  ThreeSamples();
  p.sample.FractionType = "B";
  p.quan.surrogates.FractionType = "B";
  p.quan.surrogates.InternalStdCount = 6;
  p.quan.surrogates.SurrogateCount = 5;
  Run();
  ExpectGolden("reports/surrogates_three_samples.prn", printer.bytes, oldCwd.string());
  EXPECT_EQ(printer.jobs, 1);
  // The worksheet is written from what the report read: letterhead, title, date, rows and legend.
  const std::string wks = Read("ref/SRVO0050.WKS");
  for (const char* label : {"'GREAT LAKES ENVIRONMENTAL LABORATORY", "'GC/MS VOLATILE ORGANICS ANALYSIS",
                            "'REPORT DATE: 12-23-2026", "'L26-1210-04", "'SS 3 = 1,2-DICHLOROETHANE-D4"})
    EXPECT_NE(wks.find(label), std::string::npos) << label;
  EXPECT_FALSE(Exists("ref/SURRHOLD.VO"));
  EXPECT_EQ(Read("ref/SR800050.VO").substr(0, 15), " 9 ,L26-1209-01");
  EXPECT_EQ(p.sample.ListCode, "VO") << "the code typed is the sample's list code, as on the other screens";
  EXPECT_EQ(p.sample.FractionType, "B");
  EXPECT_EQ(p.quan.surrogates.FractionType, "B");
  EXPECT_EQ(p.quan.surrogates.InternalStdCount, 6);
  EXPECT_EQ(p.quan.surrogates.SurrogateCount, 5);
  EXPECT_FALSE(p.HeaderLoaded) << "the next quantitation report loads the letterhead again";
}

TEST_F(SurrogateReportJob, ACodeInLowerCaseNamesTheFilesInUpperCase) {
  Method(6);
  Write("ref/SURRHOLD.VO", HoldFileLine("L26-1211-01", "12/11/26", "water", {72, 81, 66, 54, 77, 91}));
  Run("vo");
  EXPECT_TRUE(Exists("ref/SR800050.VO"));
  EXPECT_TRUE(Exists("ref/SRVO0050.WKS"));
  EXPECT_NE(PrintedLine("SS 6 = SURROGATE 6"), "");
}

TEST_F(SurrogateReportJob, FileNamesComeFromOneReadingOfTheClock) {
  ThreeSamples();
  clock.now = DateTime{2026, 12, 24, 0, 5, 0, 0};
  Run();
  EXPECT_TRUE(Exists("ref/SRVO0000.WKS"));
  EXPECT_TRUE(Exists("ref/SR30000.VO"));
  EXPECT_NE(PrintedLine("REPORT DATE: 12-24-2026"), "");
}

TEST_F(SurrogateReportJob, ABlankCodeGoesBackAndAMissingHoldFileIsReported) {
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

TEST_F(SurrogateReportJob, ACodeThatCannotNameAFileIsAskedAgain) {
  ThreeSamples();
  keys.Line("V/").Line("V").Line("VO");
  PrintSurrogateReport(p);
  EXPECT_EQ(keys.beeps, 2);
  EXPECT_FALSE(Exists("ref/SURRHOLD.VO"));
}

TEST_F(SurrogateReportJob, AnArchiveNameThatExistsIsNeverReplaced) {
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

// The timer digits of an earlier report met again: its worksheet stays, the new one goes beside it.
TEST_F(SurrogateReportJob, AWorksheetNameThatExistsIsNeverReplaced) {
  ThreeSamples();
  Write("ref/SRVO0050.WKS", "an earlier worksheet");
  Run();
  EXPECT_EQ(Read("ref/SRVO0050.WKS"), "an earlier worksheet");
  EXPECT_NE(Read("ref/SRVO0050-2.WKS").find("'L26-1210-04"), std::string::npos);
  EXPECT_TRUE(Exists("ref/SR800050.VO"));
}

TEST_F(SurrogateReportJob, MissingSurrogateFileOrNameListIsReportedNeverCreated) {
  ThreeSamples();
  std::filesystem::remove(dir / "ref/NAMES.VOW");
  keys.Line("VO").Then([&] { EXPECT_EQ(At(8, 11 + 20, 13), "ref/NAMES.VOW"); }).Key1(kEnter);
  PrintSurrogateReport(p);
  EXPECT_FALSE(Exists("ref/NAMES.VOW"));
  EXPECT_EQ(PrintedLine("SS 1 ="), "") << "no legend without the names";
  EXPECT_NE(PrintedLine("GC/MS VOLATILE ORGANICS ANALYSIS"), "") << "the title from the surrogate file";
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

TEST_F(SurrogateReportJob, APrinterNotReadyAtFirstIsReportedAndTheReportGoesOn) {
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

// Main-menu line 3 shows the report's screen, prints the report and comes back to the menu.
TEST_F(SurrogateReportJob, TheMainMenuRunsItAndComesBack) {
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
      .Then([&] {
        EXPECT_EQ(At(3, 37, 10), "MAIN  MENU");
        // Where the report went, and the worksheet and archive it made, under the menu.
        const std::string said = At(24, 1, 80);
        EXPECT_NE(said.find("Worksheet SRVO"), std::string::npos) << said;
        EXPECT_NE(said.find(".WKS, archive SR"), std::string::npos) << said;
        EXPECT_NE(said.find(".VO, report printed to LPT1.PRN"), std::string::npos) << said;
      })
      .Keys({kEnd, kEnter});
  EXPECT_EQ(RunProgramToEnd().code, 0);
  EXPECT_NE(PrintedLine("SURROGATE PERCENT RECOVERY REPORT"), "");
  EXPECT_FALSE(Exists("ref/SURRHOLD.VO"));
}

}  // namespace
}  // namespace chemrep::testing
