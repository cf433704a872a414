// Prints the EPA Form V of a GC/MS tune: the run, every ion abundance criterion with the percent found
// and "*" where it fails, and the samples, blanks and spikes the tune applies to.
#include "epa/form_five.h"

#include <algorithm>

#include "epa/form_line.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

constexpr size_t kCriterionWidth = 51;

struct FormVTitle {
  const char* number;    // the form's number
  const char* title;
  const char* compound;  // the tune compound, as the form names it
  const char* label;     // the page label
};

FormVTitle TitleOf(TuneCompound compound) {
  switch (compound) {
    case TuneCompound::Bfb:
      return {"5A", "VOLATILE ORGANIC GC/MS TUNING AND MASS CALIBRATION", "BROMOFLUOROBENZENE (BFB)", "FORM V VOA"};
    case TuneCompound::Dftpp:
      return {"5B", "SEMIVOLATILE ORGANIC GC/MS TUNING AND MASS CALIBRATION", "DECAFLUOROTRIPHENYLPHOSPHINE (DFTPP)",
              "FORM V SV"};
  }
  return {"", "", "", ""};
}

// Text centred in width characters (an odd blank goes to the right).
std::string Centred(std::string_view text, size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  const size_t left = (width - text.size()) / 2;
  return Pad(std::string(left, ' ') + std::string(text), width);
}

// A title line: centred on the page, with nothing after it.
std::string TitleLine(std::string_view text) { return TrimRight(Centred(text, kFormVWidth)); }

// The reference masses other than the base peak, in the order the rows first name them: footnote 1,
// 2 ... of the percents that are of them.
std::vector<int> FootnoteMasses(const TuneCheck& check, int basePeak) {
  std::vector<int> masses;
  for (const TuneRow& row : check.rows)
    if (row.reference != basePeak && std::find(masses.begin(), masses.end(), row.reference) == masses.end())
      masses.push_back(row.reference);
  return masses;
}

int BasePeakOf(const TuneCheck& check) {
  for (const TuneRow& row : check.rows)
    if (row.criterion && row.criterion->kind == CriterionKind::BasePeak) return row.mass;
  return 0;
}

// A mass without a criterion of its own is a reference of others: its abundance is shown all the same.
std::string RowText(const TuneRow& row) {
  return row.criterion ? CriterionText(*row.criterion) : "Mass " + std::to_string(row.mass) + " relative abundance";
}

void PrintHeader(FormLine& line, const FormVInput& in, const FormVTitle& title) {
  const EpaFields& e = in.epa;
  const std::string tune = TuneSectionName(in.compound);
  line.Text(TitleLine(title.number)).End();
  line.Text(TitleLine(title.title)).End();
  line.Text(TitleLine(title.compound)).End();
  line.End();
  PrintLabIdentity(line, e);
  line.End();
  line.Text("Lab File ID:   ").Value(in.run.LabFileId, 12).Blanks(12);
  line.Text(RightAlign(tune + " Injection Date:", 21)).Blanks(1).Value(in.run.InjectionDate, 8).End();
  line.End();
  line.Text("Instrument ID: ").Value(in.run.InstrumentId, 12).Blanks(12);
  line.Text(RightAlign(tune + " Injection Time:", 21)).Blanks(1).Value(in.run.InjectionTime, 5).End();
  line.End();
}

void PrintCriteria(FormLine& line, const TuneCheck& check) {
  const int basePeak = BasePeakOf(check);
  const std::vector<int> footnotes = FootnoteMasses(check, basePeak);
  line.Blanks(3).Rule(74).End();
  line.Text("  | m/z  |").Text(Centred("ION ABUNDANCE CRITERIA", kCriterionWidth + 2)).Text("|  % RELATIVE |").End();
  line.Text("  |      |").Blanks(kCriterionWidth + 2).Text("|  ABUNDANCE  |").End();
  line.Text("  |======|").Text(std::string(kCriterionWidth + 2, '=')).Text("|=============|").End();
  for (const TuneRow& row : check.rows) {
    const auto note = std::find(footnotes.begin(), footnotes.end(), row.reference);
    const std::string mark = note == footnotes.end() ? "" : " (" + std::to_string(note - footnotes.begin() + 1) + ")";
    line.Text("  |").Text(RightAlign(std::to_string(row.mass), 4)).Text("  | ").Text(Pad(RowText(row), kCriterionWidth));
    line.Text(" |").Text(RightAlign(PercentText(row), 8)).Text(Pad(mark, 4)).Text(row.passes ? " " : "*").Text("|").End();
  }
  line.Text("  |").Rule(6).Text("|").Rule(kCriterionWidth + 2).Text("|").Rule(13).Text("|").End();
  std::string notes;
  for (size_t k = 0; k < footnotes.size(); ++k)
    notes += (k ? "     " : "") + std::to_string(k + 1) + "-Value is % mass " + std::to_string(footnotes[k]);
  line.Blanks(5).Text(notes).End();
  line.Blanks(5).Text("*-Value outside its criterion").End();
  line.End();
}

