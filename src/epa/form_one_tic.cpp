// Prints a sample's sheet of tentatively identified compounds: the data sheet's header, the number of
// TICs found and their estimated concentrations.
#include "epa/form_one_tic.h"

#include "epa/form_line.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {
namespace {

constexpr int kTicRows = 30;  // the table's rows on the page, filled or not
// Each width includes the two blanks that Cell adds, so the texts have 11, 30, 6, 9 and 2
// characters. The five cells and the four walls between them make 68 + 4 = 72, the length of the
// rule above the table.
constexpr size_t kCasCell = 13, kNameCell = 32, kRetTimeCell = 8, kConcCell = 11, kQCell = 4;

// An odd blank goes to the right: "COMPOUND NAME" in 32 columns gets 9 before it and 10 after.
std::string Centred(std::string_view text, size_t width) {
  const size_t left = text.size() < width ? (width - text.size()) / 2 : 0;
  return Pad(std::string(left, ' ') + std::string(text), width);
}

// A cell of the table: the text with a blank on each side.
std::string Cell(const std::string& text) { return " " + text + " "; }

}  // namespace

DataSheetTitle FormITicTitle(const std::string& fractionType) {
  DataSheetTitle title = FormITitle(fractionType);
  const char type = fractionType.empty() ? ' ' : fractionType[0];
  const char* number = type == 'V' ? "1E" : type == 'B' ? "1F" : "  ";
  // Every title of FormITitle keeps its form number at offset 30, two characters wide. Fractions
  // other than V and B get blanks there, which also removes the "1" of a GC sheet.
  title.numberLine.replace(30, 2, number);
  title.subtitle = std::string(14, ' ') + "TENTATIVELY IDENTIFIED COMPOUNDS";
  return title;
}

std::string RenderFormITic(const FormITicInput& in) {
  RenderedJob job;
  PrinterStream& lpt = job.stream();
  PrintDataSheetTop(lpt, in.epa, in.fractionType, in.codes, FormITicTitle(in.fractionType));
  FormLine line(lpt, in.codes);
  line.Text("Number TICs found: ").Value(std::to_string(in.tics.size()), 3);
  line.Blanks(19).Text("CONCENTRATION UNITS:").End();
  line.Blanks(41).Text("(ug/L or ug/Kg) ").Value(in.epa.EpaConcUnits, 5).End();
  line.End();
  line.Blanks(6).Rule(72).End();
  line.Text("     |").Text(Centred("CAS NUMBER", kCasCell)).Text("|").Text(Centred("COMPOUND NAME", kNameCell));
  line.Text("|").Text(Centred("RT", kRetTimeCell)).Text("|").Text(Centred("EST.CONC.", kConcCell)).Text("|");
  line.Text(Centred("Q", kQCell)).Text("|").End();
  line.Text("     |").Text(std::string(kCasCell, '=')).Text("|").Text(std::string(kNameCell, '=')).Text("|");
  line.Text(std::string(kRetTimeCell, '=')).Text("|").Text(std::string(kConcCell, '=')).Text("|");
  line.Text(std::string(kQCell, '=')).Text("|").End();
  int n = 0;
  // The loop has no page break, so the list must not be longer than kTicRows.
  for (const TicResult& t : in.tics) {
    const std::string conc = TrimLeft(FormatMask(t.EstConc, in.mask));
    // The number takes 4 columns and a blank follows, which puts the wall in column 6 as on the
    // other lines of the table.
    line.Text(RightAlign(std::to_string(++n) + ".", 4)).Text(" |").Text(Cell(Pad(TrimLeft(t.entry.CasNumber), 11)));
    line.Text("|").Text(Cell(Pad(t.entry.CompoundName, 30))).Text("|").Text(Cell(RightAlign(t.entry.RetTime, 6)));
    // A concentration of more than 9 characters is printed whole and pushes the walls after it to
    // the right, so that no digit is lost.
    line.Text("|").Text(Cell(conc.size() > 9 ? conc : RightAlign(conc, 9))).Text("|").Text(Cell(Pad(t.Q, 2)));
    line.Text("|").End();
  }
  line.Text("     |").Rule(kCasCell).Text("|").Rule(kNameCell).Text("|").Rule(kRetTimeCell).Text("|");
  line.Rule(kConcCell).Text("|").Rule(kQCell).Text("|").End();
  line.End();
  // The count goes on from the last row: after 12 TICs, 18 blank lines follow.
  for (; n < kTicRows; ++n) line.End();
  line.Blanks(34).Text("FORM I ");
  const char type = in.fractionType.empty() ? ' ' : in.fractionType[0];
  line.Text(type == 'V' ? "VOA-TIC" : type == 'B' ? "SV-TIC" : "TIC").End();
  lpt.Code(in.codes[kCodeFormFeed]);
  lpt.EndLine();
  return job.Take();
}

}  // namespace chemrep
