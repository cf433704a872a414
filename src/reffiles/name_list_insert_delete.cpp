// Inserts and deletes name list entries: the new list is built beside the old one and replaces it whole.
#include "reffiles/name_list_insert_delete.h"

#include <optional>
#include <string>

#include "core/audit_log.h"
#include "core/error_window.h"
#include "core/name_list.h"
#include "core/program.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "reffiles/name_list_selection.h"
#include "screen/key_reader.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

namespace field = fields::name_list_entry;

void Say(Program& p, int row, int col, const std::string& text) {
  p.con.color = 0x07;
  p.con.PrintAt(row, col, text);
}

void ShowEntry(Program& p, long number, const NameListEntry& e) {
  for (FieldId f : {field::kEntryNumber, field::kMdl, field::kUnits, field::kCompoundName, field::kCompoundCode,
                    field::kCasNumber, field::kBaseMultiplier})
    p.form.Clear(f);
  p.form.Put(field::kEntryNumber, EntryNumberText(number));
  p.form.Put(field::kMdl, e.Mdl);
  p.form.Put(field::kUnits, e.Units);
  p.form.Put(field::kCompoundName, e.CompoundName);
  p.form.Put(field::kCompoundCode, e.CompoundCode);
  p.form.Put(field::kCasNumber, e.CasNumber);
  p.form.Put(field::kBaseMultiplier, e.BaseMultiplier);
}

// Asks for an entry to insert as number q before old entry `before`, with `remaining` old entries
// (the shown one included) still to come; nothing when abandoned.
std::optional<NameListEntry> AskInsertion(Program& p, long q, long remaining, const NameListEntry& before) {
  for (FieldId f : {field::kEntryNumber, field::kMdl, field::kCompoundName, field::kCompoundCode, field::kCasNumber})
    p.form.Clear(f);
  p.form.Put(field::kEntryNumber, EntryNumberText(q));
  if (q + remaining > kMaxNameListEntries) {
    // Every old entry still to come may be kept, so the new list could not hold one more.
    ShowNotice(p, {"A name list holds at most " + std::to_string(kMaxNameListEntries) + " entries.",
                   "No entry can be inserted here: delete entries first."});
    return std::nullopt;
  }
  NameListEntry e;
  e.Mdl = p.form.EditChecked(field::kMdl, 7, NewMdlCheck);
  if (Val(e.Mdl) == 0) return std::nullopt;
  e.CompoundName = p.form.Edit(field::kCompoundName, 30);
  e.CompoundCode = p.form.Edit(field::kCompoundCode, 4);
  e.CasNumber = RightAlign(TrimRight(p.form.Edit(field::kCasNumber, 11)), 11);
  e.Units = before.Units;
  e.BaseMultiplier = before.BaseMultiplier;
  return e;
}

// Walks the old list into a new one and, on the analyst's confirmation, puts the new list in its place.
void Walk(Program& p, const NameListChoice& list, const std::string& path) {
  const FileUpdateLock lock(path);
  // A list longer than the tables is walked too: deleting is how it is brought back within them.
  const StagedRecordFile old(path, kNameListRecord, StagedRecordFile::Start::Existing);
  const long count = old.Count();
  StagedRecordFile fresh = old;  // the new list, saved under the old one's name
  fresh.Clear();

  p.form.Show(screens::kNameListEntry);
  p.form.Put(field::kListCode, list.code);
  Say(p, 6, 15, "MATRIX: " + list.matrixWord);
  Say(p, 6, 50, "COMPOUND NUMBER");
  Say(p, 16, 60, "FILE HAS");
  Say(p, 17, 60, std::to_string(count) + " ENTRIES");

  long q = 1;
  for (long k = 1; k <= count;) {
    const NameListEntry e = ParseNameListEntry(old.Read(k));
    ShowEntry(p, k, e);
    Say(p, 21, 22, "Keep/Insert/Delete");
    p.con.Put(20, 40, ' ', 0x78);
    p.con.SetCursorShape(CursorShape::Hidden);
    switch (WaitForLetter(p.con, "KDI")) {
      case 'K':
        fresh.Write(q++, FormatNameListEntry(e));
        ++k;
        break;
      case 'D': ++k; break;
      default:
        // An inserted entry goes before the shown one, which is presented again afterwards (also when
        // the insertion is abandoned), so several can be inserted and none is lost.
        if (const std::optional<NameListEntry> added = AskInsertion(p, q, count - k + 1, e))
          fresh.Write(q++, FormatNameListEntry(*added));
        break;
    }
  }

  Say(p, 21, 11, Blanks(33));
  Say(p, 21, 11, "No more records to process.");
  Say(p, 22, 11, "Confirm all insertions/deletions correct (y/n) ");
  p.con.SetCursorShape(CursorShape::Underline);
  // The new list takes the place of the old one whole, under the old one's name; "n" leaves the old
  // list as it was.
  if (WaitForLetter(p.con, "YN") == 'Y') CommitRecorded(p, fresh, "name list insert/delete");
}

}  // namespace

void InsertDeleteNameList(Program& p) {
  const std::optional<NameListChoice> list = SelectNameList(p, BlankCode::AskedAgain);
  if (!list) return;
  const std::string path = p.settings.FilesDir + list->fileName;
  if (ReportIfMissing(p, path)) {
    return;
  }
  Say(p, 17, 14, "INSERTING/DELETING AN ENTRY: Each record is presented");
  Say(p, 18, 14, "in sequence for deletion.  Pressing 'K' will keep the");
  Say(p, 19, 14, "record.          Pressing 'D' will delete the record.");
  Say(p, 20, 14, "Pressing 'I' will insert before the displayed record.");
  p.con.SetCursorShape(CursorShape::Hidden);
  p.con.WaitKey();
  Walk(p, *list, path);
}

}  // namespace chemrep