// The cells of the run table: number, EPA sample number, lab sample ID, lab file ID, date, time.
constexpr size_t kRunCells[] = {4, 15, 16, 14, 10, 10};

// A row of the run table: each cell's text with a blank in front, walls between.
std::string RunRow(const std::vector<std::string>& texts) {
  std::string row = "  |";
  for (size_t i = 0; i < std::size(kRunCells); ++i) row += Pad(" " + (i < texts.size() ? texts[i] : ""), kRunCells[i]) + "|";
  return row;
}

void PrintRuns(FormLine& line, const std::vector<AnalysedRun>& runs, size_t first) {
  line.Text("  THIS TUNE APPLIES TO THE FOLLOWING SAMPLES, MS, MSD AND BLANKS:").End();
  line.End();
  size_t inside = std::size(kRunCells) - 1;  // the walls between the cells
  for (const size_t cell : kRunCells) inside += cell;
  line.Blanks(3).Rule(inside).End();
  const char* heads[2][6] = {{"", "EPA", "LAB", "LAB", "DATE", "TIME"},
                             {"", "SAMPLE NO.", "SAMPLE ID", "FILE ID", "ANALYSED", "ANALYSED"}};
  for (const auto& head : heads) {
    line.Text("  |");
    for (size_t i = 0; i < std::size(kRunCells); ++i) line.Text(Centred(head[i], kRunCells[i])).Text("|");
    line.End();
  }
  line.Text("  |");
  for (const size_t cell : kRunCells) line.Text(std::string(cell, '=')).Text("|");
  line.End();
  for (size_t k = first; k < first + kFormVRunsPerPage; ++k) {
    std::string number = std::to_string(k + 1);
    if (number.size() < 2) number = "0" + number;
    if (k >= runs.size()) {
      line.Text(RunRow({number})).End();
      continue;
    }
    const AnalysedRun& r = runs[k];
    const std::optional<long long> at = InjectionSecond(r.DateAnalysed, r.TimeAnalysed);
    line.Text(RunRow({number, r.EpaSampleNo, r.LabSampleId, r.LabFileId, at ? InjectionDateText(*at) : r.DateAnalysed,
                      at ? InjectionTimeText(*at) : r.TimeAnalysed}))
        .End();
  }
  line.Text("  |");
  for (const size_t cell : kRunCells) line.Rule(cell).Text("|");
  line.End();
  line.End();
}

}  // namespace

const char* TuneSectionName(TuneCompound compound) { return compound == TuneCompound::Bfb ? "BFB" : "DFTPP"; }

int FormVPages(size_t runs) {
  return runs == 0 ? 1 : static_cast<int>((runs + kFormVRunsPerPage - 1) / kFormVRunsPerPage);
}

std::string RenderFormV(const FormVInput& in) {
  RenderedJob job;
  PrinterStream& lpt = job.stream();
  lpt.SetWidth(kFormVWidth);
  const FormVTitle title = TitleOf(in.compound);
  const int pages = FormVPages(in.runs.size());
  for (int page = 1; page <= pages; ++page) {
    lpt.Code(in.codes[kCode10cpi]);
    FormLine line(lpt, in.codes);
    PrintHeader(line, in, title);
    PrintCriteria(line, in.check);
    PrintRuns(line, in.runs, static_cast<size_t>(page - 1) * kFormVRunsPerPage);
    line.EndPage(title.label, page, pages);
  }
  return job.Take();
}

}  // namespace chemrep
