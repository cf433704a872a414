// Creates, edits and extends the compound name lists of the methods.
#include "reffiles/name_list_editor.h"

#include <optional>
#include <string>

#include "core/audit_log.h"
#include "core/error_window.h"
#include "core/name_list.h"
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

namespace field = fields::name_list_entry;

void Say(Program& p, int row, int col, const std::string& text) {
  p.con.color = 0x07;
  p.con.PrintAt(row, col, text);
}

// What the new entries of a create or add run receive, and whether each was asked for yet.
struct NewEntryValues {
  bool ask = false;  // create mode (or an empty list in add mode): ask on the first entry
  bool unitsAsked = false, multiplierAsked = false;
  std::string units = Blanks(32), multiplier = Blanks(4);
};

void EntryLoop(Program& p, StagedRecordFile& file, const NameListChoice& list, long count, NewEntryValues& values) {
  Say(p, 6, 35, "MATRIX: " + list.matrixWord);
  for (;;) {
    const long number = ++count;
    p.form.Put(field::kListCode, list.code);
    p.form.Put(field::kEntryNumber, EntryNumberText(number));
    if (number > kMaxNameListEntries) break;
    NameListEntry e;
    e.Mdl = p.form.EditChecked(field::kMdl, 7, NewMdlCheck);
    if (Val(e.Mdl) == 0) break;
    if (values.ask && !values.unitsAsked) {
      values.units = p.form.Edit(field::kUnits, 32);
      values.unitsAsked = true;
    }
    e.Units = values.units;
    e.CompoundName = p.form.Edit(field::kCompoundName, 30);
    e.CompoundCode = p.form.Edit(field::kCompoundCode, 4);
    e.CasNumber = RightAlign(TrimRight(p.form.Edit(field::kCasNumber, 11)), 11);
    if (values.ask && !values.multiplierAsked) {
      values.multiplier = p.form.EditChecked(field::kBaseMultiplier, 4, [](std::string_view answer) -> std::string {
        const std::optional<double> value = ReadNumber(answer, NumberKind::Decimal);
        if (!value) return "The base multiplier is a number such as 1 - type it again.";
        if (*value == 0) return "The base multiplier cannot be 0 - type it again.";
        return "";
      });
      values.multiplierAsked = true;
    }
    e.BaseMultiplier = values.multiplier;
    file.Write(number, FormatNameListEntry(e));
    for (FieldId f : {field::kEntryNumber, field::kMdl, field::kCompoundName, field::kCompoundCode, field::kCasNumber})
      p.form.Clear(f);
  }
  CommitRecorded(p, file, "name list");
}

void CreateList(Program& p, const NameListChoice& list, const std::string& path) {
  Say(p, 17, 14, "Proceeding at this point will erase compound list");
  Say(p, 18, 14, list.fileName + " and create a new compound list.");
  Say(p, 20, 16, "Press RETURN to continue - any other key to abort");
  p.con.SetCursorShape(CursorShape::Hidden);
  if (p.con.WaitKey() != kEnter) {
    p.con.SetCursorShape(CursorShape::Underline);
    return;
  }
  // The new list is created in upper case and takes the place of the old one (whatever case its name
  // has) when the last entry is typed; until then the old list stays.
  const FileUpdateLock lock(path);
  StagedRecordFile file(path, kNameListRecord, StagedRecordFile::Start::Empty);
  p.form.Show(screens::kNameListEntry);
  NewEntryValues values;
  values.ask = true;
  EntryLoop(p, file, list, 0, values);
}

void AddToList(Program& p, const NameListChoice& list, const std::string& path) {
  if (ReportIfMissing(p, path)) return;
  Say(p, 17, 14, "New compound-list names will be added to the ");
  Say(p, 18, 14, "existing list, " + list.fileName);
  Say(p, 20, 20, "Enter '0' for MDL to terminate session.");
  p.con.SetCursorShape(CursorShape::Hidden);
  p.con.WaitKey();
  const FileUpdateLock lock(path);
  StagedRecordFile file(path, kNameListRecord, StagedRecordFile::Start::Existing);
  const long count = file.Count();
  if (RefuseLongNameList(p, path, count)) return;
  NewEntryValues values;
  if (count == 0) {
    // An empty list has no entry 1 to copy from: the units and multiplier are asked as in create mode.
    values.ask = true;
  } else {
    const NameListEntry first = ParseNameListEntry(file.Read(1));
    values.units = first.Units;
    values.multiplier = first.BaseMultiplier;
  }
  p.form.Show(screens::kNameListEntry);
  if (!values.ask) {
    p.form.Put(field::kUnits, values.units);
    p.form.Put(field::kBaseMultiplier, values.multiplier);
  }
  EntryLoop(p, file, list, count, values);
}

