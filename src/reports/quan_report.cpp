// Prints the quantitation report of the current sample: letterhead, sample header, results, footnotes.
#include "reports/quan_report.h"

#include <algorithm>
#include <string>

#include "core/error_window.h"
#include "core/letterhead.h"
#include "core/program.h"
#include "epa/form_one.h"
#include "reports/result_csv.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {
namespace {

// Every page's body is filled up to this many lines before the units block.
constexpr int kBodyLines = 35;
// Surrogates are printed as whole percent recoveries.
constexpr const char* kSurrogateMask = "########";

// The mask of target values: the sample's, or whole numbers when the computation chose none.
std::string TargetMask(const Sample& s) { return TrimRight(s.ResultFormat).empty() ? kSurrogateMask : s.ResultFormat; }

bool IsYes(const std::string& option) { return !option.empty() && option[0] == 'Y'; }
bool IsNo(const std::string& option) { return !option.empty() && option[0] == 'N'; }
char MatrixOf(const Sample& s) { return s.MatrixCode.empty() ? ' ' : s.MatrixCode[0]; }

// What one run of the report works out before it prints. Results and rows are counted from 1:
// result e is ResultTable[e - 1], the surrogates first. The rows of the body run from surrogates + 1
// to lastRow; in one column row r prints result r, and past the results come the surrogates.
struct ReportPlan {
  bool epa = false;
  bool twoColumns = false;
  bool printSurrogates = false;
  bool printCas = false;  // "Y": the one-column lead makes room for the CAS number
  bool omitCas = false;   // "N": the right column leaves the CAS number out
  int results = 0;        // result entries (surrogates and targets)
  int surrogates = 0;     // surrogates: results 1 to surrogates
  int lastRow = 0;        // last row (of the left column in a two-column body)
  int rowsPerPage = 0;
  int pages = 0;
  int nextEntry = 0;      // the result printed next in the right column, or the next surrogate
  std::string title;
  std::string sampleType;
  std::string basisLine;
  std::string surrogateHeading;
  std::string mask;  // for target values
  std::string reportDate;  // read once, so every page of one report carries the same date
};

std::string TitleFor(const std::string& fractionType) {
  const char type = fractionType.empty() ? ' ' : fractionType[0];
  switch (type) {
    case 'B': return "GC/MS SEMI-VOLATILE ORGANICS ANALYSIS";
    case 'V': return "  GC/MS VOLATILE  ORGANICS ANALYSIS  ";
    case 'G': return "         GC ORGANICS ANALYSIS        ";
    default: return "          ORGANICS ANALYSIS          ";
  }
}

std::string SampleTypeFor(const Sample& s) {
  switch (MatrixOf(s)) {
    case 'S': return "SOIL/SEDIMENT/SOLIDS";
    case 'W': return "WATER";
    case 'A': return FirstBlank(s.AirMatrix, 5) ? "AIR" : s.AirMatrix;
    default: return "";
  }
}

// The last row of the report's body (its first row is surrogates + 1).
int LastRow(const ReportPlan& plan) {
  const int results = plan.results, surrogates = plan.surrogates;
  if (!plan.twoColumns) return (surrogates > 0 && plan.printSurrogates) ? results + surrogates : results;
  if (surrogates == 0) return static_cast<int>(Int(results / 2.0 + 0.5));
  if (plan.printSurrogates) {
    int last = static_cast<int>(Int((results + 1) / 2.0 + surrogates + 0.5));
    // With no more targets than surrogates the left column runs past the last target; the rows are
    // then made enough for the right column's heading and every surrogate.
    if (last >= results) last = std::max(last, 2 * surrogates + 1);
    return last;
  }
  return static_cast<int>(Int((results - surrogates) / 2.0 + 0.5)) + surrogates;
}

ReportPlan MakePlan(Program& p) {
  const Settings& set = p.settings;
  const Sample& s = p.sample;
  ReportPlan plan;
  plan.epa = p.quan.EpaMode;
  plan.twoColumns = IsYes(set.TwoColumns);
  plan.printSurrogates = IsYes(set.PrintSurrogates);
  plan.printCas = IsYes(set.PrintCas);
  plan.omitCas = IsNo(set.PrintCas);
  // The table holds kMaxCompounds entries, and the surrogates are among the result entries.
  plan.results = std::clamp<int>(p.quan.ResultCount, 0, kMaxCompounds);
  plan.surrogates = std::clamp<int>(p.quan.SurrogateCount, 0, plan.results);

  plan.title = TitleFor(s.FractionType);
  plan.reportDate = p.clock.DateText();
  plan.sampleType = SampleTypeFor(s);
  if (MatrixOf(s) == 'S')
    plan.basisLine = p.quan.MoistureCorrected ? "Results reported on a dry weight basis."
                                               : "Results reported on a wet weight basis.";
  if (plan.surrogates == 0 || IsNo(set.PrintSurrogates))
    plan.surrogateHeading = "  ";
  else if (plan.omitCas)
    plan.surrogateHeading = "      SURROGATE % RECOVERY";
  else
    plan.surrogateHeading = Blanks(19) + "SURROGATE % RECOVERY";

  plan.lastRow = LastRow(plan);
  // The right column starts after the left column's last row, or with the surrogate heading when
  // the left column already holds every target.
  plan.nextEntry = plan.twoColumns ? std::min(plan.lastRow + 1, plan.results + 1) : 1;
  if (plan.epa) {
    const int targets = plan.results - plan.surrogates;
    plan.rowsPerPage = targets > 35 ? 34 : targets;
  } else {
    plan.rowsPerPage = static_cast<int>(Int(Val(set.LinesPerPage) + 0.5));
    // A lines-per-page value below 1 stands for the default, as on the settings screen.
    if (plan.rowsPerPage < 1) plan.rowsPerPage = 40;
  }
  const int rows = plan.lastRow - plan.surrogates;
  // A Form I without target compounds has no rows and no pages: it is not printed.
  if (plan.rowsPerPage < 1) return plan;
  plan.pages = rows < plan.rowsPerPage ? 1 : rows / plan.rowsPerPage + (rows % plan.rowsPerPage != 0 ? 1 : 0);

  plan.mask = TargetMask(s);
  return plan;
}

// Result e, counted from 1.
const ResultEntry& Entry(const Program& p, int e) { return p.quan.ResultTable[static_cast<size_t>(e - 1)]; }

std::string CasPart(const ResultEntry& e) { return RightAlign(e.CasNumber, 11) + "  "; }
std::string FlagPart(const ResultEntry& e) { return " " + Pad(e.FlagText, 3) + " "; }
std::string NamePart(const ResultEntry& e) { return Pad(e.CompoundName, 30); }

void PrintHeaderBlock(Program& p, const ReportPlan& plan) {
  PrinterStream& lpt = p.lpt;
  const ReportHeader& h = p.header;
  const Sample& s = p.sample;
  lpt.Print(h.HeaderName + Blanks(6) + plan.title + Blanks(6) + "LAB REFERENCE NUMBER : " + Left(s.LabSampleNumber, 14));
  lpt.EndLine();
  lpt.Print(h.HeaderAddress);
  lpt.Tab(90);
  lpt.Print("CLIENT SAMPLE ID : " + Left(s.ClientSampleNumber, 25));
  lpt.EndLine();
  lpt.Print(h.HeaderCity + "  " + h.HeaderState + "  " + h.HeaderZip + "  " + h.HeaderPhone);
  lpt.Tab(90);
  lpt.Print("REPORT DATE : " + plan.reportDate);
  lpt.EndLine();
  lpt.RuleLine(p.PrinterCodes);
  lpt.EndLine();
  lpt.Print("CLIENT NAME : " + s.ClientName);
  lpt.Tab(90);
  lpt.Print("DATE SAMPLED   : " + Left(s.DateSampled, 10));
  lpt.EndLine();
  lpt.Print("FILE ID  : " + s.RunFileName);
  lpt.Tab(90);
  lpt.Print("DATE RECEIVED  : " + Left(s.DateReceived, 10));
  lpt.EndLine();
  lpt.Print("BLANK ID : " + s.BlankFileId);
  lpt.Tab(90);
  lpt.Print("DATE EXTRACTED : " + Left(s.DateExtracted, 10));
  lpt.EndLine();
  lpt.Print("SAMPLE TYPE : " + plan.sampleType);
  lpt.Tab(40);
  lpt.Print("PROTOCOL : " + s.Protocol);
  lpt.Tab(90);
  lpt.Print("DATE ANALYSED  : " + Left(s.DateAnalysed, 10));
  lpt.EndLine();
  lpt.RuleLine(p.PrinterCodes);
  lpt.EndLine();
}

// Rows first to last at 10 characters per inch: targets, then the surrogates under their heading.
int PrintOneColumnBody(Program& p, ReportPlan& plan, int first, int last) {
  PrinterStream& lpt = p.lpt;
  lpt.Code(p.PrinterCodes[kCode10cpi]);
  const std::string lead = Blanks(plan.printCas ? 13 : 6);
  const std::string surrogateLead = Blanks(plan.printCas ? 31 : 24);
  int lines = 0;
  for (int r = first; r <= last; ++r) {
    if (r <= plan.results || plan.epa) {
      if (plan.epa) {
        PrintFormILine(p, r);
      } else {
        const ResultEntry& e = Entry(p, r);
        lpt.Print(lead + CasPart(e) + FormatMask(e.Value, plan.mask) + FlagPart(e) + NamePart(e));
        lpt.EndLine();
      }
      ++lines;
      continue;
    }
    if (r == plan.results + 1) {
      // The heading and the blank line above it count as one line.
      lpt.EndLine();
      lpt.Print(surrogateLead + "SURROGATE % RECOVERY");
      lpt.EndLine();
      ++lines;
    }
    if (r <= plan.results + plan.surrogates && plan.nextEntry >= 1 && plan.nextEntry <= plan.surrogates) {
      const ResultEntry& e = Entry(p, plan.nextEntry);
      lpt.Print(lead + CasPart(e) + FormatMask(e.Value, kSurrogateMask) + FlagPart(e) + NamePart(e));
      lpt.EndLine();
      ++plan.nextEntry;
      ++lines;
    }
  }
  return lines;
}

// Rows first to last in compressed pitch: the first half of the targets on the left; on the right
// the other targets, the surrogate heading and the surrogates.
int PrintTwoColumnBody(Program& p, ReportPlan& plan, int first, int last) {
  PrinterStream& lpt = p.lpt;
  const int results = plan.results, surrogates = plan.surrogates;
  int lines = 0;
  for (int r = first; r <= last; ++r) {
    if (r <= results) {
      const ResultEntry& e = Entry(p, r);
      lpt.Print(Blanks(9) + CasPart(e) + FormatMask(e.Value, plan.mask) + FlagPart(e) + NamePart(e) + Blanks(5));
    } else {
      lpt.Print(Blanks(70));  // a row past the last target belongs to no compound
    }
    int& right = plan.nextEntry;
    if (right == results + 1) {
      lpt.Print(plan.surrogateHeading);
      right = 1;
    } else if ((surrogates < right && right < last) || right < 1 || right > results) {
      lpt.Print(Blanks(42));
    } else {
      const ResultEntry& e = Entry(p, right);
      std::string text = plan.omitCas ? "" : CasPart(e);
      text += FormatMask(e.Value, right <= surrogates ? kSurrogateMask : plan.mask.c_str()) + FlagPart(e) + NamePart(e);
      lpt.Print(text);
      ++right;
    }
    lpt.EndLine();
    ++lines;
  }
  return lines;
}

void PrintUnitsBlock(Program& p, const ReportPlan& plan) {
  PrinterStream& lpt = p.lpt;
  Sample& s = p.sample;
  lpt.Code(p.PrinterCodes[kCodeCompressed]);
  lpt.EndLine();
  if (MatrixOf(s) == 'A') {
    // Air results are in the units typed in the air window, total nanograms unless typed.
    if (FirstBlank(s.AirUnits, 5)) s.AirUnits = Pad("total nanograms", 32);
    s.ListUnits = s.AirUnits;
  }
  lpt.Print("RESULT UNITS : " + s.ListUnits);
  if (IsYes(p.settings.PrintDilution)) {
    lpt.Tab(90);
    lpt.Print("DILUTION FACTOR : " + s.DilutionText);
  }
  lpt.EndLine();
  if (MatrixOf(s) == 'S') {
    lpt.Print(plan.basisLine);
    if (IsYes(p.settings.PrintMoisture) && p.quan.MoistureCorrected) {
      lpt.Tab(90);
      lpt.Print("% MOISTURE : " + s.MoistureText);
    }
    lpt.EndLine();
  }
  lpt.RuleLine(p.PrinterCodes);
}

void PrintPageFooter(Program& p, const ReportPlan& plan, int page) {
  PrinterStream& lpt = p.lpt;
  const PrinterCodeTable& codes = p.PrinterCodes;
  lpt.EndLine();
  if (IsNo(p.settings.PrintJValues)) {
    lpt.Print("ND = indicates the compound was analysed for, but not detected at the specified detection limit.");
    lpt.EndLine();
  } else {
    lpt.Print("U = indicates the compound was analysed for, but not detected.");
    lpt.EndLine();
    lpt.Print("    The numerical value preceeding 'U' is the limit of detection for that compound, based on dilution.");
    lpt.EndLine();
    lpt.Print("J = indicates an estimated trace value.");
    lpt.EndLine();
  }
  lpt.RuleLine(codes);
  if (plan.pages > 1) {
    lpt.Tab(58);
    lpt.Print("Page " + StrInt(page) + " of " + StrInt(plan.pages));
    lpt.EndLine();
  }
  if (page == plan.pages) {
    lpt.EndLine();
    lpt.EndLine();
    lpt.Tab(8);
    lpt.Print("ANALYST : ");
    lpt.Code(codes[kCodeUnderlineOn]);
    lpt.Print(Blanks(30));
    lpt.Code(codes[kCodeUnderlineOff]);
    lpt.Tab(80);
    lpt.Print("APPROVED BY : ");
    lpt.Code(codes[kCodeUnderlineOn]);
    lpt.Print(Blanks(30));
    lpt.Code(codes[kCodeUnderlineOff]);
    lpt.EndLine();
    lpt.EndLine();
    // The footer text runs up to its first four blanks in a row, centred on the compressed line.
    const std::string& footer = p.header.FormFooter;
    const size_t run = footer.find("    ");
    const int f = run == std::string::npos ? 0 : static_cast<int>(run) + 1;
    lpt.Tab(static_cast<int>(Int((130 - f) / 2.0 + 0.5)));
    lpt.Print(Left(footer, static_cast<size_t>(f)));
    lpt.EndLine();
  }
  lpt.Code(codes[kCodeFormFeed]);
  lpt.EndLine();
}

// Puts back, however the report ends, the options that a Form I overrides for its duration.
class FormIOptions {
 public:
  explicit FormIOptions(Program& p) : p_(p), active_(p.quan.EpaMode) {
    if (!active_) return;
    twoColumns_ = p.settings.TwoColumns;
    printSurrogates_ = p.settings.PrintSurrogates;
    p.settings.TwoColumns = "N";
    p.settings.PrintSurrogates = "N";
  }
  ~FormIOptions() {
    if (!active_) return;
    p_.settings.TwoColumns = twoColumns_;
    p_.settings.PrintSurrogates = printSurrogates_;
  }
  FormIOptions(const FormIOptions&) = delete;
  FormIOptions& operator=(const FormIOptions&) = delete;

