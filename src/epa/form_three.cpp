// Prints the EPA Form III of a matrix spike and its duplicate: the recoveries and RPD of every spiked
// compound beside the laboratory's QC limits, marked "*" where they fall outside.
#include "epa/form_three.h"

#include <algorithm>

#include "epa/form_line.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {
namespace {

constexpr const char* kPercentMask = "####";

// The cells of the tables (each holds its text with a blank in front): the compound, and then the MS
// table's spike added, sample, MS concentration, MS recovery and recovery limits, or the MSD table's
// spike added, MSD concentration, MSD recovery, RPD, RPD limit and recovery limits.
constexpr size_t kNameCell = 27, kAddedCell = 7, kConcCell = 9, kRecoveryCell = 6, kRpdCell = 5, kRpdLimitCell = 6,
                 kLimitCell = 9;
constexpr size_t kNameWidth = kNameCell - 1;
constexpr size_t kMsCells[] = {kNameCell, kAddedCell, kConcCell, kConcCell, kRecoveryCell, kLimitCell};
// This is the wider table: 69 columns of cells and 6 inner walls make 75, and with the margin of
// two and the outer walls a row takes 79 of the form's 80 columns. Widening the cells by more than
// one column in all would overrun the line.
constexpr size_t kMsdCells[] = {kNameCell, kAddedCell, kConcCell, kRecoveryCell, kRpdCell, kRpdLimitCell, kLimitCell};

// A text too long for its cell is cut, so the walls stay in place. An odd blank goes to the right:
// "MS" in 9 columns has 3 before it and 4 after.
std::string Centred(std::string_view text, size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  const size_t left = (width - text.size()) / 2;
  return Pad(std::string(left, ' ') + std::string(text), width);
}

std::string TitleLine(std::string_view text) { return TrimRight(Centred(text, kFormIIIWidth)); }

template <size_t N>
size_t Inside(const size_t (&cells)[N]) {
  // For the MS table this gives 5 + 67 = 72, the length of the rule that closes its top.
  size_t inside = N - 1;  // the walls between the cells
  for (const size_t cell : cells) inside += cell;
  return inside;
}

// A row of a table: the texts in their cells between walls.
template <size_t N>
void Row(FormLine& line, const size_t (&cells)[N], const std::vector<std::string>& texts, bool centred) {
  line.Text("  |");
  for (size_t i = 0; i < N; ++i) {
    // A row may give fewer texts than there are cells; the rest stay empty. The conditional makes
    // a temporary string, which the const reference keeps alive for this pass of the loop.
    const std::string& text = i < texts.size() ? texts[i] : std::string();
    // The blank in front takes one column of the cell, so a left-aligned text has room for one
    // character less than the cell's width. That is why names are cut to kNameWidth.
    line.Text(centred ? Centred(text, cells[i]) : Pad(" " + text, cells[i])).Text("|");
  }
  line.End();
}

template <size_t N>
void Walls(FormLine& line, const size_t (&cells)[N], char fill) {
  line.Text("  |");
  for (const size_t cell : cells) {
    // A rule is made of underlined blanks through the printer's codes, while any other fill is
    // printed as the character itself.
    if (fill == '_') line.Rule(cell);
    else line.Text(std::string(cell, fill));
    line.Text("|");
  }
  line.End();
}

// A number right-aligned in its cell with its flag after it: "  92*".
std::string Flagged(const std::string& number, size_t width, bool outside) {
  // Two columns are kept back, one for the blank that Row puts in front and one for the flag. In a
  // cell of 6 the number gets 4, so flagged and unflagged numbers end in the same column.
  return RightAlign(number, width - 2) + (outside ? "*" : "");
}

// Leading blanks from the mask are dropped so that the caller can align the amount to its own
// cell.
std::string Amount(float v, const std::string& mask) { return TrimLeft(FormatMask(v, mask)); }

std::string Percent(float v) { return TrimLeft(FormatMask(v, kPercentMask)); }

void PrintHeader(FormLine& line, const FormIIIInput& in, const FormIIITitle& title) {
  const EpaFields& e = in.epa;
  line.Text(TitleLine(title.number)).End();
  line.Text(TitleLine(title.title)).End();
  line.End();
  PrintLabIdentity(line, e);
  line.End();
  line.Text("Matrix Spike - EPA Sample No.: ").Value(in.epaSampleNo, 13);
  // A soil's level decides its spike amounts.
  if (in.matrixCode == "S") line.Blanks(6).Text("Level: (low/med) ").Value(e.EpaLevel, 6);
  line.End();
  line.End();
}

// Rows first to first + count - 1 must exist, as they are read without a check. With a count of 0
// the headings and the closing line are still printed, seven lines in all with the blank one.
void PrintMsTable(FormLine& line, const FormIIIInput& in, size_t first, size_t count, const std::string& units) {
  const std::string unit = "(" + units + ")";
  line.Blanks(3).Rule(Inside(kMsCells)).End();
  Row(line, kMsCells, {"", "SPIKE", "SAMPLE", "MS", "MS", "QC"}, true);
  Row(line, kMsCells, {"", "ADDED", "CONC.", "CONC.", "%", "LIMITS"}, true);
  Row(line, kMsCells, {"COMPOUND", unit, unit, unit, "REC #", "REC."}, true);
  Walls(line, kMsCells, '=');
  const std::string& mask = in.results.amountMask;
  for (size_t k = first; k < first + count; ++k) {
    const FormIIIRow& r = in.results.rows[k];
    // The texts must stand in the order of kMsCells. Amounts are aligned to two columns less than
    // their cell, which leaves a blank on each side of a full-width number.
    Row(line, kMsCells,
        {Left(TrimRight(r.line.entry.CompoundName), kNameWidth), RightAlign(Amount(r.line.entry.SpikeConcentration, mask), kAddedCell - 2),
         RightAlign(Amount(r.line.sample, mask), kConcCell - 2), RightAlign(Amount(r.line.ms, mask), kConcCell - 2),
         Flagged(Percent(r.line.recovery.msRecovery), kRecoveryCell, r.msOutside), RecoveryLimitText(r.limits)},
        false);
  }
  Walls(line, kMsCells, '_');
  line.End();
}

void PrintMsdTable(FormLine& line, const FormIIIInput& in, size_t first, size_t count, const std::string& units) {
  const std::string unit = "(" + units + ")";
  line.Blanks(3).Rule(Inside(kMsdCells)).End();
  Row(line, kMsdCells, {"", "SPIKE", "MSD", "MSD", "", "QC", "QC"}, true);
  Row(line, kMsdCells, {"", "ADDED", "CONC.", "%", "%", "LIMITS", "LIMITS"}, true);
  Row(line, kMsdCells, {"COMPOUND", unit, unit, "REC #", "RPD #", "RPD", "REC."}, true);
  Walls(line, kMsdCells, '=');
  const std::string& mask = in.results.amountMask;
  for (size_t k = first; k < first + count; ++k) {
    const FormIIIRow& r = in.results.rows[k];
    // A compound without an RPD prints "NC" where the digits would end, and never an asterisk. The
    // recovery beside it is flagged on its own.
    Row(line, kMsdCells,
        {Left(TrimRight(r.line.entry.CompoundName), kNameWidth), RightAlign(Amount(r.line.entry.SpikeConcentration, mask), kAddedCell - 2),
         RightAlign(Amount(r.line.msd, mask), kConcCell - 2),
         Flagged(Percent(r.line.recovery.msdRecovery), kRecoveryCell, r.msdOutside),
         r.rpd ? Flagged(Percent(*r.rpd), kRpdCell, r.rpdOutside) : RightAlign("NC", kRpdCell - 2), RpdLimitText(r.limits),
         RecoveryLimitText(r.limits)},
        false);
  }
  Walls(line, kMsdCells, '_');
  line.End();
}

std::string CommentOf(SpikeComment comment) {
  switch (comment) {
    case SpikeComment::None: return "";
    case SpikeComment::NotFound: return "Spike compound(s) not found in MS or MSD run.";
    case SpikeComment::Identical: return "Results for some compounds are identical in sample, MS and MSD.";
  }
  // Reached only by a value that matches no case. As the switch has no default, a compiler can
  // warn when a new comment is added to the enumeration but not here.
  return "";
}

// The footer has nine lines in every case: each branch that prints less makes up for it with blank
// lines. Keep both sides equal, or the page label moves.
void PrintFooter(FormLine& line, const FormIIIResults& r, bool last) {
  line.Text("# Column to be used to flag recovery and RPD values with an asterisk").End();
  line.Text("* Values outside of QC limits").End();
  // All rows of the form are searched, not just this page's, so the note stands on every page even
  // when the "NC" is on another one.
  const bool notComputed = std::any_of(r.rows.begin(), r.rows.end(), [](const FormIIIRow& row) { return !row.rpd; });
  if (notComputed) line.Text("NC RPD not computed: the MS and MSD recover nothing on average").End();
  else line.End();
  line.End();
  if (last) {
    line.Text("RPD: ").Text(std::to_string(r.rpdsOutside)).Text(" out of ").Text(std::to_string(r.rpdsJudged));
    line.Text(" outside limits").End();
    line.Text("Spike Recovery: ").Text(std::to_string(r.recoveriesOutside)).Text(" out of ");
    line.Text(std::to_string(r.recoveriesJudged)).Text(" outside limits").End();
  } else {
    line.Text("Continued on the next page.").End();
    line.End();
  }
  line.End();
  line.Text("COMMENTS: ").Value(last ? CommentOf(r.comment) : "", 66).End();
  line.End();
}

}  // namespace

