// Maintains the laboratory letterhead and report footer.
#include "reffiles/namerept.h"

#include "platform/files.h"
#include "reffiles/prheader.h"
#include "shell/program.h"

namespace chemrep {
namespace {

// An answer replaces a letterhead value only when it does not begin with blanks (so a value can
// never be blanked): the first character for the letterhead lines, the first five for the footer.
void Take(Program& p, int field, std::string& value, size_t width, size_t blanksThatKeep) {
  std::string answer = Blanks(width);
  EditField(p, field + kKeepShown, answer);
  if (!FirstBlank(answer, blanksThatKeep)) value = answer;
}

}  // namespace

void EditReportHeader(Program& p) {
  const std::string path = p.settings.FilesDir + "REPORTS.FRM";
  ShowScreen(p, 14);
  ReportHeader h = ParseReportHeader("");
  if (FileExists(p, path) != -1) {
    RecordFile file(path, kReportHeaderRecord, RecordFile::Mode::ReadOnly);
    h = ParseReportHeader(file.Read(1));
  }
  std::string footer1 = Left(h.FormFooter, kFooterLine), footer2 = Right(h.FormFooter, kFooterLine);
  PutField(p, 1, h.HeaderName);
  PutField(p, 2, h.HeaderAddress);
  PutField(p, 3, h.HeaderCity);
  PutField(p, 4, h.HeaderState);
  PutField(p, 5, h.HeaderZip);
  PutField(p, 6, h.HeaderPhone);
  PutField(p, 7, footer1);
  PutField(p, 8, footer2);

  Take(p, 1, h.HeaderName, 40, 1);
  Take(p, 2, h.HeaderAddress, 40, 1);
  Take(p, 3, h.HeaderCity, 20, 1);
  Take(p, 4, h.HeaderState, 2, 1);
  Take(p, 5, h.HeaderZip, 10, 1);
  Take(p, 6, h.HeaderPhone, 12, 1);
  Take(p, 7, footer1, kFooterLine, 5);
  Take(p, 8, footer2, kFooterLine, 5);
  h.FormFooter = footer1 + footer2;

  // The one record is the whole file: written in one piece so a failure leaves the old letterhead.
  WriteFileAtomic(ResolveForRead(path), FormatReportHeader(h));
  // Reports printed later in this run show the edit.
  p.HeaderLoaded = false;
}

}  // namespace chemrep
