// The printed quantitation report: whole printer streams against golden files, paging, the windows,
// Form I mode and a printer that fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "core/error_window.h"
#include "platform/failure.h"
#include "platform/printer.h"
#include "reports/quan_report.h"
#include "shell/sample_printing.h"
#include "support/golden.h"
#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

// The test's own fixed-width helpers, so expected records are not built by the code under test.
std::string Cols(const std::string& text, size_t width) {
  std::string out = text.substr(0, width);
  out.append(width - out.size(), ' ');
  return out;
}
std::string RightCols(const std::string& text, size_t width) {
  return std::string(width - std::min(width, text.size()), ' ') + text.substr(0, width);
}

// A compound for the result table.
struct Compound {
  std::string cas;
  double value;
  std::string flag;
  std::string name;
};

class QuanReport : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    WriteConfig();
    StartUpOnly();
    p.settings.TwoColumns = "N";
    p.settings.PrintCas = "Y";
    p.settings.PrintSurrogates = "Y";
    p.settings.PrintJValues = "Y";
    p.settings.PrintDilution = "N";
    p.settings.PrintMoisture = "N";
    p.settings.LinesPerPage = "40";
    Letterhead();
    VolatileWaterSample();
  }

  void Letterhead() {
    p.header.HeaderName = Cols("GREAT LAKES ENVIRONMENTAL LABORATORY", 40);
    p.header.HeaderAddress = Cols("1450 Industrial Parkway", 40);
    p.header.HeaderCity = "Toledo ";
    p.header.HeaderState = "OH";
    p.header.HeaderZip = "43612 ";
    p.header.HeaderPhone = "419-555-0142";
    p.header.FormFooter = Cols("Analyses performed under the laboratory's certified QA plan.", 61) + Cols("", 61);
    p.HeaderLoaded = true;
  }

  void VolatileWaterSample() {
    Sample& s = p.sample;
    s.FractionType = "V";
    s.MatrixCode = "W";
    s.ClientName = Cols("Riverside Water Authority", 30);
    s.LabSampleNumber = Cols("L26-1216-03", 14);
    s.ClientSampleNumber = Cols("MW-3 DOWNGRADIENT", 24);
    s.DateReceived = Cols("12-14-2026", 10);
    s.DateSampled = Cols("12-13-2026", 10);
    s.DateExtracted = Cols("12-15-2026", 10);
    s.DateAnalysed = "12/16/26";
    s.RunFileName = "VOA1216C.D  ";
    s.BlankFileId = Cols("VBLK1216", 14);
    s.Protocol = Cols("EPA 624", 30);
    s.DilutionText = Cols("1", 8);
    s.ListUnits = Cols("ug/L", 32);
    p.quan.results.ResultFormat = "#####.##";
    p.quan.MoistureCorrected = false;
    p.quan.EpaMode = false;
  }

  // Surrogates first, then targets, as the computation fills the table.
  void Results(const std::vector<Compound>& surrogates, const std::vector<Compound>& targets) {
    p.quan.results.compounds.clear();
    for (const auto* list : {&surrogates, &targets}) {
      for (const Compound& c : *list) {
        ResultEntry& e = p.quan.results.compounds.emplace_back();
        e.kind = list == &surrogates ? CompoundKind::Surrogate : CompoundKind::Target;
        e.CasNumber = p.settings.PrintCas == "Y" ? RightCols(c.cas, 11) : std::string(11, ' ');
        e.Value = c.value;
        e.FlagText = Cols(c.flag, 3);
        e.CompoundName = Cols(c.name, 30);
      }
    }
    p.quan.results.SurrogateCount = static_cast<int>(surrogates.size());
  }

  static std::vector<Compound> VolatileSurrogates() {
    return {{"2037-26-5", 101.6, "", "Toluene-d8"},
            {"460-00-4", 96.4, "", "4-Bromofluorobenzene"},
            {"17060-07-0", 88.49, "", "1,2-Dichloroethane-d4"}};
  }

  // n numbered targets; every fifth not detected (its detection limit and U), every seventh a J value.
  static std::vector<Compound> NumberedTargets(int n) {
    std::vector<Compound> out;
    for (int i = 1; i <= n; ++i) {
      std::ostringstream name, cas;
      name << "Target compound " << i;
      cas << 1000 + i << "-" << 10 + i % 90 << "-" << i % 10;
      if (i % 5 == 0)
        out.push_back({cas.str(), 5.0, "U", name.str()});
      else if (i % 7 == 0)
        out.push_back({cas.str(), 0.5 * i / 7, "J", name.str()});
      else
        out.push_back({cas.str(), 10.0 * i + 0.125, "", name.str()});
    }
    return out;
  }

  static std::vector<Compound> TenVolatileTargets() {
    return {{"74-87-3", 10.0, "U", "Chloromethane"},
            {"75-01-4", 10.0, "U", "Vinyl Chloride"},
            {"75-09-2", 3.25, "JB", "Methylene Chloride"},
            {"67-64-1", 41.675, "B", "Acetone"},
            {"67-66-3", 1.2, "J", "Chloroform"},
            {"71-43-2", 5.0, "U", "Benzene"},
            {"79-01-6", 12.345, "", "Trichloroethene"},
            {"108-88-3", 256.8, "", "Toluene"},
            {"127-18-4", 5.0, "U", "Tetrachloroethene"},
            {"1330-20-7", 1234.5, "", "Xylene (total)"}};
  }

  std::string PrintReport() {
    printer.bytes.clear();
    Print();
    return printer.bytes;
  }

  // The report of the sample as it stands; the units are those of its name list.
  void Print() {
    p.quan.results.ListUnits = p.sample.ListUnits;
    PrintQuanReport(p, p.sample);
  }

  // Compares the printed bytes with the golden file of tests/fixtures/forms; on a difference the bytes
  // printed are left in the test's build directory for inspection, and the first differing line is named.
  void ExpectGolden(const std::string& name, const std::string& actual) {
    testing::ExpectGolden("forms/" + name + ".prn", actual, oldCwd.string());
  }
};

