// The steps shared by the laboratory's entry screen and the EPA data sheet.
#include "quan/entry_steps.h"

#include <tuple>

#include "core/batch_list.h"
#include "core/error_window.h"
#include "core/program.h"
#include "screen/key_reader.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {

std::optional<std::string> AskField(Program& p, FieldId field, size_t width) {
  std::string text = p.form.EditKeepingShown(field, width);
  if (FirstBlank(text, 3)) return std::nullopt;
  return text;
}

void ShowAnswer(Program& p, FieldId field, std::string_view text) {
  if (p.form.Shown() != screens::kEpaDataSheet) {
    p.form.Put(field, text);
    return;
  }
  const size_t width = p.form.Width(field);
  std::string shown = Left(TrimRight(text), width);
  shown.append(width - shown.size(), '.');
  p.form.Put(field, shown);
}

void ShowInvalidName(Program& p, const WindowText& why, const WindowText& more) {
  p.con.Beep();
  ScopedWindow window(p.windows, kSmallWindow, {20, 7}, kMessageStyle);
  for (const auto& [x, y, text] : {std::tuple(10, 1, std::string("Invalid filename")), std::tuple(why.x, 4, why.text),
                                   std::tuple(more.x, 5, more.text),
                                   std::tuple(2, 7, std::string("please reenter or rename your file")),
                                   std::tuple(6, 9, std::string("Press any key to continue."))}) {
    p.windows.MoveTo(x, y);
    p.windows.Print(text);
  }
  p.con.WaitKey();
}

void ShowInvalidName(Program& p) {
  ShowInvalidName(p, {1, "  file names require a two letter"}, {3, " extention   (ie:  .BN or .VO)"});
}

std::optional<EntryOutcome> AskQuanFileName(Program& p, FieldId field) {
  EntryMemory& m = p.entry;
  for (;;) {
    p.quan.GcEntryMode = false;
    const std::optional<std::string> typed = AskField(p, field, p.form.Width(field));
    if (typed) ShowAnswer(p, field, *typed);  // no characters of an older name stay visible
    const std::string name = typed ? Upper(*typed) : m.fileName;
    p.sample.QuanFileName = Pad(name, 14);
    m.fileName = name;

    bool accepted = false;
    if (const std::optional<std::string> code = ListCodeOfName(name)) {
      if (!CodeCanNameFiles(*code)) {
        // The code names reference files: it must not lead out of the files directory.
        ShowInvalidName(p);
        m.fileName = Blanks(8);
        continue;
      }
      p.sample.ListCode = *code;
      accepted = true;
    }
    if (name.find("GC.") != std::string::npos) {
      accepted = true;
      p.quan.GcEntryMode = true;
    }
    if (Upper(name).find("BATCH") != std::string::npos) {
      p.quan.BatchMode = true;
      p.sample.NameListFile = Pad(kBatchFileName, 14);
      if (ReportIfMissing(p, kBatchFileName)) {
        p.quan.BatchMode = false;
        continue;
      }
      return EntryOutcome::Batch;
    }
    if (!accepted) {
      if (FirstBlank(name, 3)) return EntryOutcome::Ended;
      ShowInvalidName(p);
      m.fileName = Blanks(8);  // a blank answer now ends the entry
      p.form.Note("Type a name with a two-letter extension, or press Enter alone to go back.");
      continue;
    }
    if (!p.quan.GcEntryMode && ReportIfMissing(p, p.settings.QuanDir + TrimRight(name), FileKind::Quan)) {
      // The missing name is forgotten, so that a blank answer now leads back to the menu.
      m.fileName = Blanks(8);
      p.form.Note("Type another quan file name, or press Enter alone to go back to the menu.");
      continue;
    }
    return std::nullopt;
  }
}

std::string AskDilution(Program& p, FieldId field, std::string& remembered, float multiplier, float& factor) {
  for (;;) {
    const std::optional<std::string> typed = AskField(p, field, p.form.Width(field));
    const std::string answer = typed ? *typed : remembered;
    const std::optional<double> value = ReadNumber(answer, NumberKind::Decimal);
    if (!value) {
      // Text that is no number (a decimal comma among them) would be computed as another factor.
      p.form.Refuse(typed ? "A dilution factor is a number such as 2 or 0.5 - type it again."
                          : "Type the dilution factor: a number above 0.");
      ShowAnswer(p, field, remembered);
      continue;
    }
    // Zero, negative factors (which would turn every result negative) and factors outside the
    // single-precision range are asked again.
    factor = FactorOf(*value, multiplier);
    if (!(factor > 0.0f)) {
      p.form.Refuse("A dilution factor must be a number above 0 - type it again.");
      ShowAnswer(p, field, remembered);
      continue;
    }
    remembered = answer;
    ShowAnswer(p, field, remembered);
    return Pad(remembered, 8);
  }
}

void AskMatrixLetter(Program& p, FieldId field, std::string& remembered, std::string_view letters) {
  for (;;) {
    std::string text = " ";
    p.form.EditKeepingShown(field, text);
    if (text != " ") remembered = Upper(text);
    if (!remembered.empty() && letters.find(remembered[0]) != std::string_view::npos) {
      p.sample.MatrixCode = remembered.substr(0, 1);
      return;
    }
  }
}

bool AskForChanges(Program& p) {
  p.con.color = 0x07;
  p.con.Fill(kRows - 1, 49, kCols - 49, ' ', 0x07);  // the question takes the place of the Esc note
  p.con.PrintAt(25, 50, "Any changes (y/n) ");
  return WaitForLetter(p.con, "YN") == 'Y';
}

}  // namespace chemrep
