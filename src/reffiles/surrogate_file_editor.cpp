// Writes the surrogate standards file of a method.
#include "reffiles/surrogate_file_editor.h"

#include <optional>
#include <string>

#include "core/audit_log.h"
#include "core/error_window.h"
#include "core/name_list.h"
#include "core/program.h"
#include "core/sample.h"
#include "lab/surrogate_file.h"
#include "platform/files.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

namespace field = fields::surrogate_file;


// A typed number as the file keeps it: right-aligned in the 3-byte record.
std::string Record(std::string_view answer) { return RightAlign(TrimRight(answer), kSurrogateRecord); }

double WholeNumber(std::string_view text) { return Int(Val(text) + 0.5); }

// A count is left blank (stored as blanks, read back as 0) or typed as a whole number: letters would be
// stored as they are and shift every compound of the name list.
std::string CountCheck(std::string_view answer) {
  if (AllBlank(answer) || ReadNumber(answer, NumberKind::Whole)) return "";
  return "A count is a whole number such as 3 - type it again.";
}

// The true amount of a surrogate is a number other than 0.
std::string AmountCheck(std::string_view answer) {
  const std::optional<double> amount = ReadNumber(answer, NumberKind::Decimal);
  if (!amount) return "The surrogate amount is a number such as 50 - type it again.";
  if (*amount == 0) return "The surrogate amount cannot be 0 - type it again.";
  return "";
}

}  // namespace

void EditSurrogateFile(Program& p) {
  p.form.Show(screens::kSurrogateFile);
  std::string fraction;
  do {
    fraction = Upper(p.form.Edit(field::kFractionType, 1));
  } while (fraction != "V" && fraction != "B" && fraction != "G");

  std::string code;
  for (;;) {
    code = p.form.Edit(field::kListCode, 2);
    if (ValidListCode(code)) break;
    if (!AllBlank(code)) p.con.Beep();  // one character (or a path separator) cannot name the file
  }
  p.sample.ListCode = Upper(code);

  // The file is rewritten record by record and never shortened (readers stop at the count in record
  // 3); the new content takes the place of the old file when the last amount is typed.
  const std::string path = p.settings.FilesDir + SurrogateFileName(p.sample.ListCode);
  const FileUpdateLock lock(path);
  StagedRecordFile file(path, kSurrogateRecord, StagedRecordFile::Start::Existing);
  file.Write(1, Pad(fraction, kSurrogateRecord));
  file.Write(2, Record(p.form.EditChecked(field::kInternalStdCount, 3, CountCheck)));

  std::string surrogates;
  for (;;) {
    surrogates = p.form.EditChecked(field::kSurrogateCount, 3, CountCheck);
    if (WholeNumber(surrogates) <= kMaxSurrogates) break;
    // The sample tables hold the amounts of 20 surrogates; a larger count could not be used.
    ShowNotice(p, {"At most " + std::to_string(kMaxSurrogates) + " surrogate standards can be used.",
                   "Enter the number of surrogate standards again."});
  }
  file.Write(3, Record(surrogates));

  const double whole = WholeNumber(surrogates);
  const long n = whole > 0 ? static_cast<long>(whole) : 0;
  for (long k = 1; k <= n; ++k) {
    p.form.Put(field::kSurrogateNumber, StrInt(k));
    file.Write(3 + k, Record(p.form.EditChecked(field::kSpikeAmount, 3, AmountCheck)));
  }
  CommitRecorded(p, file, "surrogate file");
}

}  // namespace chemrep
