// Renders the surrogate recoveries of every sample since the last report: the printed table, the same
// table as a worksheet, and the recoveries as CSV rows a LIMS reads.
#include "reports/surrogate_report.h"

#include <algorithm>
#include <limits>

#include "core/printer_stream.h"
#include "lab/hold_line.h"
#include "lab/surrogate_file.h"
#include "reports/worksheet.h"
#include "text/csv.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {
namespace {

// The cells start 0, 16 and 27 columns into the table and the first recovery at 34. Texts cut to
// these widths end at least one column before the next cell, so a long text cannot carry the
// stream past the next Tab position and break the row.
constexpr size_t kSampleWidth = 15, kDateWidth = 10, kMatrixWidth = 6;
constexpr int kLegendColumn = 50;

// "SS 3": a surrogate's column heading and the start of its legend line.
std::string SurrogateTag(int k) { return "SS" + StrInt(k); }

// Clamped before the cast, because converting a double outside the range of int16_t is undefined.
// 40000 becomes 32767; the cast drops the fraction, so 98.7 becomes 98.
int16_t RecoveryCell(double v) {
  return static_cast<int16_t>(std::clamp(v, static_cast<double>(std::numeric_limits<int16_t>::min()),
                                         static_cast<double>(std::numeric_limits<int16_t>::max())));
}

// The column of the i-th recovery (from 1): 7 apart, the first 34 columns right of the table start.
int RecoveryColumn(int offset, int i) { return offset + 27 + 7 * i; }

// The rule under the table runs under the sample, date and matrix columns and every recovery.
int RuleWidth(const SurrogateReportData& d) { return 7 * d.hold.surrogates + 35; }

// The table of the report, cell by cell, into the worksheet file.
void FillWorksheet(Worksheet& sheet, const SurrogateReportData& d) {
  sheet.Label(0, 0, 15, d.labName);
  sheet.Label(0, 4, 12, "SURROGATE PERCENT RECOVERY REPORT");
  sheet.Label(1, 0, 12, d.title);
  sheet.Label(1, 4, 12, "REPORT DATE: " + d.date);
  int column = 0;
  // Rows 3 and 4 form a two-line heading; only the first four of the six text columns have a word
  // in the upper line.
  for (const char* text : {"LAB", "DATE", "TIME", "DATE"}) sheet.Label(3, column++, 12, text);
  column = 0;
  for (const char* text : {"SAMPLE ID", "ANALYSED", "ANALYSED", "EXTRACTED", "RUN FILE", "MATRIX"})
    sheet.Label(4, column++, 12, text);
  // Columns 0 to 5 hold the sample's texts, so surrogate 1 is in column 6, here and in the rows
  // below.
  for (int i = 1; i <= d.hold.surrogates; ++i) sheet.Label(4, 5 + i, 6, SurrogateTag(i));
  int row = 6;
  for (const HoldSample& line : d.hold.lines) {
    column = 0;
    for (const std::string* text : {&line.sampleNumber, &line.dateAnalysed, &line.analysisTime, &line.dateExtracted,
                                     &line.runFile, &line.matrix})
      sheet.Label(row, column++, 12, *text);
    // The recoveries are indexed without a length test: each hold line must have at least
    // d.hold.surrogates entries. An entry without a value leaves its cell unwritten.
    for (int i = 1; i <= d.hold.surrogates; ++i)
      if (const std::optional<double>& v = line.recoveries[static_cast<size_t>(i - 1)])
        sheet.Integer(row, 5 + i, 6, RecoveryCell(*v));
    ++row;
  }
  // row is already one past the last sample, so this leaves two empty rows: three samples fill
  // rows 6 to 8 and the legend starts at row 11.
  row += 2;
  for (const std::string& text : SurrogateLegend(d.surrogateNames)) sheet.Label(row++, 0, 15, text);
}

void PrintTitleBlock(PrinterStream& lpt, const PrinterCodeTable& codes, const SurrogateReportData& d) {
  lpt.Code(codes[kCodeEmphasizedOn]);
  lpt.EndLine();
  // Centres the name on 80 columns: 20 characters get 30 blanks. A name longer than the line would
  // give a negative count, so it is held at 0.
  const int pad = std::max(0, static_cast<int>(Int((80.0 - static_cast<double>(d.labName.size())) / 2)));
  lpt.Print(Blanks(static_cast<size_t>(pad)) + d.labName);
  lpt.EndLine();
  lpt.EndLine();
  // A printer without double width gets the title indented instead.
  if (codes[kCodeDoubleWidth] == "NONE") {
    // 23 blanks centre the 33-character title on 80 columns.
    lpt.Print(Blanks(23));
  } else {
    lpt.Code(codes[kCodeDoubleWidth]);
    // At double width the title takes 66 of the 80 columns; starting at column 4 leaves three wide
    // blanks, 6 columns, to its left.
    lpt.Tab(4);
  }
  lpt.Code(codes[kCodeUnderlineOn]);
  lpt.Print("SURROGATE PERCENT RECOVERY REPORT");
  lpt.EndLine();
  lpt.Code(codes[kCodeUnderlineOff]);
  lpt.Code(codes[kCodeEmphasizedOff]);
  lpt.Code(codes[kCodeCompressed]);
  // The stream's width has to grow before the next line is printed: the report date starts at
  // column 100 and ends at 122, past an 80-column line.
  lpt.SetWidth(RenderedSurrogateReportWidth(d));
  lpt.EndLine();
  lpt.Tab(11);
  lpt.Print(d.title);
  lpt.Tab(100);
  lpt.Print("REPORT DATE: " + d.date);
  lpt.EndLine();
  for (int i = 0; i < 4; ++i) lpt.EndLine();
}

void PrintHeading(PrinterStream& lpt, const PrinterCodeTable& codes, const SurrogateReportData& d, int offset) {
  // Puts DATE in the middle above ANALYSED, which starts at offset + 16.
  lpt.Tab(offset + 18);
  lpt.Print("DATE");
  lpt.EndLine();
  lpt.Tab(offset);
  lpt.Code(codes[kCodeUnderlineOn]);
  lpt.Print("SAMPLE #        ANALYSED   MATRIX  ");
  // The text before the tags is 35 characters long and a tag with a one-digit number takes 7 with
  // its blanks. "SS 1" therefore ends at offset + 39, the same column as a six-character recovery
  // printed from offset + 34.
  for (int i = 1; i <= d.hold.surrogates; ++i) lpt.Print(" " + SurrogateTag(i) + "  ");
  lpt.Code(codes[kCodeUnderlineOff]);
  lpt.EndLine();
}

// One row a sample. A row has no line end of its own: the TAB to the table start of the next row is
// past the end of this one and so starts a new line.
void PrintTable(PrinterStream& lpt, const SurrogateReportData& d, int offset) {
  for (const HoldSample& line : d.hold.lines) {
    lpt.Tab(offset);
    lpt.Print(Left(line.sampleNumber, kSampleWidth));
    lpt.Tab(offset + 16);
    lpt.Print(Left(line.dateAnalysed, kDateWidth));
    lpt.Tab(offset + 27);
    lpt.Print(Left(line.matrix, kMatrixWidth));
    for (int i = 1; i <= d.hold.surrogates; ++i) {
      const std::optional<double>& v = line.recoveries[static_cast<size_t>(i - 1)];
      // Nothing is printed for a missing recovery. The later ones still land under their headings,
      // because each one tabs to its own column.
      if (!v) continue;
      lpt.Tab(RecoveryColumn(offset, i));
      lpt.Print(FormatMask(*v, "######"));
    }
  }
}

void PrintRuleAndLegend(PrinterStream& lpt, const PrinterCodeTable& codes, const SurrogateReportData& d, int offset) {
  // The last table row is still open, so this Tab also moves to a new line, as it does between
  // rows.
  lpt.Tab(offset);
  lpt.Code(codes[kCodeUnderlineOn]);
  // The rule is drawn by underlining blanks, so it depends on the underline codes around it.
  lpt.Print(Blanks(static_cast<size_t>(RuleWidth(d))));
  lpt.Code(codes[kCodeUnderlineOff]);
  lpt.EndLine();
  lpt.EndLine();
  lpt.EndLine();
  for (const std::string& text : SurrogateLegend(d.surrogateNames)) {
    lpt.Tab(kLegendColumn);
    lpt.Print(text);
    lpt.EndLine();
  }
}

}  // namespace