// One page, one column, CAS numbers, surrogates under their heading, the dilution factor.
TEST_F(QuanReport, OnePageOneColumn) {
  p.settings.PrintDilution = "Y";
  std::vector<Compound> targets = TenVolatileTargets();
  targets.resize(6);
  Results(VolatileSurrogates(), targets);
  ExpectGolden("one_page_one_column", PrintReport());
  EXPECT_EQ(p.windows.OpenCount(), 0);
  EXPECT_EQ(printer.jobs, 1);
}

// 50 targets without surrogates in 40 lines a page: rows 1-40 and 41-50, both pages numbered.
TEST_F(QuanReport, FiftyTargetsOnTwoPages) {
  p.settings.PrintCas = "N";
  Results({}, NumberedTargets(50));
  ExpectGolden("fifty_targets_two_pages", PrintReport());
}

// A lines-per-page value below 1 (a settings file edited by hand) pages like the default 40.
TEST_F(QuanReport, LinesPerPageBelowOneMeansForty) {
  p.settings.PrintCas = "N";
  Results({}, NumberedTargets(50));
  for (const char* lines : {"0", "", "0.4"}) {
    p.settings.LinesPerPage = lines;
    ExpectGolden("fifty_targets_two_pages", PrintReport());
  }
}

// 78 targets and 3 surrogates with the surrogates left out: rows 4-43 and 44-81, no heading.
TEST_F(QuanReport, SeventyEightTargetsWithoutSurrogates) {
  p.settings.PrintSurrogates = "N";
  p.settings.PrintCas = "N";
  Results(VolatileSurrogates(), NumberedTargets(78));
  ExpectGolden("seventy_eight_targets_no_surrogates", PrintReport());
}

// Two columns: targets 1-7 on the left; targets 8-10, the heading and the surrogates on the right.
TEST_F(QuanReport, TwoColumnsTenTargetsThreeSurrogates) {
  p.settings.TwoColumns = "Y";
  Results(VolatileSurrogates(), TenVolatileTargets());
  ExpectGolden("two_columns", PrintReport());
}

// Without CAS numbers the left column keeps its blank CAS field; the right column and the heading
// move left.
TEST_F(QuanReport, TwoColumnsWithoutCas) {
  p.settings.TwoColumns = "Y";
  p.settings.PrintCas = "N";
  Results(VolatileSurrogates(), TenVolatileTargets());
  ExpectGolden("two_columns_no_cas", PrintReport());
}