// Codes are compared exactly. The number needs both a known fraction and a known matrix: volatiles
// in air get "3", though the title still says "AIR VOLATILE". The page label depends on the
// fraction alone.
FormIIITitle FormIIITitleOf(const std::string& fractionType, const std::string& matrixCode) {
  const char type = fractionType.empty() ? ' ' : fractionType[0];
  const std::string matrix = matrixCode == "W" ? "WATER" : matrixCode == "S" ? "SOIL" : matrixCode == "A" ? "AIR" : "";
  const std::string fraction = type == 'V' ? "VOLATILE" : type == 'B' ? "SEMIVOLATILE" : "";
  // 3A and 3B are the volatile forms of water and soil, 3C and 3D the semivolatile ones.
  const char* number = "3";
  if (type == 'V' && matrixCode == "W") number = "3A";
  if (type == 'V' && matrixCode == "S") number = "3B";
  if (type == 'B' && matrixCode == "W") number = "3C";
  if (type == 'B' && matrixCode == "S") number = "3D";
  std::string title;
  for (const std::string& word : {matrix, fraction})
    if (!word.empty()) title += word + " ";
  title += "MATRIX SPIKE/MATRIX SPIKE DUPLICATE RECOVERY";
  const char* label = type == 'V' ? "FORM III VOA" : type == 'B' ? "FORM III SV" : "FORM III";
  return {number, title, label};
}