// At 4529678 hundredths, code VO gives the worksheet SRVO9678.WKS and the archive SR529678.VO. The
// archive name must keep the form SR, digits, dot, code, by which ArchivedHoldCodes and
// HoldFileNames recognise archives.
SurrogateReportFiles SurrogateReportFilesFor(const std::string& filesDir, const std::string& code, long hundredths) {
  const std::string digits = std::to_string(hundredths);
  return {filesDir + SurrogateHoldFileName(code), filesDir + NameListFileName(code, "W"),
          filesDir + SurrogateFileName(code), filesDir + "SR" + code + Right(digits, 4) + ".WKS",
          filesDir + "SR" + Right(digits, 6) + "." + code};
}

long TimerDigits(const DateTime& now) {
  // 12:34:56.78 is 45296 seconds and gives 4529678.
  return ((now.hour * 60L + now.minute) * 60L + now.second) * 100L + now.hundredths;
}

LegendCounts LegendCountsOf(const RecordImage& surrogateFile) {
  // Adding 0.5 and taking Int rounds a half up: 2.5 becomes 3, where the RoundHalfEven used by
  // ReadMethodSurrogates gives 2.
  const double standards = Int(Val(surrogateFile.Read(2)) + 0.5);
  const double surrogates = Int(Val(surrogateFile.Read(3)) + 0.5);
  // The clamp works on doubles, before the cast, so a huge number in the file cannot overflow an
  // int.
  return {static_cast<int>(std::clamp(standards, 0.0, static_cast<double>(kMaxCompounds))),
          static_cast<int>(std::clamp(surrogates, 0.0, static_cast<double>(kMaxSurrogates)))};
}

