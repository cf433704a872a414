// Builds the batch list of quan files and their sample parameters.
#include "reffiles/batch_list_editor.h"

#include <array>
#include <string>

#include <optional>

#include "core/audit_log.h"
#include "core/batch_list.h"
#include "core/program.h"
#include "platform/files.h"
#include "reffiles/name_list_selection.h"
#include "screen/key_reader.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

namespace field = fields::batch_entry;

// The fields whose values carry over from one entry to the next, in the order they are asked, with
// the value of the entry each one gives.
struct CarriedField {
  FieldId id;
  std::string BatchEntry::*value;
};
constexpr std::array<CarriedField, 8> kCarried = {{
    {field::kBlankFileId, &BatchEntry::BlankFileId},
    {field::kClientName, &BatchEntry::ClientName},
    {field::kLabSampleNumber, &BatchEntry::LabSampleNumber},
    {field::kClientSampleNumber, &BatchEntry::ClientSampleNumber},
    {field::kDateReceived, &BatchEntry::DateReceived},
    {field::kDateSampled, &BatchEntry::DateSampled},
    {field::kDateExtracted, &BatchEntry::DateExtracted},
    {field::kDateAnalysed, &BatchEntry::DateAnalysed},
}};

std::string Answer(Program& p, FieldId id) {
  std::string answer = Blanks(p.form.Width(id));
  p.form.EditKeepingShown(id, answer);
  return answer;
}

// A dilution factor: asked until a number above 0 is typed (Enter alone is asked again), so every
// entry gets its own factors. The number typed is the one kept, even after leading blanks: taking
// the previous entry's factor there would store a blank factor for the first entry. Text that is no
// number (2x, 1,5) would be computed as another factor and printed as typed. Right-aligned.
std::string Dilution(Program& p, FieldId id) {
  std::string answer;
  for (;;) {
    answer = Answer(p, id);
    const std::optional<double> factor = ReadNumber(answer, NumberKind::Decimal);
    if (factor && *factor > 0) break;
    p.form.Refuse(factor || AllBlank(answer) ? "A dilution factor must be a number above 0 - type it again."
                                             : "A dilution factor is a number such as 2 or 0.5 - type it again.");
  }
  return RightAlign(Trim(answer), p.form.Width(id));
}

void DrawWarning(Program& p) {
  static const char* const kLines[] = {
      "                     WARNING                    ",
      "                                                ",
      " While running in batch mode, CHEMREP does not  ",
      " offer the option to edit the result values.    ",
      " You will therefore have to edit the quan files ",
      " using an ASCII text processor such as WORDSTAR ",
      " (tm) in it's non-document mode before running  ",
      " CHEMREP. CHEMREP also expects all relevent     ",
      " files to be present and will halt with an error",
      " message if a file is not present.              ",
      "                                                ",
      "          press any key to continue             ",
  };
  p.con.color = 0x78;
  p.con.PrintAt(5, 15, "\xC9" + std::string(48, '\xCD') + "\xBB");
  int row = 6;
  for (const char* line : kLines) p.con.PrintAt(row++, 15, "\xBA" + std::string(line) + "\xBA");
  p.con.PrintAt(18, 15, "\xC8" + std::string(48, '\xCD') + "\xBC");
  p.con.color = 0x07;
}

// A list that holds records is replaced only when the analyst says so, told how many it holds and how
// many take their place; true when the list typed is to be saved.
bool ReplaceAsked(Program& p, long held, long typed) {
  if (held == 0) return true;
  const std::string records = held == 1 ? "1 record" : std::to_string(held) + " records";
  const std::string with = typed == 0   ? "an empty list"
                           : typed == 1 ? "the 1 typed"
                                        : "the " + std::to_string(typed) + " typed";
  p.form.Note(std::string(kBatchFileName) + " holds " + records + ": replace them with " + with + "? (y/n)");
  p.con.SetCursorShape(CursorShape::Hidden);
  const bool replace = WaitForLetter(p.con, "YN") == 'Y';
  p.con.SetCursorShape(CursorShape::Underline);
  if (!replace) p.form.Note(std::string(kBatchFileName) + " kept as it was. Press any key.");
  return replace;
}

}  // namespace

void EditBatchList(Program& p) {
  p.form.Show(screens::kBatchEntry);
  // The new list takes the place of an earlier one when the dialogue ends; until then that one stays.
  const FileUpdateLock lock(kBatchFileName);
  StagedRecordFile file(kBatchFileName, kBatchRecord, StagedRecordFile::Start::Empty);
  const long held = StagedRecordFile(kBatchFileName, kBatchRecord, StagedRecordFile::Start::Existing).Count();
  // The values as given for the previous entry (blank before the first one).
  BatchEntry previous;
  for (const CarriedField& f : kCarried) previous.*f.value = Blanks(p.form.Width(f.id));
  previous.MatrixCode = Blanks(p.form.Width(field::kMatrix));

  for (long n = 1;; ++n) {
    p.form.Put(field::kEntryNumber, EntryNumberText(n));  // whole also from 100 on
    BatchEntry e;
    for (;;) {
      e.QuanFileName = p.form.Edit(field::kQuanFileName, p.form.Width(field::kQuanFileName));
      if (FirstBlank(e.QuanFileName, 3)) {
        if (!ReplaceAsked(p, held, n - 1)) {
          p.con.WaitKey();
          return;
        }
        CommitRecorded(p, file, "batch list");
        DrawWarning(p);
        p.con.WaitKey();
        return;
      }
      if (e.QuanFileName.find('.') != std::string::npos) break;
      p.form.Refuse("Type a quan file name with its extension, such as SAMPLE1.VO.");
    }
    for (const CarriedField& f : kCarried) {
      const std::string answer = Answer(p, f.id);
      if (!FirstBlank(answer, 3)) previous.*f.value = answer;
    }
    for (;;) {
      const std::string answer = Answer(p, field::kMatrix);
      const std::string value = Upper(AllBlank(answer) ? previous.MatrixCode : answer);
      if (value == "S" || value == "W" || value == "A") {
        previous.MatrixCode = value;
        break;
      }
      p.form.Refuse("Type S (soil), W (water) or A (air).");
    }
    for (const CarriedField& f : kCarried) e.*f.value = previous.*f.value;
    e.MatrixCode = previous.MatrixCode;
    e.SampleDilution = Dilution(p, field::kSampleDilution);
    e.SurrogateDilutionText = Dilution(p, field::kSurrogateDilution);
    file.Write(n, FormatBatchEntry(e));
  }
}

}  // namespace chemrep
