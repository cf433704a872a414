// Renders the quantitation report of a sample: letterhead, sample header, results, footnotes.
#include "reports/quan_report.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "epa/form_one.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {
namespace {

constexpr int kReportWidth = 140;
// Every page's body is filled up to this many lines before the units block.
constexpr int kBodyLines = 35;
// Surrogates are printed as whole percent recoveries.
constexpr const char* kSurrogateMask = kWholeNumberMask;

char MatrixOf(const Sample& s) { return s.MatrixCode.empty() ? ' ' : s.MatrixCode[0]; }

// What one run of the report works out before it prints. Results and rows are counted from 1:
// result e is the e-th reported compound, the surrogates first. The rows of the body run from surrogates + 1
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

ReportPlan MakePlan(const QuanReportInput& in) {
  const ReportOptions& o = in.options;
  const Sample& s = in.sample.header;
  ReportPlan plan;
  plan.epa = o.formI;
  plan.twoColumns = o.twoColumns;
  plan.printSurrogates = o.printSurrogates;
  plan.printCas = o.casColumn == CasColumn::Wide;
  plan.omitCas = o.casColumn == CasColumn::Omitted;
  // The surrogates are among the result entries.
  plan.results = std::clamp<int>(in.results.ResultCount(), 0, kMaxCompounds);
  plan.surrogates = std::clamp<int>(in.results.SurrogateCount, 0, plan.results);

  plan.title = TitleFor(s.FractionType);
  plan.reportDate = in.reportDate;
  plan.sampleType = SampleTypeFor(s);
  if (MatrixOf(s) == 'S')
    plan.basisLine = in.sample.MoistureCorrected ? "Results reported on a dry weight basis."
                                                  : "Results reported on a wet weight basis.";
  if (plan.surrogates == 0 || o.surrogatesOff)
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
    plan.rowsPerPage = o.linesPerPage;
  }
  const int rows = plan.lastRow - plan.surrogates;
  // A Form I without target compounds has no rows and no pages: it is not printed.
  if (plan.rowsPerPage < 1) return plan;
  plan.pages = rows < plan.rowsPerPage ? 1 : rows / plan.rowsPerPage + (rows % plan.rowsPerPage != 0 ? 1 : 0);

  plan.mask = TargetMask(in.results);
  return plan;
}

// The text blank-padded or cut to width characters at `at`.
char* PutPadded(char* at, std::string_view text, size_t width) {
  const size_t n = std::min(text.size(), width);
  std::memcpy(at, text.data(), n);
  std::memset(at + n, ' ', width - n);
  return at + width;
}

// Room for n more characters at the end of out.
char* Extend(std::string& out, size_t n) {
  const size_t at = out.size();
  out.resize(at + n);
  return out.data() + at;
}

void AppendCasPart(std::string& out, const ResultEntry& e) {
  std::string_view cas = e.CasNumber;
  if (cas.size() > 11) cas.remove_prefix(cas.size() - 11);
  // Right-aligned in 11 characters, then two blanks.
  char* at = Extend(out, 13);
  const size_t lead = 11 - cas.size();
  std::memset(at, ' ', lead);
  std::memcpy(at + lead, cas.data(), cas.size());
  at[11] = at[12] = ' ';
}

// The result, its flag and the compound's name: the part of a row every layout shares.
void AppendResult(std::string& out, const ResultEntry& e, std::string_view mask) {
  AppendMask(out, e.Value, mask);
  char* at = Extend(out, 1 + 3 + 1 + 30);
  *at++ = ' ';
  at = PutPadded(at, e.FlagText, 3);
  *at++ = ' ';
  PutPadded(at, e.CompoundName, 30);
}

// A row of the one-column body: the lead blanks, the CAS number, the result, flag and name.
const std::string& ResultRow(std::string& row, std::string_view lead, const ResultEntry& e, std::string_view mask) {
  row.assign(lead);
  AppendCasPart(row, e);
  AppendResult(row, e, mask);
  return row;
}

// The first n characters of a field (fewer when it is shorter).
std::string_view LeftOf(std::string_view text, size_t n) { return text.substr(0, std::min(n, text.size())); }

