// Renders the MS/MSD report's page: the recoveries of the spiked compounds in a matrix spike and its
// duplicate, the relative percent difference between them, the comment and the letterhead.
#include "reports/ms_msd_report.h"

#include "core/printer_stream.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {
namespace {

constexpr const char* kRecoveryMask = "####";

std::string AnalysisTitle(const std::string& fractionType) {
  switch (fractionType.empty() ? ' ' : fractionType[0]) {
    case 'B': return "GC/MS SEMI-VOLATILE ORGANICS";
    case 'V': return "  GC/MS VOLATILE ORGANICS";
    case 'G': return "       GC ORGANICS";
    default: return "";
  }
}

// The title, the heading and the sample's lines, emphasized; the page then goes to compressed pitch.
void PrintTitleBlock(PrinterStream& lpt, const MsMsdPage& d, const PrinterCodeTable& codes) {
  lpt.Code(codes[kCodeEmphasizedOn]);
  lpt.Print(Blanks(26) + AnalysisTitle(d.fractionType));
  lpt.EndLine();
  lpt.Code(codes[kCodeLineFeed]);
  // A printer without double width gets the heading indented instead.
  if (codes[kCodeDoubleWidth] == "NONE") {
    lpt.Print(Blanks(30));
  } else {
    lpt.Code(codes[kCodeDoubleWidth]);
    lpt.Print(Blanks(10));
  }
  lpt.Code(codes[kCodeUnderlineOn]);
  lpt.Print("MATRIX SPIKE RESULTS");
  lpt.Code(codes[kCodeUnderlineOff]);
  lpt.EndLine();
  lpt.Code(codes[kCodeLineFeed]);
  lpt.Code(codes[kCodeLineFeed]);
  lpt.EndLine();

  lpt.Tab(5);
  lpt.Print("MATRIX : " + d.matrixName);
  lpt.Tab(50);
  lpt.Print("LAB SAMPLE # : " + d.sampleId);
  lpt.EndLine();
  lpt.Tab(5);
  lpt.Print("REPORT DATE : " + d.reportDate);
  lpt.Tab(50);
  lpt.Print("ANALYSIS DATE : " + d.dateAnalysed);
  lpt.EndLine();
  lpt.Code(codes[kCodeEmphasizedOff]);
  lpt.Code(codes[kCodeLineFeed]);
  lpt.Code(codes[kCodeCompressed]);
  lpt.SetWidth(kMsMsdRenderedWidth);
  lpt.Code(codes[kCodeLineFeed]);
  lpt.EndLine();
}

// The table's heading and one line per spiked compound, underlined at both ends.
void PrintSpikeTable(PrinterStream& lpt, const MsMsdPage& d, const PrinterCodeTable& codes) {
  lpt.Print(Blanks(49) + "AMOUNT" + Blanks(3) + "SAMPLE" + Blanks(5) + "MS" + Blanks(7) + "MS %" + Blanks(6) + "MSD" +
            Blanks(7) + "MSD%");
  lpt.EndLine();
  lpt.Print(Blanks(17));
  lpt.Code(codes[kCodeUnderlineOn]);
  lpt.Print(" COMPOUND" + Blanks(23) + "SPIKED" + Blanks(3) + "RESULT" + Blanks(3) + "RESULT" + Blanks(3) + "RECOVERY" +
            Blanks(3) + "RESULT" + Blanks(3) + "RECOVERY" + Blanks(2) + "RPD ");
  lpt.EndLine();
  lpt.Code(codes[kCodeUnderlineOff]);
  lpt.EndLine();

  // Name 19-48, spike 51-55, sample 60-64, MS 69-73, its recovery 79-82, MSD 89-93, its recovery
  // 99-102, RPD 106-109.
  for (const SpikeLine& l : d.results.lines) {
    const std::string& mask = d.results.amountMask;
    lpt.Print(Blanks(18) + Pad(l.entry.CompoundName, 30) + Blanks(2) + FormatMask(l.entry.SpikeConcentration, mask) +
              Blanks(4) + FormatMask(l.sample, mask) + Blanks(4) + FormatMask(l.ms, mask) + Blanks(5) +
              FormatMask(l.recovery.msRecovery, kRecoveryMask) + Blanks(6) + FormatMask(l.msd, mask) + Blanks(5) +
              FormatMask(l.recovery.msdRecovery, kRecoveryMask) + Blanks(3) + FormatMask(l.recovery.rpd, kRecoveryMask));
    lpt.EndLine();
  }
  lpt.Print(Blanks(17));
  lpt.Code(codes[kCodeUnderlineOn]);
  lpt.Print(Blanks(93));
  lpt.Code(codes[kCodeUnderlineOff]);
  lpt.EndLine();
}

// The comment of the entries that have one, back at 10 characters per inch.
void PrintComments(PrinterStream& lpt, const MsMsdPage& d, const PrinterCodeTable& codes) {
  lpt.Code(codes[kCode10cpi]);
  lpt.Code(codes[kCodeEmphasizedOn]);
  lpt.EndLine();
  lpt.Print(Blanks(9) + "COMMENTS : ");
  switch (d.results.comment) {
    case SpikeComment::NotFound:
      lpt.Print(Blanks(2) + "Spike compound(s) not found in MS or MSD run.");
      lpt.EndLine();
      break;
    case SpikeComment::Identical:
      lpt.Print(Blanks(2) + "Results for some compounds are identical in ");
      lpt.Tab(22);
      lpt.Print("sample, MS and MSD.  Cannot compute RPD for");
      lpt.Tab(22);
      lpt.Print("those compounds.");
      lpt.EndLine();
      break;
    case SpikeComment::None: break;  // the line ends with the first line feed below
  }
  for (int i = 0; i < 6; ++i) {
    lpt.Code(codes[kCodeLineFeed]);
    lpt.EndLine();
  }
}

// The laboratory's name and address at the foot of the page, and the form feed.
void PrintLetterheadFoot(PrinterStream& lpt, const ReportHeader& letterhead, const PrinterCodeTable& codes) {
  const ReportHeader& h = letterhead;
  for (const std::string& text :
       {h.HeaderName, h.HeaderAddress, h.HeaderCity + Blanks(2) + h.HeaderState + Blanks(2) + h.HeaderZip, h.HeaderPhone}) {
    lpt.Tab(10);
    lpt.Print(text);
    lpt.EndLine();
  }
  lpt.Code(codes[kCodeEmphasizedOff]);
  lpt.Code(codes[kCodeFormFeed]);
  lpt.EndLine();
}

}  // namespace

std::string RenderMsMsdReport(const MsMsdPage& d, const ReportHeader& letterhead, const PrinterCodeTable& codes) {
  RenderedJob job;
  PrinterStream& lpt = job.stream();
  lpt.SetWidth(80);
  PrintTitleBlock(lpt, d, codes);
  PrintSpikeTable(lpt, d, codes);
  PrintComments(lpt, d, codes);
  PrintLetterheadFoot(lpt, letterhead, codes);
  return job.Take();
}

}  // namespace chemrep
