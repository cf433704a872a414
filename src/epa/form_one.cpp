// Prints the pages of the EPA Form I organics data sheet: the boxed sample number and the data-sheet
// values over a ruled table of the target compounds.
#include "epa/form_one.h"

#include <string>
#include <string_view>

#include "epa/form_line.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {
namespace {

constexpr int kBodyLines = 35;

}  // namespace

// Only the first character decides, and it must be a capital. An empty type counts as a blank and
// so takes the default titles.
DataSheetTitle FormITitle(const std::string& fractionType) {
  const char type = fractionType.empty() ? ' ' : fractionType[0];
  switch (type) {
    case 'V':
      return {"                              1A                               EPA SAMPLE NO.",
              "            VOLATILE ORGANICS ANALYSIS DATA SHEET             "};
    case 'B':
      return {"                              1                                EPA SAMPLE NO.",
              "          SEMIVOLATILE ORGANICS ANALYSIS DATA SHEET           "};
    case 'G':
      return {"                              1                                EPA SAMPLE NO.",
              "                       ORGANICS ANALYSIS DATA SHEET           "};
    default:
      // An unknown fraction has no form number or title of its own: the sheet keeps their room.
      return {"                                                               EPA SAMPLE NO.",
              "                                                              "};
  }
}

void PrintDataSheetTop(PrinterStream& lpt, const EpaFields& e, const std::string& fractionType,
                       const PrinterCodeTable& codes, const DataSheetTitle& sheet) {
  const bool volatiles = IsVolatileFraction(fractionType);
  lpt.SetWidth(kDataSheetWidth);
  lpt.Code(codes[kCode10cpi]);
  FormLine line(lpt, codes);
  line.Text(Pad(sheet.numberLine, 77)).End();
  // The title's 62 columns put this 15-wide rule in columns 63 to 77. It is the top of the sample
  // number's box, whose sides the next lines print in columns 62 and 78.
  line.Text(Pad(sheet.title, 62)).Rule(15).End();
  line.Text(Pad(sheet.subtitle, 60)).Text(" |               |").End();
  line.Blanks(60).Text(" | ").Text(Pad(e.EpaSampleNo, 13)).Text(" |").End();
  // Name and contract take 10 + 25 + 13 + 11 = 59 columns, so two more blanks bring the bar to
  // column 62, under the box's left side. PrintLabIdentity ends its line after the contract and so
  // cannot close the box.
  line.Text("Lab Name: ").Value(e.EpaLabName, 25).Text("   Contract: ").Value(e.EpaContract, 11);
  line.Text("  |").Rule(15).Text("|").End();
  line.End();
  line.Text("Lab Code: ").Value(e.EpaLabCode, 7).Text("   Case No.: ").Value(e.EpaCaseNo, 6);
  line.Text("   SAS No.: ").Value(e.EpaSasNo, 7).Text("   SDG No.: ").Value(e.EpaSdgNo, 6).End();
  line.End();
  line.Text("Matrix: (soil/water) ").Value(e.EpaMatrix, 6).Blanks(20);
  line.Text("Lab Sample ID:  ").Value(e.EpaLabSampleId, 13).End();
  line.End();
  line.Text("Sample wt/vol:       ").Value(e.EpaSampleWtVol, 5).Text(" (g/ml) ").Value(e.EpaWtVolUnit, 4);
  line.Text("         Lab File ID:    ").Value(e.EpaLabFileId, 11).End();
  line.End();
  line.Text("Level:    (low/med)  ").Value(e.EpaLevel, 6).Blanks(20);
  line.Text("Date Received:  ").Value(e.EpaDateReceived, 8).End();
  line.End();
  line.Text("% Moisture: not dec. ").Value(e.EpaMoistureNotDec, 4);
  // Both branches fill 22 columns before the date's label (10 + 4 + 8 in the second), so the label
  // starts in column 48 like those of the right-hand values above it.
  if (volatiles) {
    line.Blanks(22).Text("Date Analysed:  ").Value(e.EpaDateAnalysed, 8).End();
  } else {
    line.Text("     dec. ").Value(e.EpaMoistureDec, 4).Blanks(8);
    line.Text("Date Extracted: ").Value(e.EpaDateExtracted, 8).End();
  }
  line.End();
  // Volatiles print one line of values and a blank line here, the others two of each. A volatile
  // table therefore starts two lines higher on its page.
  if (volatiles) {
    line.Text("Column:  (pack/cap)  ").Value(e.EpaColumn, 6).Blanks(20);
    line.Text("Dilution Factor: ").Value(e.EpaDilutionSample, 8).End();
    line.End();
  } else {
    line.Text("Extraction:   (SepF/Cont/Sonc)     ").Value(e.EpaExtraction, 4);
    line.Text("        Date Analysed:  ").Value(e.EpaDateAnalysed, 8).End();
    line.End();
    line.Text("GPC Cleanup:   (Y/N) ").Value(e.EpaGpcCleanup, 3).Text("       pH: ").Value(e.EpaPh, 5);
    line.Text("       Dilution Factor: ").Value(e.EpaDilutionSample, 8).End();
    line.End();
  }
}

