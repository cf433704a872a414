// Prints the surrogate recoveries of every sample since the last report, writes them as a worksheet and
// archives the hold file so that the next samples start a new one.
#include "reports/surrogate_report.h"

#include <algorithm>
#include <limits>

#include "core/error_window.h"
#include "core/letterhead.h"
#include "core/name_list.h"
#include "core/program.h"
#include "platform/files.h"
#include "reports/result_csv.h"
#include "reports/worksheet.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {
namespace {

namespace field = fields::surrogate_report;

constexpr size_t kSampleWidth = 15, kDateWidth = 10, kMatrixWidth = 6;
constexpr int kLegendColumn = 50;

// The last n characters of a text, all of it when it is shorter.
std::string LastDigits(const std::string& digits, size_t n) { return Right(digits, n); }

std::vector<std::string> SplitItems(const std::string& line) {
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    items.push_back(Trim(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

std::string AnalysisTitle(const std::string& fractionType) {
  const char type = fractionType.empty() ? ' ' : fractionType[0];
  switch (type) {
    case 'V': return "GC/MS VOLATILE ORGANICS ANALYSIS";
    case 'B': return "GC/MS SEMI-VOLATILE ORGANICS ANALYSIS";
    case 'G': return "GC ORGANICS ANALYSIS";
    default: return "";
  }
}

// "SS 3": a surrogate's column heading and the start of its legend line.
std::string SurrogateTag(int k) { return "SS" + StrInt(k); }

int16_t RecoveryCell(double v) {
  return static_cast<int16_t>(std::clamp(v, static_cast<double>(std::numeric_limits<int16_t>::min()),
                                         static_cast<double>(std::numeric_limits<int16_t>::max())));
}

// What the report prints and writes, read before it starts.
struct ReportData {
  std::string labName;
  std::string title;
  std::string date;
  HoldFile hold;
  std::vector<std::string> legend;  // "SS 1 = TOLUENE-D8", one per surrogate of the surrogate file
  int offset = 1;                   // the column the table starts at
  int ruleWidth = 35;
};

// The table starts (96 - 6 x surrogates) / 2 columns in, and never before the first column.
int TableOffset(int surrogates) { return std::max(1, (96 - 6 * surrogates) / 2); }

// The column p of the i-th recovery (1-based): 7 apart, the first 34 columns right of the table start.
int RecoveryColumn(int offset, int i) { return offset + 27 + 7 * i; }

// The table of the report, cell by cell, into the worksheet file or its CSV twin.
template <typename Sheet>
void FillWorksheet(Sheet& sheet, const ReportData& d) {
  sheet.Label(0, 0, 15, d.labName);
  sheet.Label(0, 4, 12, "SURROGATE PERCENT RECOVERY REPORT");
  sheet.Label(1, 0, 12, d.title);
  sheet.Label(1, 4, 12, "REPORT DATE: " + d.date);
  int column = 0;
  for (const char* text : {"LAB", "DATE", "TIME", "DATE"}) sheet.Label(3, column++, 12, text);
  column = 0;
  for (const char* text : {"SAMPLE ID", "ANALYSED", "ANALYSED", "EXTRACTED", "RUN FILE", "MATRIX"})
    sheet.Label(4, column++, 12, text);
  for (int i = 1; i <= d.hold.surrogates; ++i) sheet.Label(4, 5 + i, 6, SurrogateTag(i));
  int row = 6;
  for (const HoldLine& line : d.hold.lines) {
    column = 0;
    for (const std::string* text : {&line.sampleNumber, &line.dateAnalysed, &line.analysisTime, &line.dateExtracted,
                                     &line.runFile, &line.matrix})
      sheet.Label(row, column++, 12, *text);
    for (int i = 1; i <= d.hold.surrogates; ++i)
      if (const std::optional<double>& v = line.recoveries[static_cast<size_t>(i - 1)])
        sheet.Integer(row, 5 + i, 6, RecoveryCell(*v));
    ++row;
  }
  row += 2;
  for (const std::string& text : d.legend) sheet.Label(row++, 0, 15, text);
}

void PrintTitleBlock(Program& p, const ReportData& d) {
  PrinterStream& lpt = p.lpt;
  const PrinterCodeTable& codes = p.PrinterCodes;
  lpt.Code(codes[kCodeEmphasizedOn]);
  lpt.EndLine();
  const int pad = std::max(0, static_cast<int>(Int((80.0 - static_cast<double>(d.labName.size())) / 2)));
  lpt.Print(Blanks(static_cast<size_t>(pad)) + d.labName);
  lpt.EndLine();
  lpt.EndLine();
  // A printer without double width gets the title indented instead.
  if (codes[kCodeDoubleWidth] == "NONE") {
    lpt.Print(Blanks(23));
  } else {
    lpt.Code(codes[kCodeDoubleWidth]);
    lpt.Tab(4);
  }
  lpt.Code(codes[kCodeUnderlineOn]);
  lpt.Print("SURROGATE PERCENT RECOVERY REPORT");
  lpt.EndLine();
  lpt.Code(codes[kCodeUnderlineOff]);
  lpt.Code(codes[kCodeEmphasizedOff]);
  lpt.Code(codes[kCodeCompressed]);
  // The compressed line holds 130 characters, more when the table is wider (many surrogates).
  lpt.SetWidth(std::max(130, RecoveryColumn(d.offset, d.hold.surrogates) + 5));
  lpt.EndLine();
  lpt.Tab(11);
  lpt.Print(d.title);
  lpt.Tab(100);
  lpt.Print("REPORT DATE: " + d.date);
  lpt.EndLine();
  for (int i = 0; i < 4; ++i) lpt.EndLine();
}

void PrintHeading(Program& p, const ReportData& d) {
  PrinterStream& lpt = p.lpt;
  lpt.Tab(d.offset + 18);
  lpt.Print("DATE");
  lpt.EndLine();
  lpt.Tab(d.offset);
  lpt.Code(p.PrinterCodes[kCodeUnderlineOn]);
  lpt.Print("SAMPLE #        ANALYSED   MATRIX  ");
  for (int i = 1; i <= d.hold.surrogates; ++i) lpt.Print(" " + SurrogateTag(i) + "  ");
  lpt.Code(p.PrinterCodes[kCodeUnderlineOff]);
  lpt.EndLine();
}

// One row a sample. A row has no line end of its own: the TAB to the table start of the next row is
// past the end of this one and so starts a new line.
void PrintTable(Program& p, const ReportData& d) {
  PrinterStream& lpt = p.lpt;
  for (const HoldLine& line : d.hold.lines) {
    lpt.Tab(d.offset);
    lpt.Print(Left(line.sampleNumber, kSampleWidth));
    lpt.Tab(d.offset + 16);
    lpt.Print(Left(line.dateAnalysed, kDateWidth));
    lpt.Tab(d.offset + 27);
    lpt.Print(Left(line.matrix, kMatrixWidth));
    for (int i = 1; i <= d.hold.surrogates; ++i) {
      const std::optional<double>& v = line.recoveries[static_cast<size_t>(i - 1)];
      if (!v) continue;
      lpt.Tab(RecoveryColumn(d.offset, i));
      lpt.Print(FormatMask(*v, "######"));
    }
  }
}

void PrintRuleAndLegend(Program& p, const ReportData& d) {
  PrinterStream& lpt = p.lpt;
  lpt.Tab(d.offset);
  lpt.Code(p.PrinterCodes[kCodeUnderlineOn]);
  lpt.Print(Blanks(static_cast<size_t>(d.ruleWidth)));
  lpt.Code(p.PrinterCodes[kCodeUnderlineOff]);
  lpt.EndLine();
  lpt.EndLine();
  lpt.EndLine();
  for (const std::string& text : d.legend) {
    lpt.Tab(kLegendColumn);
    lpt.Print(text);
    lpt.EndLine();
  }
}

// The analysis title's fraction type, from record 1 of the surrogate file; a missing file is reported
// (it is never created empty) and the title stays blank.
void ReadFractionType(Program& p, const SurrogateReportFiles& files) {
  p.sample.FractionType = " ";
  if (ReportIfMissing(p, files.surrogateFile)) return;
  RecordFile file(files.surrogateFile, 3, RecordFile::Mode::ReadOnly);
  p.sample.FractionType = Left(file.Read(1), 1);
}

// The legend names the surrogates of the surrogate file by the water name list: its records after
// the internal standards.
std::vector<std::string> ReadLegend(Program& p, const SurrogateReportFiles& files) {
  if (!CanRead(files.surrogateFile)) return {};  // already reported with the title
  RecordFile surrogateFile(files.surrogateFile, 3, RecordFile::Mode::ReadOnly);
  const double standards = Int(Val(surrogateFile.Read(2)) + 0.5);
  const double surrogates = Int(Val(surrogateFile.Read(3)) + 0.5);
  SurrogateFile& q = p.quan.surrogates;
  q.InternalStdCount = static_cast<int>(std::clamp(standards, 0.0, static_cast<double>(kMaxCompounds)));
  q.SurrogateCount = static_cast<int>(std::clamp(surrogates, 0.0, static_cast<double>(kMaxSurrogates)));
  if (ReportIfMissing(p, files.nameList)) return {};
  RecordFile list(files.nameList, kNameListRecord, RecordFile::Mode::ReadOnly);
  std::vector<std::string> legend;
  for (int k = 1; k <= q.SurrogateCount; ++k) {
    const NameListEntry e = ParseNameListEntry(list.Read(q.InternalStdCount + k));
    legend.push_back(SurrogateTag(k) + " = " + TrimRight(e.CompoundName));
  }
  return legend;
}

}  // namespace

SurrogateReportFiles SurrogateReportFilesFor(const std::string& filesDir, const std::string& code, long hundredths) {
  const std::string digits = std::to_string(hundredths);
  return {filesDir + "SURRHOLD." + code, filesDir + "NAMES." + code + "W", filesDir + "SURROGAT." + code,
          filesDir + "SR" + code + LastDigits(digits, 4) + ".WKS", filesDir + "SR" + LastDigits(digits, 6) + "." + code};
}

HoldFile ParseHoldFile(const std::vector<std::string>& lines) {
  HoldFile hold;
  bool first = true;
  for (const std::string& text : lines) {
    if (AllBlank(text)) continue;
    const std::vector<std::string> items = SplitItems(text);
    if (first) {
      // The first item counts what follows: six texts, then a recovery per surrogate.
      hold.surrogates = static_cast<int>(std::clamp(Int(Val(items[0]) + 0.5) - 6, 0.0, double(kMaxSurrogates)));
      first = false;
    }
    auto item = [&](size_t k) { return k < items.size() ? items[k] : std::string(); };
    HoldLine line{item(1), item(2), item(3), item(4), item(5), item(6), {}};
    for (int i = 1; i <= hold.surrogates; ++i) {
      const std::string recovery = item(static_cast<size_t>(6 + i));
      if (recovery.empty())
        line.recoveries.push_back(std::nullopt);
      else
        line.recoveries.push_back(Int(Val(recovery) + 0.5));
    }
    hold.lines.push_back(std::move(line));
  }
  return hold;
}

void PrintSurrogateReport(Program& p) {
  // The letterhead is read here as this report needs it; the next quantitation report loads it anew.
  p.HeaderLoaded = false;
  p.form.Show(screens::kSurrogateReport);
  std::string code;
  for (;;) {
    code = p.form.Edit(field::kListCode, 2);
    if (AllBlank(code)) return;
    if (ValidListCode(code)) break;
    p.con.Beep();  // the code names files: one character (or a path separator) cannot
  }
  code = Upper(code);
  p.sample.ListCode = code;

  // One reading of the clock gives the file names and the report date.
  const DateTime now = p.clock.Now();
  const long hundredths = ((now.hour * 60L + now.minute) * 60L + now.second) * 100L + now.hundredths;
  const SurrogateReportFiles files = SurrogateReportFilesFor(p.settings.FilesDir, code, hundredths);
  if (ReportIfMissing(p, files.hold)) return;

  ReportData d;
  d.date = DateText(now);
  ContinueAfterFailure(p, [&] {
    LoadReportHeader(p);
    p.HeaderLoaded = false;
    d.labName = Trim(p.header.HeaderName);
  });
  ContinueAfterFailure(p, [&] {
    ReadFractionType(p, files);
    d.title = AnalysisTitle(p.sample.FractionType);
  });
  ContinueAfterFailure(p, [&] { d.hold = ParseHoldFile(ReadTextLines(files.hold)); });
  ContinueAfterFailure(p, [&] { d.legend = ReadLegend(p, files); });
  d.offset = TableOffset(d.hold.surrogates);
  d.ruleWidth = 7 * d.hold.surrogates + 35;

  // The worksheet holds the whole table whatever the printer does.
  ContinueAfterFailure(p, [&] {
    Worksheet sheet(files.worksheet);
    FillWorksheet(sheet, d);
    sheet.Close();
  });
  if (!p.CsvDir.empty()) {
    // The same table for a LIMS, named like the worksheet.
    ContinueAfterFailure(p, [&] {
      CsvGrid grid;
      FillWorksheet(grid, d);
      const std::string name = files.worksheet.substr(files.worksheet.find_last_of('/') + 1);
      WriteNewFile(p.CsvDir, name.substr(0, name.find_last_of('.')) + ".csv", grid.Bytes());
    });
  }

  {
    // Up until the report is done; a failure report on the way takes it down with the others.
    ScopedWindow printing(p.windows, kSmallWindow, {20, 7}, kMessageStyle);
    p.windows.MoveTo(5, 5);
    p.windows.Print("Printing SURROGATE report.");
    p.lpt.LabelJob({"Surrogate recovery report " + Trim(code), ""});
    ContinueAfterFailure(p, [&] {
      ScopedWindow check(p.windows, kStatusWindow, {5, 10}, kWorkingStyle);
      p.windows.MoveTo(2, 1);
      p.windows.Print("Make sure printer is online and the paper properly positioned.");
      p.lpt.Code(p.PrinterCodes[kCode10cpi]);  // a printer that is not ready fails here
    });
    ContinueAfterFailure(p, [&] { PrintTitleBlock(p, d); });
    ContinueAfterFailure(p, [&] { PrintHeading(p, d); });
    ContinueAfterFailure(p, [&] { PrintTable(p, d); });
    ContinueAfterFailure(p, [&] { PrintRuleAndLegend(p, d); });
    ContinueAfterFailure(p, [&] {
      p.lpt.Code(p.PrinterCodes[kCodeFormFeed]);
      p.lpt.EndJob();
    });
    // The next samples of the code start a new hold file; an archive of the same name is never
    // replaced (the hold file then keeps its name and its lines come again in the next report).
    ContinueAfterFailure(p, [&] { RenameWithoutReplacing(files.hold, files.archive); });
  }
}

}  // namespace chemrep
