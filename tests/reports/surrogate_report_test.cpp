// The surrogate recovery report as values: the printed page against golden files, the table's columns
// and widths, the legend from the surrogate file and the water list, the worksheet byte for byte and its
// cells, the CSV rows of the same data, the file names from the timer digits, and odd hold files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/letterhead.h"
#include "lab/hold_file.h"
#include "lab/surrogate_file.h"
#include "paper/printed_page.h"
#include "quan/quan_files.h"
#include "reports/surrogate_report.h"
#include "reports/three_sample_history.h"
#include "support/golden.h"
#include "text/csv.h"
#include "text/fixed.h"
#include "text/text_lines.h"

namespace chemrep::testing {
namespace {

// The 1-based column of the first character of text in a printed line (0 when it is not there).
size_t ColumnOf(const std::string& line, const std::string& text) {
  const size_t at = line.find(text);
  return at == std::string::npos ? 0 : at + 1;
}

// The printed line holding text (empty when none does).
std::string PrintedLine(const std::string& bytes, const std::string& text) {
  for (const std::string& line : SplitLines(bytes))
    if (line.find(text) != std::string::npos) return line;
  return "";
}

const char* const kNames[] = {"TOLUENE-D8", "4-BROMOFLUOROBENZENE", "1,2-DICHLOROETHANE-D4"};

// The surrogate names of a volatile method with one internal standard and the given number of surrogates.
std::vector<std::string> Names(int surrogates) {
  std::vector<std::string> file = {"V", "1", std::to_string(surrogates)};
  std::vector<ListRecord> list = {{"0", "BROMOCHLOROMETHANE"}};
  for (int k = 1; k <= surrogates; ++k) list.push_back({"1", k <= 3 ? kNames[k - 1] : "SURROGATE " + std::to_string(k)});
  list.push_back({"5", "CHLOROMETHANE"});
  return SurrogateNames(LegendCountsOf(RecordImage(SurrogateFile(file), kSurrogateRecord)), ParseNameList(NameList(list)));
}

SurrogateReportData Report(const std::string& holdBytes, int surrogates) {
  SurrogateReportData d;
  d.labName = "GREAT LAKES ENVIRONMENTAL LABORATORY";
  d.title = SurrogateAnalysisTitle("V");
  d.date = "12-23-2026";
  d.hold = ParseHoldFile(SplitTextLines(holdBytes));
  d.surrogateNames = Names(surrogates);
  return d;
}

SurrogateReportData ThreeSamples() {
  return Report(HoldFileLine("L26-1209-01", "12/09/26", "water", {98, 103, 95}) +
                    HoldFileLine("L26-1209-02", "12/09/26", "water", {101, 97, 92}) +
                    HoldFileLine("L26-1210-04", "12/10/26", "soil", {88, 112, 1234}),
                3);
}

// The page as the printer gets it: the 10 cpi code of the readiness check, then the rendered bytes.
std::string Printed(const SurrogateReportData& d, const PrinterCodeTable& codes = CommonDotMatrixCodes()) {
  return codes[kCode10cpi] + RenderSurrogateReport(d, codes);
}

// A golden file's differing bytes are left in the directory the tests run in.
const std::string kKeepDir = std::filesystem::current_path().string();

TEST(SurrogateReportPage, ThreeSamplesWithThreeSurrogates) {
  const std::string bytes = Printed(ThreeSamples());
  ExpectGolden("reports/surrogates_three_samples.prn", bytes, kKeepDir);
  // The table starts at column 39; the recoveries stand right-aligned in 73-78, 80-85 and 87-92.
  const std::string row = PrintedLine(bytes, "L26-1210-04");
  EXPECT_EQ(ColumnOf(row, "L26-1210-04"), 39u);
  EXPECT_EQ(ColumnOf(row, "12/10/26"), 55u);
  EXPECT_EQ(ColumnOf(row, "soil"), 66u);
  EXPECT_EQ(row.substr(72, 6), "    88");
  EXPECT_EQ(row.substr(79, 6), "   112");
  EXPECT_EQ(row.substr(86, 6), "  1234");
  EXPECT_EQ(row.size(), 92u);
  EXPECT_EQ(PrintedLine(bytes, "SAMPLE #"),
            Blanks(38) + "\x1B-\x01" "SAMPLE #        ANALYSED   MATRIX   SS 1   SS 2   SS 3  \x1B-" + std::string(1, '\0'));
  EXPECT_NE(bytes.find(Blanks(38) + "\x1B-\x01" + Blanks(56) + "\x1B-" + std::string(1, '\0') + "\r\n"),
            std::string::npos)
      << "the rule under the table is 56 wide";
  // The name as the list's record holds it: 30 characters, its trailing blanks kept.
  EXPECT_EQ(PrintedLine(bytes, "SS 3 ="), Blanks(49) + "SS 3 = " + Pad("1,2-DICHLOROETHANE-D4", 30));
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\r\n\x0C") << "the last legend line, then the form feed";
  EXPECT_EQ(RenderedSurrogateReportWidth(ThreeSamples()), 130);
}

TEST(SurrogateReportPage, SixSurrogatesAndAPrinterWithoutDoubleWidth) {
  PrinterCodeTable codes = CommonDotMatrixCodes();
  codes[kCodeDoubleWidth] = "NONE";
  const SurrogateReportData d = Report(HoldFileLine("L26-1211-01", "12/11/26", "water", {72, 81, 66, 54, 77, 91}) +
                                           HoldFileLine("L26-1211-02", "12/11/26", "air", {100, 0, 5, 48, 83, 102}),
                                       6);
  const std::string bytes = Printed(d, codes);
  ExpectGolden("reports/surrogates_six.prn", bytes, kKeepDir);
  EXPECT_EQ(SurrogateTableOffset(d), 30) << "(96 - 6 x 6) / 2";
  EXPECT_EQ(ColumnOf(PrintedLine(bytes, "L26-1211-02"), "L26-1211-02"), 30u);
  EXPECT_EQ(PrintedLine(bytes, "SURROGATE PERCENT RECOVERY REPORT").substr(0, 23), Blanks(23));
}

TEST(SurrogateReportPage, ManySurrogatesStartAtTheFirstColumnOnUnbrokenRows) {
  std::vector<int> recoveries;
  for (int k = 1; k <= 18; ++k) recoveries.push_back(80 + k);
  const SurrogateReportData d = Report(HoldFileLine("L26-1212-01", "12/12/26", "water", recoveries), 18);
  const std::string bytes = Printed(d);
  const std::string row = PrintedLine(bytes, "L26-1212-01");
  EXPECT_EQ(ColumnOf(row, "L26-1212-01"), 1u);
  // The last recovery: column 1 + 27 + 7 x 18 = 154 to 159, on the same line as the sample.
  EXPECT_EQ(row.substr(153, 6), "    98");
  EXPECT_EQ(RenderedSurrogateReportWidth(d), 159) << "the line is made as wide as the table";
  EXPECT_EQ(PrintedLine(bytes, "SS 18 ="), Blanks(49) + "SS 18 = " + Pad("SURROGATE 18", 30));
}

TEST(SurrogateReportPage, OddHoldFilesPrintWhatTheyHoldAndNothingElse) {
  // The count of the first line decides the columns; a short line leaves its columns empty, a long
  // one has its extra recoveries left out, blank lines are passed over.
  const std::string bytes = Printed(Report(HoldFileLine("L26-1213-01", "12/13/26", "water", {91, 92, 93}) + "\r\n" +
                                               " 9 ,L26-1213-02,12/13/26\r\n" +
                                               HoldFileLine("L26-1213-03", "12/13/26", "soil", {71, 72, 73, 74, 75}),
                                           3));
  EXPECT_EQ(PrintedLine(bytes, "L26-1213-02").substr(38), "L26-1213-02     12/13/26" + Blanks(3)) << "nothing after the date";
  const std::string long_ = PrintedLine(bytes, "L26-1213-03");
  EXPECT_EQ(long_.size(), 92u);
  EXPECT_EQ(long_.find("74"), std::string::npos);
  EXPECT_EQ(PrintedLine(bytes, "SAMPLE #").find("SS 4"), std::string::npos);

  // An empty hold file: the report with no rows; the legend still comes from the surrogate file.
  const std::string empty = Printed(Report("", 3));
  EXPECT_NE(PrintedLine(empty, "SAMPLE #        ANALYSED   MATRIX  "), "");
  EXPECT_EQ(PrintedLine(empty, "SS 1  "), "") << "no surrogate columns";
  EXPECT_NE(PrintedLine(empty, "SS 1 = TOLUENE-D8"), "");
  EXPECT_NE(empty.find(Blanks(1) + "\x1B-\x01" + Blanks(35) + "\x1B-"), std::string::npos) << "a rule of 35";
}

TEST(SurrogateReportPage, NoTitleWithoutAFractionTypeAndNoLegendWithoutNames) {
  SurrogateReportData d = ThreeSamples();
  d.title = SurrogateAnalysisTitle(" ");
  d.surrogateNames.clear();
  const std::string bytes = Printed(d);
  EXPECT_EQ(PrintedLine(bytes, "ANALYSIS"), "");
  EXPECT_EQ(PrintedLine(bytes, "SS 1 ="), "");
  EXPECT_NE(PrintedLine(bytes, "REPORT DATE: 12-23-2026"), "");
  EXPECT_NE(PrintedLine(bytes, "L26-1209-02"), "") << "the table is printed";
}

TEST(SurrogateReportLegend, NamesTheSurrogatesAfterTheInternalStandards) {
  const auto list = ParseNameList(NameList({{"0", "IS ONE"}, {"0", "IS TWO"}, {"1", "SURR A"}, {"1", "SURR B"}}));
  struct Case {
    std::vector<std::string> file;
    LegendCounts counts;
    std::vector<std::string> legend;
  };
  const std::vector<Case> cases = {
      {{"V", "2", "2"}, {2, 2}, {"SS 1 = " + Pad("SURR A", 30), "SS 2 = " + Pad("SURR B", 30)}},
      {{"V", "1.5", "0.5"}, {2, 1}, {"SS 1 = " + Pad("SURR A", 30)}},  // a half goes up
      {{"B", "-3", "1"}, {0, 1}, {"SS 1 = " + Pad("IS ONE", 30)}},     // never below 0
      // past the list's end: a blank record, so no name
      {{"G", "3", "2"}, {3, 2}, {"SS 1 = " + Pad("SURR B", 30), "SS 2 = " + Blanks(30)}},
      {{"V", "125", "25"}, {120, 20}, {}},               // at most 120 and 20
      {{"V"}, {0, 0}, {}},                               // the counts missing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.size() > 1 ? c.file[1] : "no counts");
    const LegendCounts counts = LegendCountsOf(RecordImage(SurrogateFile(c.file), kSurrogateRecord));
    EXPECT_EQ(counts.internalStandards, c.counts.internalStandards);
    EXPECT_EQ(counts.surrogates, c.counts.surrogates);
    const std::vector<std::string> legend = SurrogateLegend(SurrogateNames(counts, list));
    if (c.counts.surrogates == 20) {
      ASSERT_EQ(legend.size(), 20u);
      EXPECT_EQ(legend.back(), "SS 20 = " + Blanks(30));
    } else {
      EXPECT_EQ(legend, c.legend);
    }
  }
}

// The cells of worksheet bytes (label and integer records) as CSV text, as a spreadsheet would save the
// sheet: every row from the first to the last filled one, each as wide as the widest.
std::string CellsOf(const std::string& wks) {
  auto word = [&](size_t at) { return static_cast<int>(static_cast<uint8_t>(wks[at]) | static_cast<uint8_t>(wks[at + 1]) << 8); };
  std::map<std::pair<int, int>, std::string> cells;
  int rows = 0, columns = 0;
  for (size_t at = 0; at + 4 <= wks.size();) {
    const int opcode = word(at), length = word(at + 2);
    const size_t data = at + 4;
    const int column = word(data + 1), row = word(data + 3);
    if (opcode == 15) cells[{row, column}] = wks.substr(data + 6, static_cast<size_t>(length) - 7);
    if (opcode == 13) cells[{row, column}] = std::to_string(static_cast<int16_t>(word(data + 5)));
    if (opcode == 13 || opcode == 15) {
      rows = std::max(rows, row + 1);
      columns = std::max(columns, column + 1);
    }
    at = data + static_cast<size_t>(length);
  }
  std::string csv;
  for (int row = 0; row < rows; ++row) {
    std::vector<std::string> fields(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column)
      if (auto it = cells.find({row, column}); it != cells.end()) fields[static_cast<size_t>(column)] = it->second;
    csv += CsvRecord(fields);
  }
  return csv;
}

std::string WithCrLf(const std::string& lines) {
  std::string out;
  for (const char c : lines) out += c == '\n' ? "\r\n" : std::string(1, c);
  return out;
}

SurrogateReportData ThreeSampleHistory() {
  std::map<std::string, std::string> files;
  for (const auto& [name, bytes] : ThreeSampleHistoryFiles()) files[name] = bytes;
  SurrogateReportData d;
  d.labName = Trim(ParseReportHeader(files["ref/REPORTS.FRM"]).HeaderName);
  const RecordImage surrogateFile(files["ref/SURROGAT.VO"], kSurrogateRecord);
  d.title = SurrogateAnalysisTitle(surrogateFile.Read(1));
  d.date = "12-23-2026";
  d.hold = ParseHoldFile(SplitTextLines(files["ref/SURRHOLD.VO"]));
  d.surrogateNames = SurrogateNames(LegendCountsOf(surrogateFile), ParseNameList(files["ref/NAMES.VOW"]));
  return d;
}

TEST(SurrogateReportTable, TheWorksheetHoldsTheTableOfTheReport) {
  const std::string wks = SurrogateWorksheetBytes(ThreeSampleHistory());
  ExpectGolden("reports/surrogates_three_samples.wks", wks, kKeepDir);
  EXPECT_EQ(wks.substr(0, 6), std::string("\x00\x00\x02\x00\x04\x04", 6)) << "the beginning-of-file record";
  EXPECT_EQ(wks.substr(wks.size() - 4), std::string("\x01\x00\x00\x00", 4)) << "the end-of-file record";
  EXPECT_EQ(CellsOf(wks), WithCrLf(ReadFixture("reports/surrogates_three_samples.csv")))
      << "the worksheet's cells are those a spreadsheet reads";
  // A legend label holds the name with its trailing blanks, and its length counts them: the format
  // byte, column, row, the label prefix, 7 + 30 characters and the closing zero.
  const size_t legend = wks.find("'SS 1 = " + Pad("TOLUENE-D8", 30) + std::string(1, '\0'));
  ASSERT_NE(legend, std::string::npos);
  EXPECT_EQ(wks.substr(legend - 9, 4), std::string("\x0F\x00\x2C\x00", 4)) << "a label record of 44 bytes";
}

TEST(SurrogateReportTable, TheCsvHoldsARowPerSampleAndSurrogate) {
  EXPECT_EQ(SurrogateReportCsv(ThreeSampleHistory()),
            WithCrLf(ReadFixture("reports/surrogates_three_samples_rows.csv")));
  // A hold line that holds fewer recoveries gives its other surrogates no recovery; a surrogate the
  // water list does not name has no name; an empty hold file gives the header alone.
  SurrogateReportData d = ThreeSampleHistory();
  d.hold = ParseHoldFile(SplitTextLines(" 9 ,L26-1213-01,12/13/26,10:00:00,12-13-2026,VOA1213A.D,water, 91, 92, 93\r\n"
                                        " 8 ,L26-1213-02,12/13/26,11:00:00,12-13-2026,VOA1213B.D,soil, 71\r\n"));
  d.surrogateNames.resize(2);
  EXPECT_EQ(SurrogateReportCsv(d),
            WithCrLf("lab_sample_number,date_analysed,analysis_time,date_extracted,run_file,matrix,surrogate_number,"
                     "surrogate_name,recovery\n"
                     "L26-1213-01,12/13/26,10:00:00,12-13-2026,VOA1213A.D,water,1,TOLUENE-D8,91\n"
                     "L26-1213-01,12/13/26,10:00:00,12-13-2026,VOA1213A.D,water,2,4-BROMOFLUOROBENZENE,92\n"
                     "L26-1213-01,12/13/26,10:00:00,12-13-2026,VOA1213A.D,water,3,,93\n"
                     "L26-1213-02,12/13/26,11:00:00,12-13-2026,VOA1213B.D,soil,1,TOLUENE-D8,71\n"
                     "L26-1213-02,12/13/26,11:00:00,12-13-2026,VOA1213B.D,soil,2,4-BROMOFLUOROBENZENE,\n"
                     "L26-1213-02,12/13/26,11:00:00,12-13-2026,VOA1213B.D,soil,3,,\n"));
  d.hold = ParseHoldFile({});
  EXPECT_EQ(SurrogateReportCsv(d), WithCrLf("lab_sample_number,date_analysed,analysis_time,date_extracted,run_file,"
                                            "matrix,surrogate_number,surrogate_name,recovery\n"));
}

TEST(SurrogateReportFiles, NamesComeFromTheListCodeAndTheTimerDigits) {
  struct Case {
    DateTime now;
    long hundredths;
    std::string worksheet, archive;
  };
  for (const Case& c : {Case{{2026, 12, 23, 0, 5, 0, 0}, 30000, "lab/SRBN0000.WKS", "lab/SR30000.BN"},
                        Case{{2026, 12, 23, 13, 20, 0, 50}, 4800050, "lab/SRBN0050.WKS", "lab/SR800050.BN"},
                        Case{{2026, 12, 23, 0, 0, 0, 7}, 7, "lab/SRBN7.WKS", "lab/SR7.BN"}}) {  // just after midnight
    SCOPED_TRACE(c.hundredths);
    EXPECT_EQ(TimerDigits(c.now), c.hundredths);
    const SurrogateReportFiles f = SurrogateReportFilesFor("lab/", "BN", c.hundredths);
    EXPECT_EQ(f.worksheet, c.worksheet);
    EXPECT_EQ(f.archive, c.archive);
    EXPECT_EQ(f.hold, "lab/SURRHOLD.BN");
    EXPECT_EQ(f.nameList, "lab/NAMES.BNW");
    EXPECT_EQ(f.surrogateFile, "lab/SURROGAT.BN");
  }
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
  EXPECT_EQ(SplitHoldItems(" 7 ,A,, x"), (std::vector<std::string_view>{" 7 ", "A", "", " x"}))
      << "items keep their blanks, empty ones included";
}

TEST(HoldFileLines, TheAnalysisIsNamedByTheFractionType) {
  EXPECT_EQ(SurrogateAnalysisTitle("V"), "GC/MS VOLATILE ORGANICS ANALYSIS");
  EXPECT_EQ(SurrogateAnalysisTitle("B  "), "GC/MS SEMI-VOLATILE ORGANICS ANALYSIS");
  EXPECT_EQ(SurrogateAnalysisTitle("G"), "GC ORGANICS ANALYSIS");
  EXPECT_EQ(SurrogateAnalysisTitle("v"), "");
  EXPECT_EQ(SurrogateAnalysisTitle(""), "");
}

}  // namespace
}  // namespace chemrep::testing