// Fewer targets than surrogates: the left column's extra rows are blank and the right column still
// carries the heading and every surrogate.
TEST_F(QuanReport, TwoColumnsFewerTargetsThanRows) {
  p.settings.TwoColumns = "Y";
  Results({VolatileSurrogates()[0], VolatileSurrogates()[1]}, {TenVolatileTargets()[7]});
  ExpectGolden("two_columns_few_targets", PrintReport());
}

// Two columns on two pages: the right column runs on from page to page (targets 18-27 beside 1-10,
// then 28, 29, the heading and the surrogates beside 11-16), and its last row is 42 blanks.
TEST_F(QuanReport, TwoColumnsOnTwoPages) {
  p.settings.TwoColumns = "Y";
  p.settings.LinesPerPage = "10";
  Results(VolatileSurrogates(), NumberedTargets(29));
  ExpectGolden("two_columns_two_pages", PrintReport());
}

// One column without CAS numbers, the page break inside the surrogates: the heading (at 24 blanks)
// and the first surrogate close page 1, the other two open page 2 at the targets' lead.
TEST_F(QuanReport, SurrogatesRunOnAcrossPages) {
  p.settings.PrintCas = "N";
  p.settings.LinesPerPage = "10";
  Results(VolatileSurrogates(), NumberedTargets(9));
  ExpectGolden("surrogates_across_pages", PrintReport());
}

// A soil sample without a moisture correction is on a wet weight basis, and prints no moisture.
TEST_F(QuanReport, SoilOnAWetWeightBasis) {
  p.settings.PrintMoisture = "Y";
  p.settings.PrintDilution = "Y";
  p.sample.FractionType = "B";
  p.sample.MatrixCode = "S";
  p.sample.ListUnits = Cols("ug/Kg", 32);
  p.sample.MoistureText = Cols("18", 8);
  p.sample.DilutionText = Cols("2", 8);
  p.quan.MoistureCorrected = false;
  Results({}, {{"91-20-3", 330.0, "U", "Naphthalene"}, {"129-00-0", 1870.0, "", "Pyrene"}});
  ExpectGolden("soil_wet_weight", PrintReport());
}

TEST_F(QuanReport, SoilOnADryWeightBasisShowsTheMoisture) {
  p.settings.PrintMoisture = "Y";
  p.sample.MatrixCode = "S";
  p.sample.MoistureText = Cols("18", 8);
  p.quan.MoistureCorrected = true;
  Results({}, {{"91-20-3", 330.0, "U", "Naphthalene"}});
  const std::vector<std::string> lines = SplitLines(PrintReport());
  const std::string basis = "Results reported on a dry weight basis.";
  const std::string line = basis + std::string(89 - basis.size(), ' ') + "% MOISTURE : 18      ";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1);
}

// An air sample whose units were never typed reports total nanograms; the matrix defaults to AIR.
TEST_F(QuanReport, AirWithDefaultUnits) {
  p.sample.FractionType = "G";
  p.sample.MatrixCode = "A";
  p.sample.AirMatrix = std::string(14, ' ');
  p.sample.AirUnits = std::string(32, ' ');
  p.sample.ListUnits = Cols("ug/L", 32);
  Results({}, {{"71-43-2", 12.5, "", "Benzene"}, {"108-88-3", 3.0, "U", "Toluene"}});
  ExpectGolden("air_default_units", PrintReport());
  // Printing changes nothing of what was typed.
  EXPECT_EQ(p.sample.AirUnits, std::string(32, ' '));
  EXPECT_EQ(p.sample.ListUnits, Cols("ug/L", 32));
}

TEST_F(QuanReport, AirWithTypedUnitsAndMatrix) {
  p.sample.MatrixCode = "A";
  p.sample.AirMatrix = Cols("TEDLAR BAG", 14);
  p.sample.AirUnits = Cols("ug/m3", 32);
  Results({}, {{"71-43-2", 12.5, "", "Benzene"}});
  const std::vector<std::string> lines = SplitLines(PrintReport());
  EXPECT_EQ(lines[8].substr(0, 43), Cols("SAMPLE TYPE : TEDLAR BAG", 39) + "PROT");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "RESULT UNITS : " + Cols("ug/m3", 32)), 1);
}

// With J values off, one ND footnote replaces the U and J footnotes.
TEST_F(QuanReport, JValuesOffFootnote) {
  p.settings.PrintJValues = "N";
  p.sample.FractionType = "X";
  Results({}, {{"75-09-2", 5.0, "ND", "Methylene Chloride"}, {"67-66-3", 2.2, "", "Chloroform"}});
  ExpectGolden("jvalues_n_footnote", PrintReport());
}