std::vector<std::string> SurrogateNames(const LegendCounts& counts, const NameList& waterList) {
  std::vector<std::string> names;
  // The names are neither trimmed nor replaced by "SS n" when blank, unlike those of
  // ReadMethodSurrogates.
  for (int k = 1; k <= counts.surrogates; ++k)
    names.push_back(ParseNameListEntry(waterList.records.Read(counts.internalStandards + k)).CompoundName);
  return names;
}

std::vector<std::string> SurrogateLegend(const std::vector<std::string>& names) {
  std::vector<std::string> legend;
  for (size_t k = 1; k <= names.size(); ++k) legend.push_back(SurrogateTag(static_cast<int>(k)) + " = " + names[k - 1]);
  return legend;
}

// Five surrogates start the table at (96 - 30) / 2 = 33. From 16 surrogates on the formula gives 0
// or less and the table starts at column 1.
int SurrogateTableOffset(const SurrogateReportData& d) { return std::max(1, (96 - 6 * d.hold.surrogates) / 2); }

// The 5 reaches the last column of the last six-character recovery. With 12 surrogates that is
// column 128 and the width stays 130; with 20 the last recovery starts at column 168 and the width
// is 173.
int RenderedSurrogateReportWidth(const SurrogateReportData& d) {
  // The compressed line holds 130 characters, more when the table is wider (many surrogates).
  return std::max(130, RecoveryColumn(SurrogateTableOffset(d), d.hold.surrogates) + 5);
}

std::string RenderSurrogateReport(const SurrogateReportData& d, const PrinterCodeTable& codes) {
  RenderedJob job;
  PrinterStream& lpt = job.stream();
  const int offset = SurrogateTableOffset(d);
  // The title block comes first because it leaves the printer in compressed print and the stream
  // at the full width, which the columns of the parts after it rely on.
  PrintTitleBlock(lpt, codes, d);
  PrintHeading(lpt, codes, d, offset);
  PrintTable(lpt, d, offset);
  PrintRuleAndLegend(lpt, codes, d, offset);
  lpt.Code(codes[kCodeFormFeed]);
  return job.Take();
}

std::string SurrogateWorksheetBytes(const SurrogateReportData& d) {
  Worksheet sheet;
  FillWorksheet(sheet, d);
  return sheet.WholeFile();
}

std::string SurrogateReportCsv(const SurrogateReportData& d) {
  std::string out = CsvRecord({"lab_sample_number", "date_analysed", "analysis_time", "date_extracted", "run_file",
                               "matrix", "surrogate_number", "surrogate_name", "recovery"});
  for (const HoldSample& line : d.hold.lines)
    for (int i = 1; i <= d.hold.surrogates; ++i) {
      const size_t k = static_cast<size_t>(i - 1);
      // A hold line with fewer recoveries than surrogates gives an empty value here, not a read
      // past its end. The conditional yields a temporary optional, which the const reference keeps
      // alive for this pass of the loop.
      const std::optional<double>& v = k < line.recoveries.size() ? line.recoveries[k] : std::nullopt;
      // The row is written even without a recovery, so every sample has the same number of rows.
      // Names are trimmed here because SurrogateNames keeps their trailing blanks.
      out += CsvRecord({Cp437ToUtf8(line.sampleNumber), Cp437ToUtf8(line.dateAnalysed), Cp437ToUtf8(line.analysisTime),
                        Cp437ToUtf8(line.dateExtracted), Cp437ToUtf8(line.runFile), Cp437ToUtf8(line.matrix),
                        std::to_string(i), k < d.surrogateNames.size() ? Cp437ToUtf8(Trim(d.surrogateNames[k])) : "",
                        v ? Trim(FormatMask(*v, kWholeNumberMask)) : ""});
    }
  return out;
}

}  // namespace chemrep