// A label and its field printed one after the other, as one text would be.
void PrintField(PrinterStream& lpt, std::string_view label, std::string_view field) {
  lpt.Print(label);
  lpt.Print(field);
}

void PrintHeaderBlock(PrinterStream& lpt, const QuanReportInput& in, const ReportPlan& plan) {
  const ReportHeader& h = in.letterhead;
  const Sample& s = in.sample.header;
  constexpr std::string_view kSix = "      ";
  lpt.Print(h.HeaderName);
  lpt.Print(kSix);
  lpt.Print(plan.title);
  lpt.Print(kSix);
  PrintField(lpt, "LAB REFERENCE NUMBER : ", LeftOf(s.LabSampleNumber, 14));
  lpt.EndLine();
  lpt.Print(h.HeaderAddress);
  lpt.Tab(90);
  PrintField(lpt, "CLIENT SAMPLE ID : ", LeftOf(s.ClientSampleNumber, 25));
  lpt.EndLine();
  for (const std::string_view part : {std::string_view(h.HeaderCity), std::string_view("  "), std::string_view(h.HeaderState),
                                      std::string_view("  "), std::string_view(h.HeaderZip), std::string_view("  "),
                                      std::string_view(h.HeaderPhone)})
    lpt.Print(part);
  lpt.Tab(90);
  PrintField(lpt, "REPORT DATE : ", plan.reportDate);
  lpt.EndLine();
  lpt.RuleLine(in.codes);
  lpt.EndLine();
  PrintField(lpt, "CLIENT NAME : ", s.ClientName);
  lpt.Tab(90);
  PrintField(lpt, "DATE SAMPLED   : ", LeftOf(s.DateSampled, 10));
  lpt.EndLine();
  PrintField(lpt, "FILE ID  : ", s.RunFileName);
  lpt.Tab(90);
  PrintField(lpt, "DATE RECEIVED  : ", LeftOf(s.DateReceived, 10));
  lpt.EndLine();
  PrintField(lpt, "BLANK ID : ", s.BlankFileId);
  lpt.Tab(90);
  PrintField(lpt, "DATE EXTRACTED : ", LeftOf(s.DateExtracted, 10));
  lpt.EndLine();
  PrintField(lpt, "SAMPLE TYPE : ", plan.sampleType);
  lpt.Tab(40);
  PrintField(lpt, "PROTOCOL : ", s.Protocol);
  lpt.Tab(90);
  PrintField(lpt, "DATE ANALYSED  : ", LeftOf(s.DateAnalysed, 10));
  lpt.EndLine();
  lpt.RuleLine(in.codes);
  lpt.EndLine();
}