// A footer without four blanks in a row prints an empty footer line at column 65.
TEST_F(QuanReport, EmptyFooterAtTab65) {
  std::string footer;
  while (footer.size() < 122) footer += "QA/QC-reviewed ";
  p.header.FormFooter = footer.substr(0, 122);
  Results({}, {{"67-66-3", 2.2, "", "Chloroform"}});
  ExpectGolden("empty_footer", PrintReport());
}

// Seven pages of 10 rows: every page full but the last, every row printed once, in order.
TEST_F(QuanReport, SevenPagesInOneColumn) {
  p.settings.LinesPerPage = "10";
  p.settings.PrintCas = "N";
  Results(VolatileSurrogates(), NumberedTargets(62));
  const std::string bytes = PrintReport();
  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& line : SplitLines(bytes)) {
    if (line.find("Target compound ") != std::string::npos || line.find("Toluene-d8") != std::string::npos ||
        line.find("4-Bromofluorobenzene") != std::string::npos ||
        line.find("1,2-Dichloroethane-d4") != std::string::npos)
      pages.back().push_back(TrimRight(line.substr(line.size() - 30)));
    if (line == "\x0C") pages.emplace_back();
  }
  pages.pop_back();  // after the last form feed
  ASSERT_EQ(pages.size(), 7u);
  std::vector<std::string> all;
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].size(), i < 6 ? 10u : 5u) << "page " << i + 1;
    all.insert(all.end(), pages[i].begin(), pages[i].end());
  }
  ASSERT_EQ(all.size(), 65u);
  for (int i = 1; i <= 62; ++i) EXPECT_EQ(all[i - 1], "Target compound " + std::to_string(i));
  EXPECT_EQ(all[62], "Toluene-d8");
  EXPECT_EQ(all[64], "1,2-Dichloroethane-d4");
  for (int page = 1; page <= 7; ++page)
    EXPECT_NE(bytes.find(std::string(57, ' ') + "Page  " + std::to_string(page) + " of  7\r\n"), std::string::npos);
}

// Every page's body is 35 lines before the units block (the surrogate heading and its blank line
// counting as one).
TEST_F(QuanReport, BodiesArePaddedTo35Lines) {
  Results(VolatileSurrogates(), NumberedTargets(4));
  const std::vector<std::string> lines = SplitLines(PrintReport());
  // 11 header lines, then the body; the units block starts with the compressed code alone.
  const auto units = std::find(lines.begin(), lines.end(), "\x0F");
  ASSERT_NE(units, lines.end());
  EXPECT_EQ(units - lines.begin(), 11 + 35 + 1);
  EXPECT_EQ(lines[11].substr(0, 1), "\x12");  // the body is printed at 10 characters per inch
}

// The data sheet values typed on the EPA entry screen, at their widths.
void FillDataSheet(EpaFields& e, bool volatiles) {
  e.EpaSampleNo = Cols("MW3-1216", 13);
  e.EpaLabName = Cols("GREAT LAKES ENV LAB", 25);
  e.EpaContract = Cols("68-D6-0042", 11);
  e.EpaLabCode = Cols("GLEL", 7);
  e.EpaCaseNo = Cols("24117", 6);
  e.EpaSasNo = Cols("", 7);
  e.EpaSdgNo = Cols("MW3", 6);
  e.EpaMatrix = volatiles ? "WATER " : "SOIL  ";
  e.EpaLabSampleId = Cols("L26-1216-03", 13);
  e.EpaSampleWtVol = RightCols(volatiles ? "5" : "30.0", 5);
  e.EpaWtVolUnit = volatiles ? "ML  " : "G   ";
  e.EpaLabFileId = Cols(volatiles ? "VOA1216C.D" : "BNA1216A.D", 11);
  e.EpaLevel = "LOW   ";
  e.EpaDateReceived = "12/14/26";
  e.EpaMoistureNotDec = RightCols(volatiles ? "" : "12", 4);
  e.EpaMoistureDec = RightCols(volatiles ? "" : "10", 4);
  e.EpaDateExtracted = volatiles ? Cols("", 8) : "12/15/26";
  e.EpaDateAnalysed = "12/16/26";
  e.EpaColumn = volatiles ? "CAP   " : Cols("", 6);
  e.EpaExtraction = volatiles ? Cols("", 4) : "SONC";
  e.EpaGpcCleanup = volatiles ? Cols("", 3) : "N  ";
  e.EpaPh = RightCols(volatiles ? "" : "7.2", 5);
  e.EpaDilutionSample = Cols("1.0", 8);
  e.EpaConcUnits = volatiles ? "UG/L " : "UG/KG";
}