// Every code other than "S" gives "ug/L", an empty one too.
std::string FormIIIUnits(const std::string& matrixCode) { return matrixCode == "S" ? "ug/Kg" : "ug/L"; }

int FormIIIPages(size_t compounds) {
  // Rounds up: 15 compounds give 29 / 15 = 1 page, 16 give 30 / 15 = 2. None would give 0 pages,
  // so that case is set to 1 and the form is still printed.
  return compounds == 0 ? 1 : static_cast<int>((compounds + kFormIIICompoundsPerPage - 1) / kFormIIICompoundsPerPage);
}

std::string RenderFormIII(const FormIIIInput& in) {
  RenderedJob job;
  PrinterStream& lpt = job.stream();
  lpt.SetWidth(kFormIIIWidth);
  const FormIIITitle title = FormIIITitleOf(in.fractionType, in.matrixCode);
  const std::string units = FormIIIUnits(in.matrixCode);
  const size_t compounds = in.results.rows.size();
  const int pages = FormIIIPages(compounds);
  for (int page = 1; page <= pages; ++page) {
    const size_t first = static_cast<size_t>(page - 1) * kFormIIICompoundsPerPage;
    // Of 20 compounds, page 2 starts at index 15 and takes 5. The inner min keeps the unsigned
    // subtraction from wrapping should first ever lie past the end.
    const size_t count = std::min<size_t>(kFormIIICompoundsPerPage, compounds - std::min(first, compounds));
    lpt.Code(in.codes[kCode10cpi]);
    FormLine line(lpt, in.codes);
    PrintHeader(line, in, title);
    PrintMsTable(line, in, first, count, units);
    PrintMsdTable(line, in, first, count, units);
    // The room of the compounds this page does not have, so the footer stands where it always does.
    for (size_t k = count; k < static_cast<size_t>(kFormIIICompoundsPerPage); ++k) {
      // Each missing compound leaves out one row in each table, hence two lines. Every page so has
      // 9 + 14 + 30 + 9 = 62 lines above its label.
      line.End();
      line.End();
    }
    PrintFooter(line, in.results, page == pages);
    line.EndPage(title.label, page, pages);
  }
  return job.Take();
}

}  // namespace chemrep
