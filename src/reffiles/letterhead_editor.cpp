// Maintains the laboratory letterhead and report footer.
#include "reffiles/letterhead_editor.h"

#include <string>

#include "core/audit_log.h"
#include "core/letterhead.h"
#include "core/program.h"
#include "platform/files.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

namespace field = fields::letterhead;

// An answer replaces a letterhead value only when it does not begin with blanks (so a value can
// never be blanked): the first character for the letterhead lines, the first five for the footer.
void Take(Program& p, FieldId id, std::string& value, size_t width, size_t blanksThatKeep) {
  std::string answer = Blanks(width);
  p.form.EditKeepingShown(id, answer);
  if (!FirstBlank(answer, blanksThatKeep)) value = answer;
}

}  // namespace

void EditReportHeader(Program& p) {
  const std::string path = p.settings.FilesDir + "REPORTS.FRM";
  const FileUpdateLock lock(path);
  p.form.Show(screens::kLetterhead);
  ReportHeader h = ParseReportHeader("");
  if (CanRead(path)) {
    RecordFile file(path, kReportHeaderRecord, RecordFile::Mode::ReadOnly);
    h = ParseReportHeader(file.Read(1));
  }
  std::string footer1 = Left(h.FormFooter, kFooterLine), footer2 = Right(h.FormFooter, kFooterLine);
  p.form.Put(field::kHeaderName, h.HeaderName);
  p.form.Put(field::kHeaderAddress, h.HeaderAddress);
  p.form.Put(field::kHeaderCity, h.HeaderCity);
  p.form.Put(field::kHeaderState, h.HeaderState);
  p.form.Put(field::kHeaderZip, h.HeaderZip);
  p.form.Put(field::kHeaderPhone, h.HeaderPhone);
  p.form.Put(field::kFooterLine1, footer1);
  p.form.Put(field::kFooterLine2, footer2);

  Take(p, field::kHeaderName, h.HeaderName, 40, 1);
  Take(p, field::kHeaderAddress, h.HeaderAddress, 40, 1);
  Take(p, field::kHeaderCity, h.HeaderCity, 20, 1);
  Take(p, field::kHeaderState, h.HeaderState, 2, 1);
  Take(p, field::kHeaderZip, h.HeaderZip, 10, 1);
  Take(p, field::kHeaderPhone, h.HeaderPhone, 12, 1);
  Take(p, field::kFooterLine1, footer1, kFooterLine, 5);
  Take(p, field::kFooterLine2, footer2, kFooterLine, 5);
  h.FormFooter = footer1 + footer2;

  // The one record is the whole file: written in one piece so a failure leaves the old letterhead.
  WriteFileAtomicRecorded(p, "letterhead", ResolveForRead(path), FormatReportHeader(h));
  // Reports printed later in this run show the edit.
  p.HeaderLoaded = false;
}

}  // namespace chemrep