// A volatile sheet of 40 targets: two pages of 34 and 6 rows, the second filled to 35 body lines, the
// page labels numbered; the surrogates never appear on the form.
TEST_F(QuanReport, FormIVolatileSheetOfTwoPages) {
  p.quan.EpaMode = true;
  FillDataSheet(p.epa, true);
  std::vector<Compound> targets = TenVolatileTargets();
  for (const Compound& c : NumberedTargets(30)) targets.push_back(c);
  Results(VolatileSurrogates(), targets);
  ExpectGolden("form_one_volatile_40", PrintReport());
  EXPECT_EQ(printer.jobs, 1);
}

// A semivolatile sheet of 20 targets: one page with 15 fill lines, the moisture decanted, extraction,
// GPC cleanup and pH lines instead of the column, and a label without a page number.
TEST_F(QuanReport, FormISemivolatileSheetOfOnePage) {
  p.quan.EpaMode = true;
  p.sample.FractionType = "B";
  FillDataSheet(p.epa, false);
  Results({{"4165-60-0", 78.5, "", "Nitrobenzene-d5"}}, NumberedTargets(20));
  ExpectGolden("form_one_semivolatile_20", PrintReport());
}

// The two options a Form I overrides come back after it; the rows per page follow the target count.
TEST_F(QuanReport, FormIPagesFollowTheTargetCountAndTheOptionsComeBack) {
  p.quan.EpaMode = true;
  p.settings.TwoColumns = "Y";
  p.settings.PrintSurrogates = "Y";
  struct Case {
    int targets;
    size_t pages;
  };
  for (const Case c : {Case{36, 2}, Case{35, 1}, Case{69, 3}, Case{1, 1}}) {
    Results(VolatileSurrogates(), NumberedTargets(c.targets));
    const std::string bytes = PrintReport();
    size_t feeds = 0;
    for (size_t at = 0; (at = bytes.find("\f\r\n", at)) != std::string::npos; ++at) ++feeds;
    EXPECT_EQ(feeds, c.pages) << c.targets << " targets";
    EXPECT_EQ(bytes.find("SURROGATE"), std::string::npos) << c.targets << " targets";
    EXPECT_EQ(p.settings.TwoColumns, "Y");
    EXPECT_EQ(p.settings.PrintSurrogates, "Y");
  }
}

// A name list without target compounds gives no data sheet: the analyst is told, nothing is printed.
TEST_F(QuanReport, FormIWithoutTargetsIsReportedNotPrinted) {
  p.quan.EpaMode = true;
  p.sample.NameListFile = Cols("NAMES.VOW", 14);
  p.sample.QuanFileName = Cols("SAMPLE1.VO", 14);
  Results(VolatileSurrogates(), {});
  keys.Then([&] {
    EXPECT_THAT(ScreenDump(), ::testing::HasSubstr("The name list NAMES.VOW has no target compounds:"));
    EXPECT_THAT(ScreenDump(), ::testing::HasSubstr("no Form I data sheet is printed for SAMPLE1.VO."));
  });
  keys.Key1(' ');
  EXPECT_EQ(PrintReport(), "");
  EXPECT_EQ(printer.jobs, 0);
  EXPECT_EQ(p.windows.OpenCount(), 0);
}

TEST_F(QuanReport, FormIOptionsComeBackWhenThePrinterFails) {
  p.quan.EpaMode = true;
  p.settings.TwoColumns = "Y";
  p.settings.PrintSurrogates = "Y";
  Results(VolatileSurrogates(), NumberedTargets(3));
  printer.failWith = kDeviceTimeout;
  EXPECT_THROW(Print(), Failure);
  EXPECT_EQ(p.settings.TwoColumns, "Y");
  EXPECT_EQ(p.settings.PrintSurrogates, "Y");
}