 private:
  Program& p_;
  bool active_;
  std::string twoColumns_;
  std::string printSurrogates_;
};

}  // namespace

void PrintQuanReport(Program& p) {
  FormIOptions formI(p);
  p.lpt.SetWidth(140);
  if (!p.HeaderLoaded) LoadReportHeader(p);
  ReportPlan plan = MakePlan(p);
  if (plan.epa && plan.rowsPerPage < 1) {
    // A data sheet reports target compounds: without any there is nothing to put on the form.
    ShowNotice(p, {"The name list " + TrimRight(p.sample.NameListFile) + " has no target compounds:",
                   "no Form I data sheet is printed for " + TrimRight(p.sample.QuanFileName) + "."});
    return;
  }

  p.lpt.LabelJob({plan.epa ? "Form I" : "Quantitation report", Trim(p.sample.LabSampleNumber)});
  {
    // A printer that is not ready fails on the first code, with this window still up under the
    // error message.
    ScopedWindow check(p.windows, kStatusWindow, {5, 10}, kWorkingStyle);
    p.windows.MoveTo(3, 1);
    p.windows.Print("Make sure printer is online and the paper properly positioned.");
    p.lpt.Code(p.PrinterCodes[kCodeCompressed]);
  }

  ScopedWindow printing(p.windows, kStatusWindow, {5, 10}, kMessageStyle);
  p.windows.MoveTo(20, 1);
  p.windows.Print("Printing QUANTITATION report.");

  for (int page = 1; page <= plan.pages; ++page) {
    if (plan.epa)
      PrintFormIHeader(p);
    else
      PrintHeaderBlock(p, plan);
    const int first = (page - 1) * plan.rowsPerPage + plan.surrogates + 1;
    const int last = std::min(first + plan.rowsPerPage - 1, plan.lastRow);
    int lines = (plan.epa || !plan.twoColumns) ? PrintOneColumnBody(p, plan, first, last)
                                               : PrintTwoColumnBody(p, plan, first, last);
    if (plan.epa) {
      PrintFormIFooter(p, lines, page, plan.pages);
    } else {
      for (; lines < kBodyLines; ++lines) p.lpt.EndLine();
      PrintUnitsBlock(p, plan);
      PrintPageFooter(p, plan, page);
    }
  }
  // The report is one print job: everything reaches the printer before the window closes.
  p.lpt.EndJob();
  if (!p.CsvDir.empty()) WriteQuanResultsCsv(p);
}

std::string ReportedValueText(const Program& p, int entry) {
  const bool surrogate = entry <= p.quan.SurrogateCount;
  return FormatMask(Entry(p, entry).Value, surrogate ? std::string(kSurrogateMask) : TargetMask(p.sample));
}

}  // namespace chemrep
