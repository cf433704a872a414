// Creates and edits the matrix spike file of a method.
#include "reffiles/matrix_spike_editor.h"

#include <optional>

#include "core/audit_log.h"
#include "core/error_window.h"
#include "core/name_list.h"
#include "core/program.h"
#include "platform/files.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

namespace field = fields::matrix_spike_entry;
namespace selection = fields::name_list_selection;

void Say(Program& p, int row, int col, const std::string& text) {
  p.con.color = 0x07;
  p.con.PrintAt(row, col, text);
}

// A typed number as the file keeps it: trailing blanks dropped, right-aligned in the field.
std::string Aligned(std::string_view answer, size_t width) { return RightAlign(TrimRight(answer), width); }

std::string Answer(Program& p, FieldId id, size_t width) {
  std::string answer = Blanks(width);
  p.form.EditKeepingShown(id, answer);
  return answer;
}

// An entry number is the compound's number in the quan report: a whole number (0 ends a new file).
// Letters would be stored as they are and match no compound.
std::string EntryNumberCheck(std::string_view answer) {
  if (AllBlank(answer) || ReadNumber(answer, NumberKind::Whole)) return "";
  return "The entry number is a whole number such as 12 - type it again.";
}

// A new spike concentration is a number above 0.
std::string NewConcentrationCheck(std::string_view answer) {
  const std::optional<double> value = ReadNumber(answer, NumberKind::Decimal);
  if (!value) return "The concentration is a number such as 50 - type it again.";
  if (!(*value > 0)) return "The concentration must be above 0 - type it again.";
  return "";
}

// On an existing entry, Enter alone or 0 keeps the old concentration; other answers must be numbers.
std::string ChangedConcentrationCheck(std::string_view answer) {
  if (AllBlank(answer) || ReadNumber(answer, NumberKind::Decimal)) return "";
  return "The concentration is a number such as 50, or Enter alone to keep it.";
}

void NewFile(Program& p, const std::string& code, const std::string& path) {
  // The old file stays until the last entry is typed; then the new one takes its place whole.
  const FileUpdateLock lock(path);
  StagedRecordFile file(path, kMatrixSpikeRecord, StagedRecordFile::Start::Empty);
  p.form.Show(screens::kMatrixSpikeEntry);
  p.form.Put(field::kListCode, code);
  long n = 0;
  for (;;) {
    MatrixSpikeEntry e;
    const std::string number = p.form.EditChecked(field::kQuanEntryNumber, 3, EntryNumberCheck);
    if (Val(number) == 0) break;
    e.QuanEntryNumber = Aligned(number, 3);
    e.CompoundName = p.form.Edit(field::kCompoundName, 30);
    e.CompoundCode = p.form.Edit(field::kCompoundCode, 4);
    std::string concentration;
    for (;;) {
      concentration = p.form.Edit(field::kSpikeConcentration, 4);
      for (FieldId f :
           {field::kQuanEntryNumber, field::kCompoundName, field::kCompoundCode, field::kSpikeConcentration})
        p.form.Clear(f);
      const std::string reason = NewConcentrationCheck(concentration);
      if (reason.empty()) break;
      p.form.Refuse(reason);
    }
    e.SpikeConcentration = Aligned(concentration, 4);
    file.Write(++n, FormatMatrixSpikeEntry(e));
  }
  CommitRecorded(p, file, "matrix spike file");
}

// Walks every entry once: E edits all four fields, U only the concentration.
void EditEntries(Program& p, const std::string& code, const std::string& path, bool everyField) {
  p.form.Show(screens::kMatrixSpikeEntry);
  Say(p, 16, 46, "Current value");
  p.form.Put(field::kListCode, code);
  const FileUpdateLock lock(path);
  StagedRecordFile file(path, kMatrixSpikeRecord, StagedRecordFile::Start::Existing);
  const long count = file.Count();
  for (long k = 1; k <= count; ++k) {
    MatrixSpikeEntry e = ParseMatrixSpikeEntry(file.Read(k));
    p.form.Put(field::kQuanEntryNumber, e.QuanEntryNumber);
    p.form.Put(field::kCompoundName, e.CompoundName);
    p.form.Put(field::kCompoundCode, e.CompoundCode);
    p.form.Put(field::kSpikeConcentration, e.SpikeConcentration);
    if (everyField) {
      // Any typed whole number is taken, even 0; only Enter alone keeps the old one.
      const std::string number = p.form.EditKeepingShownChecked(field::kQuanEntryNumber, e.QuanEntryNumber,
                                                                EntryNumberCheck);
      if (!AllBlank(number)) e.QuanEntryNumber = Aligned(number, 3);
      const std::string name = Answer(p, field::kCompoundName, 30);
      if (!FirstBlank(name, 3)) e.CompoundName = name;
      const std::string compound = Answer(p, field::kCompoundCode, 4);
      if (!AllBlank(compound)) e.CompoundCode = compound;
    }
    const std::string concentration =
        p.form.EditKeepingShownChecked(field::kSpikeConcentration, e.SpikeConcentration, ChangedConcentrationCheck);
    if (!AllBlank(concentration) && Val(concentration) != 0) e.SpikeConcentration = Aligned(concentration, 4);
    file.Write(k, FormatMatrixSpikeEntry(e));
  }
  CommitRecorded(p, file, "matrix spike file");
}

}  // namespace

void EditMatrixSpikeFile(Program& p) {
  p.form.Show(screens::kNameListSelection);
  Say(p, 13, 20, "New file or Edit or Update conc");
  Say(p, 13, 54, "(N/E/U)");
  std::string code;
  for (;;) {
    code = p.form.Edit(selection::kListCode, 2);
    if (AllBlank(code)) continue;
    if (ValidListCode(code)) break;
    p.con.Beep();  // the code names the file: one character (or a path separator) cannot
  }
  code = Upper(code);
  p.sample.ListCode = code;
  const std::string path = p.settings.FilesDir + MatrixSpikeFileName(code);
  std::string mode;
  do {
    // The selection screen's matrix field takes the letter of the mode here.
    mode = Upper(p.form.Edit(selection::kMatrix, 1));
  } while (mode != "N" && mode != "E" && mode != "U");

  if (mode != "N" && ReportIfMissing(p, path)) {
    return;
  }
  if (mode == "N") {
    Say(p, 17, 20, "Enter '0' for QUAN REPORT ENTRY NUMBER to");
    Say(p, 18, 20, "terminate input.");
  } else if (mode == "U") {
    Say(p, 17, 20, "Enter the new concentration value or");
    Say(p, 18, 20, "hit return to leave the value unchanged.");
  } else {
    Say(p, 17, 20, "Enter the new field entry or hit return");
    Say(p, 18, 20, "to leave the current entry unchanged.");
  }
  Say(p, 20, 20, "Press any key to continue");
  p.con.SetCursorShape(CursorShape::Hidden);
  p.con.WaitKey();

  if (mode == "N")
    NewFile(p, code, path);
  else
    EditEntries(p, code, path, mode == "E");
}

}  // namespace chemrep
