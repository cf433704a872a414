// Inserts and deletes name list entries through NAMES.TMP.
#include "reffiles/namedel.h"

#include "platform/files.h"
#include "reffiles/namefile.h"
#include "shell/chemrep.h"
#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {
namespace {

constexpr int kFieldCode = 1, kFieldNumber = 2, kFieldMdl = 3, kFieldUnits = 4, kFieldName = 5, kFieldCompound = 6,
              kFieldCas = 7, kFieldMultiplier = 8;

void Say(Program& p, int row, int col, const std::string& text) {
  p.con.color = 0x07;
  p.con.PrintAt(row, col, text);
}

void ShowEntry(Program& p, long number, const NameListEntry& e) {
  for (int f = kFieldNumber; f <= kFieldMultiplier; ++f) ClearField(p, f);
  PutField(p, kFieldNumber, EntryNumberText(number));
  PutField(p, kFieldMdl, e.Mdl);
  PutField(p, kFieldUnits, e.Units);
  PutField(p, kFieldName, e.CompoundName);
  PutField(p, kFieldCompound, e.CompoundCode);
  PutField(p, kFieldCas, e.CasNumber);
  PutField(p, kFieldMultiplier, e.BaseMultiplier);
}

// Asks for an entry to insert as number q before old entry `before`, with `remaining` old entries
// (the shown one included) still to come; nothing when abandoned.
std::optional<NameListEntry> AskInsertion(Program& p, long q, long remaining, const NameListEntry& before) {
  for (int f : {kFieldNumber, kFieldMdl, kFieldName, kFieldCompound, kFieldCas}) ClearField(p, f);
  PutField(p, kFieldNumber, EntryNumberText(q));
  if (q + remaining > kMaxNameListEntries) {
    // Every old entry still to come may be kept, so the new list could not hold one more.
    ShowNotice(p, {"A name list holds at most " + std::to_string(kMaxNameListEntries) + " entries.",
                   "No entry can be inserted here: delete entries first."});
    return std::nullopt;
  }
  NameListEntry e;
  e.Mdl = EditField(p, kFieldMdl, 7);
  if (Val(e.Mdl) == 0) return std::nullopt;
  e.CompoundName = EditField(p, kFieldName, 30);
  e.CompoundCode = EditField(p, kFieldCompound, 4);
  e.CasNumber = RightAlign(TrimRight(EditField(p, kFieldCas, 11)), 11);
  e.Units = before.Units;
  e.BaseMultiplier = before.BaseMultiplier;
  return e;
}

// Walks the old list into NAMES.TMP and, on the analyst's confirmation, puts the new list in its place.
void Walk(Program& p, const NameListChoice& list, const std::string& path, const std::string& tempPath) {
  // A list longer than the tables is walked too: deleting is how it is brought back within them.
  RecordFile old(path, kNameListRecord, RecordFile::Mode::ReadOnly);
  const long count = old.Count();
  RecordFile temp(tempPath, kNameListRecord, RecordFile::Mode::Create);

  ShowScreen(p, 11);
  PutField(p, kFieldCode, list.code);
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
    switch (WaitForLetter(p, "KDI")) {
      case 'K':
        temp.Write(q++, FormatNameListEntry(e));
        ++k;
        break;
      case 'D': ++k; break;
      default:
        // An inserted entry goes before the shown one, which is presented again afterwards (also when
        // the insertion is abandoned), so several can be inserted and none is lost.
        if (const std::optional<NameListEntry> added = AskInsertion(p, q, count - k + 1, e))
          temp.Write(q++, FormatNameListEntry(*added));
        break;
    }
  }

  Say(p, 21, 11, Blanks(33));
  Say(p, 21, 11, "No more records to process.");
  Say(p, 22, 11, "Confirm all insertions/deletions correct (y/n) ");
  p.con.SetCursorShape(CursorShape::Underline);
  const char answer = WaitForLetter(p, "YN");
  old.Close();
  if (answer == 'Y') temp.Sync();  // the new list is on the disk before it takes the old one's place
  temp.Close();
  if (answer == 'Y') {
    // One rename puts the new list in place of the old: at no moment is the list missing.
    RenameFile(tempPath, path);
  } else {
    RemoveFile(tempPath);
  }
}

}  // namespace

void InsertDeleteNameList(Program& p) {
  const std::optional<NameListChoice> list = SelectNameList(p, false);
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
  WaitKey(p);
  const std::string tempPath = p.settings.FilesDir + "NAMES.TMP";
  try {
    Walk(p, *list, path, tempPath);
  } catch (const Failure&) {
    // The old list is untouched; the half-written copy is of no use to anyone.
    try {
      RemoveFile(tempPath);
    } catch (const Failure&) {
    }
    throw;
  }
}

}  // namespace chemrep