// Asks for an entry number until it is 0 or blank (the end: returns 0) or names an entry of the list.
long AskEntryNumber(Program& p, long count) {
  for (;;) {
    const std::string answer = p.form.Edit(field::kEntryNumber, 3);
    if (AllBlank(answer)) return 0;
    const std::optional<double> n = ReadNumber(answer, NumberKind::Whole);
    if (n && *n == 0) return 0;
    if (n && *n >= 1 && *n <= static_cast<double>(count)) return static_cast<long>(*n);
    p.form.Refuse(count == 0 ? std::string("The list has no entries: type 0 to end.")
                             : "Type an entry number from 1 to " + std::to_string(count) + ", or 0 to end.");
  }
}

// Waits for Y, N or Q in either case and returns it in upper case.
char AskYesNextQuit(Program& p) {
  Say(p, 21, 18, "EDIT (Yes/Next/Quit) : ");
  p.con.Put(20, 40, ' ', 0x78);
  p.con.SetCursorShape(CursorShape::Hidden);
  return WaitForLetter(p.con, "YNQ");
}

// On an existing entry a number field keeps its value for Enter alone or 0; other text must be a number.
std::string KeptNumberCheck(std::string_view answer) {
  if (AllBlank(answer) || ReadNumber(answer, NumberKind::Decimal)) return "";
  return "Type a number, or Enter alone to keep the value shown.";
}

void EditEntry(Program& p, NameListEntry& e) {
  std::string answer = p.form.EditKeepingShownChecked(field::kMdl, e.Mdl, KeptNumberCheck);
  if (Val(answer) != 0) e.Mdl = answer;
  answer = Blanks(32);
  p.form.EditKeepingShown(field::kUnits, answer);
  if (!AllBlank(answer)) e.Units = answer;
  answer = Blanks(30);
  p.form.EditKeepingShown(field::kCompoundName, answer);
  if (!AllBlank(answer)) e.CompoundName = answer;
  answer = Blanks(4);
  p.form.EditKeepingShown(field::kCompoundCode, answer);
  if (!AllBlank(answer)) e.CompoundCode = answer;
  answer = Blanks(11);
  p.form.EditKeepingShown(field::kCasNumber, answer);
  e.CasNumber = RightAlign(TrimRight(AllBlank(answer) ? e.CasNumber : answer), 11);
  answer = p.form.EditKeepingShownChecked(field::kBaseMultiplier, e.BaseMultiplier, KeptNumberCheck);
  if (Val(answer) != 0) e.BaseMultiplier = answer;
}

void EditList(Program& p, const NameListChoice& list, const std::string& path) {
  if (ReportIfMissing(p, path)) return;
  Say(p, 17, 14, "EDITING AN ENTRY:   as the cursor is positioned");
  Say(p, 18, 14, "on a field for input - the field is not cleared.");
  Say(p, 19, 14, "Pressing RETURN will retain the original value.");
  Say(p, 20, 14, "Enter '0' for MDL to end editing session.");
  p.con.SetCursorShape(CursorShape::Hidden);
  p.con.WaitKey();
  // A list longer than the tables opens too: its entries can still be corrected before it is shortened.
  const FileUpdateLock lock(path);
  StagedRecordFile file(path, kNameListRecord, StagedRecordFile::Start::Existing);
  const long count = file.Count();
  p.form.Show(screens::kNameListEntry);
  p.form.Put(field::kListCode, list.code);
  Say(p, 6, 15, "MATRIX: " + list.matrixWord);
  Say(p, 6, 45, "COMPOUND NUMBER TO EDIT");
  Say(p, 16, 60, "FILE HAS");
  Say(p, 17, 60, std::to_string(count) + " ENTRIES");

  long number = AskEntryNumber(p, count);
  while (number != 0) {
    NameListEntry e = ParseNameListEntry(file.Read(number));
    p.form.Put(field::kMdl, e.Mdl);
    p.form.Put(field::kUnits, e.Units);
    p.form.Put(field::kCompoundName, e.CompoundName);
    p.form.Put(field::kCompoundCode, e.CompoundCode);
    p.form.Put(field::kCasNumber, e.CasNumber);
    p.form.Put(field::kBaseMultiplier, e.BaseMultiplier);
    char answer;
    while ((answer = AskYesNextQuit(p)) == 'Y') {
      Say(p, 21, 18, Blanks(36));
      EditEntry(p, e);
      file.Write(number, FormatNameListEntry(e));
    }
    if (answer == 'Q') break;
    ++number;
    p.form.Put(field::kEntryNumber, EntryNumberText(number));
    if (number > count) {
      p.con.Beep();
      number = AskEntryNumber(p, count);
    }
  }
  CommitRecorded(p, file, "name list");
}

}  // namespace

void EditNameList(Program& p, NameListMode mode) {
  const std::optional<NameListChoice> list = SelectNameList(p, BlankCode::Returns);
  if (!list) return;
  const std::string path = p.settings.FilesDir + list->fileName;
  switch (mode) {
    case NameListMode::Create: CreateList(p, *list, path); break;
    case NameListMode::Add: AddToList(p, *list, path); break;
    case NameListMode::Edit: EditList(p, *list, path); break;
  }
}

}  // namespace chemrep