// Rows first to last at 10 characters per inch: targets, then the surrogates under their heading.
int PrintOneColumnBody(PrinterStream& lpt, const QuanReportInput& in, ReportPlan& plan, int first, int last) {
  lpt.Code(in.codes[kCode10cpi]);
  const FormISheet sheet{in.epa, in.sample.header, in.results, in.codes};
  const std::string lead = Blanks(plan.printCas ? 13 : 6);
  const std::string surrogateLead = Blanks(plan.printCas ? 31 : 24);
  std::string row;
  int lines = 0;
  for (int r = first; r <= last; ++r) {
    if (r <= plan.results || plan.epa) {
      if (plan.epa) {
        PrintFormILine(lpt, sheet, r);
      } else {
        const ResultEntry& e = in.results.Reported(r);
        lpt.Print(ResultRow(row, lead, e, plan.mask));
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
      const ResultEntry& e = in.results.Reported(plan.nextEntry);
      lpt.Print(ResultRow(row, lead, e, kSurrogateMask));
      lpt.EndLine();
      ++plan.nextEntry;
      ++lines;
    }
  }
  return lines;
}

// Rows first to last in compressed pitch: the first half of the targets on the left; on the right
// the other targets, the surrogate heading and the surrogates.
int PrintTwoColumnBody(PrinterStream& lpt, const QuanReportInput& in, ReportPlan& plan, int first, int last) {
  const int results = plan.results, surrogates = plan.surrogates;
  int lines = 0;
  std::string row;  // both columns of a row, printed as one
  row.reserve(160);
  for (int r = first; r <= last; ++r) {
    row.clear();
    if (r <= results) {
      const ResultEntry& e = in.results.Reported(r);
      row.append(9, ' ');
      AppendCasPart(row, e);
      AppendResult(row, e, plan.mask);
      row.append(5, ' ');
    } else {
      row.append(70, ' ');  // a row past the last target belongs to no compound
    }
    int& right = plan.nextEntry;
    if (right == results + 1) {
      row += plan.surrogateHeading;
      right = 1;
    } else if ((surrogates < right && right < last) || right < 1 || right > results) {
      row.append(42, ' ');
    } else {
      const ResultEntry& e = in.results.Reported(right);
      if (!plan.omitCas) AppendCasPart(row, e);
      AppendResult(row, e, right <= surrogates ? kSurrogateMask : plan.mask.c_str());
      ++right;
    }
    lpt.Print(row);
    lpt.EndLine();
    ++lines;
  }
  return lines;
}

void PrintUnitsBlock(PrinterStream& lpt, const QuanReportInput& in, const ReportPlan& plan) {
  const Sample& s = in.sample.header;
  lpt.Code(in.codes[kCodeCompressed]);
  lpt.EndLine();
  // Air results are in the units typed in the air window, total nanograms unless typed.
  lpt.Print("RESULT UNITS : " + ReportUnits(in.results, s));
  if (in.options.printDilution) {
    lpt.Tab(90);
    lpt.Print("DILUTION FACTOR : " + s.DilutionText);
  }
  lpt.EndLine();
  if (MatrixOf(s) == 'S') {
    lpt.Print(plan.basisLine);
    if (in.options.printMoisture && in.sample.MoistureCorrected) {
      lpt.Tab(90);
      lpt.Print("% MOISTURE : " + s.MoistureText);
    }
    lpt.EndLine();
  }
  lpt.RuleLine(in.codes);
}

void PrintPageFooter(PrinterStream& lpt, const QuanReportInput& in, const ReportPlan& plan, int page) {
  const PrinterCodeTable& codes = in.codes;
  lpt.EndLine();
  if (in.options.footerNd) {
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
    const std::string& footer = in.letterhead.FormFooter;
    const size_t run = footer.find("    ");
    const int f = run == std::string::npos ? 0 : static_cast<int>(run) + 1;
    lpt.Tab(static_cast<int>(Int((130 - f) / 2.0 + 0.5)));
    lpt.Print(Left(footer, static_cast<size_t>(f)));
    lpt.EndLine();
  }
  lpt.Code(codes[kCodeFormFeed]);
  lpt.EndLine();
}

}  // namespace

int QuanReportPages(const QuanReportInput& in) { return MakePlan(in).pages; }

std::string RenderQuanReport(const QuanReportInput& in) {
  std::string pages;
  pages.reserve(16384);  // a page or two
  RenderQuanReportInto(pages, in);
  return pages;
}

void RenderQuanReportInto(std::string& pages, const QuanReportInput& in) {
  RenderedJob job(pages);
  PrinterStream& lpt = job.stream();
  lpt.SetWidth(kReportWidth);
  ReportPlan plan = MakePlan(in);
  const FormISheet sheet{in.epa, in.sample.header, in.results, in.codes};
  for (int page = 1; page <= plan.pages; ++page) {
    if (plan.epa)
      PrintFormIHeader(lpt, sheet);
    else
      PrintHeaderBlock(lpt, in, plan);
    const int first = (page - 1) * plan.rowsPerPage + plan.surrogates + 1;
    const int last = std::min(first + plan.rowsPerPage - 1, plan.lastRow);
    int lines = (plan.epa || !plan.twoColumns) ? PrintOneColumnBody(lpt, in, plan, first, last)
                                               : PrintTwoColumnBody(lpt, in, plan, first, last);
    if (plan.epa) {
      PrintFormIFooter(lpt, sheet, lines, page, plan.pages);
    } else {
      for (; lines < kBodyLines; ++lines) lpt.EndLine();
      PrintUnitsBlock(lpt, in, plan);
      PrintPageFooter(lpt, in, plan, page);
    }
  }
}

int RenderedReportWidth(const QuanReportInput& in) { return in.options.formI && QuanReportPages(in) > 0 ? 100 : kReportWidth; }

}  // namespace chemrep