void PrintFormIHeader(PrinterStream& lpt, const FormISheet& form) {
  const EpaFields& e = form.epa;
  PrintDataSheetTop(lpt, e, form.header.FractionType, form.codes, FormITitle(form.header.FractionType));
  FormLine line(lpt, form.codes);
  line.Text("                                         CONCENTRATION UNITS:").End();
  line.Text("       CAS NO.         COMPOUND          (ug/L or ug/Kg) ").Value(e.EpaConcUnits, 5);
  line.Text("       Q").End();
  // The rule spans the three columns and the two walls between them: 46 + 13 + 5 + 2 = 66. A
  // change to one width has to be made here, in the rows and in the footer.
  line.Blanks(6).Rule(66).End();
  line.Text("     |").Blanks(46).Text("|").Blanks(13).Text("|").Blanks(5).Text("|").End();
}

// The dashes are added first and the surplus is cut: "67-64-1" gets 15 dashes and keeps 9 of them.
// An empty number gives 15 dashes and one blank.
std::string FormICasCell(std::string_view casNumber) { return Pad(TrimLeft(casNumber) + std::string(15, '-'), 16); }

// There is one underscore more than the cell is wide, so even an empty name fills it. A name
// longer than 29 characters loses its end.
std::string FormINameCell(std::string_view compoundName) {
  return Left(TrimRight(compoundName) + std::string(30, '_'), 29);
}

void PrintFormILine(PrinterStream& lpt, const FormISheet& form, int entry) {
  const Results& results = form.results;
  const ResultEntry& e = results.Reported(entry);
  // An empty result mask would shift the qualifier out of its column: whole numbers then.
  const std::string mask = TargetMask(results);
  FormLine line(lpt, form.codes);
  line.Text("     | ").Text(FormICasCell(e.CasNumber)).Text(FormINameCell(e.CompoundName)).Text("|   ");
  // The amount's cell is 13 wide with 3 blanks before the number and 2 after it. The mask must
  // therefore give 8 characters for the next wall to stand under the header's.
  line.Text(FormatMask(e.Value, mask)).Text("  |").Text(Pad(e.FlagText, 3)).Text("  |").End();
}

void PrintFormIFooter(PrinterStream& lpt, const FormISheet& form, int linesPrinted, int page, int pageCount) {
  FormLine line(lpt, form.codes);
  line.Text("     |").Rule(46).Text("|").Rule(13).Text("|").Rule(5).Text("|").End();
  line.End();
  // linesPrinted is the number of rows on this page alone, not on the form so far. After 12 rows
  // 23 blank lines follow; from 35 rows on there are none.
  for (int n = linesPrinted; n < kBodyLines; ++n) line.End();
  line.Blanks(34).Text("FORM I ");
  const char type = form.header.FractionType.empty() ? ' ' : form.header.FractionType[0];
  if (type == 'V') line.Text("VOA");
  if (type == 'B') line.Text("SV");
  if (pageCount > 1) line.Text("-" + std::to_string(page));
  line.End();
  lpt.Code(form.codes[kCodeFormFeed]);
  lpt.EndLine();
}

}  // namespace chemrep