// The status window is up while the pages print and gone afterwards.
class ScreenWatchingPrinter : public PrinterSink {
 public:
  explicit ScreenWatchingPrinter(std::function<std::string()> look) : look_(std::move(look)) {}
  void Write(std::string_view bytes) override {
    if (seen.empty()) firstWrite = look_();
    data.append(bytes);
    seen.push_back(look_());
  }
  std::function<std::string()> look_;
  std::string firstWrite;
  std::vector<std::string> seen;
  std::string data;
};

TEST_F(QuanReport, WindowsTellTheAnalystWhatIsHappening) {
  Results(VolatileSurrogates(), NumberedTargets(3));
  const std::string before = ScreenDump();
  // Each look: the first window's text, the second window's text, then the attributes of both.
  ScreenWatchingPrinter watcher([&] {
    return At(13, 10, 62) + "|" + At(13, 27, 29) + "|" + std::string(1, static_cast<char>(AttrAt(13, 10))) +
           std::string(1, static_cast<char>(AttrAt(13, 27)));
  });
  p.lpt.Attach(watcher);
  Print();
  p.lpt.Attach(printer);
  // The compressed code goes out under the first window, the pages under the second (the kit ORs
  // the colour values: 0 with 7 is light grey, 15 with 0 bright white).
  EXPECT_EQ(watcher.firstWrite.substr(0, 62), "Make sure printer is online and the paper properly positioned.");
  EXPECT_EQ(watcher.firstWrite[63 + 29 + 1], '\x07');
  EXPECT_EQ(watcher.seen.back().substr(63, 29), "Printing QUANTITATION report.");
  EXPECT_EQ(watcher.seen.back()[63 + 29 + 2], '\x0F');
  EXPECT_EQ(ScreenDump(), before);
  EXPECT_EQ(p.windows.OpenCount(), 0);
  EXPECT_EQ(watcher.data.substr(0, 1), "\x0F");
}

// A printer that is off: the failure leaves the report with its number and the window still counted,
// so the error handler closes it and the main menu starts again.
TEST_F(QuanReport, PrinterOffFailsWithDeviceUnavailable) {
  Results(VolatileSurrogates(), NumberedTargets(3));
  const std::string before = ScreenDump();
  printer.failWith = kDeviceTimeout;
  try {
    Print();
    FAIL() << "the report should have failed";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, kDeviceTimeout);
    EXPECT_EQ(p.windows.OpenCount(), 1);
    EXPECT_EQ(At(13, 10, 62), "Make sure printer is online and the paper properly positioned.");
    keys.Then([&] {
          EXPECT_EQ(At(7, 32, 18), "DEVICE UNAVAILABLE") << ScreenDump();
          EXPECT_EQ(At(9, 33, 16), "** please fix **");
        })
        .Keys({kEnter});
    ReportError(p, f);
  }
  EXPECT_EQ(p.windows.OpenCount(), 0);
  EXPECT_EQ(ScreenDump(), before);
  // The printer is back: the next report prints whole, starting at the left margin.
  printer.failWith.reset();
  const std::vector<std::string> lines = SplitLines(PrintReport());
  EXPECT_EQ(lines[0].substr(0, 41), "\x0FGREAT LAKES ENVIRONMENTAL LABORATORY    ");
}

struct DestinationCase {
  const char* name;
  std::string path;
  int16_t number;
};

class FailingDestination : public QuanReport, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(FailingDestination, FailsWithTheErrorTableNumber) {
  if (GetParam().path == "/dev/full" && !std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Results(VolatileSurrogates(), NumberedTargets(3));
  FilePrinter destination(GetParam().path);
  p.lpt.Attach(destination);
  int16_t number = 0;
  try {
    Print();
  } catch (const Failure& f) {
    number = f.number;
  }
  p.lpt.Attach(printer);
  EXPECT_EQ(number, GetParam().number);
  EXPECT_EQ(p.windows.OpenCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Printers, FailingDestination,
                         ::testing::Values(DestinationCase{"MissingDirectory", "no-such-dir/LPT1.PRN", kDeviceTimeout},
                                           DestinationCase{"DiskFull", "/dev/full", kDiskFull}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuanReport, FilePrinterHoldsTheWholeReport) {
  Results(VolatileSurrogates(), NumberedTargets(3));
  const std::string inMemory = PrintReport();
  FilePrinter destination("LPT1.PRN");
  p.lpt.Attach(destination);
  Print();
  p.lpt.Attach(printer);
  EXPECT_EQ(Read("LPT1.PRN"), inMemory);
}

}  // namespace
}  // namespace chemrep::testing
