// The program settings: CHEMREP.CFG read at start-up, and the settings screen that edits and saves it.
#include "config/settings_file.h"

#include <optional>

#include "core/audit_log.h"
#include "core/program.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "screen/key_reader.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

constexpr int kSettingsVersion = 11;

// A number item: blanks around an optional sign and digits; nullopt when it is anything else.
std::optional<long> NumberItem(const std::string& item) {
  const std::string t = Trim(item);
  if (t.empty()) return std::nullopt;
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i >= t.size()) return std::nullopt;
  long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9' || v > 100000) return std::nullopt;
    v = v * 10 + (t[i] - '0');
  }
  return t[0] == '-' ? -v : v;
}

}  // namespace

std::string NormaliseDirectory(std::string_view typed) {
  std::string dir(typed);
  for (char& c : dir)
    if (c == '\\') c = '/';
  if (dir.size() > 1 && dir.back() != '/') dir += '/';
  return dir;
}

std::string SettingsLine(const Settings& s) {
  return " " + std::to_string(kSettingsVersion) + " ," + s.FilesDir + "," + s.QuanDir + "," + s.PrintJValues + "," +
         s.LinesPerPage + "," + s.PrintCas + "," + s.UJCutoff + "," + s.PrintSurrogates + "," + s.PrintDilution +
         "," + s.PrintMoisture + "," + s.TwoColumns + ", " + std::to_string(s.UseCode) + " \r\n";
}

SettingsLoad LoadSettings(Program& p) { return ReadSettingsFile(p.settings); }

SettingsLoad ReadSettingsFile(Settings& loaded) {
  if (!CanRead("CHEMREP.CFG")) return SettingsLoad::Missing;
  std::vector<std::string> lines;
  try {
    lines = ReadTextLines("CHEMREP.CFG");
  } catch (const Failure&) {
    return SettingsLoad::Old;  // unreadable: the defaults stay, as for an old file
  }
  if (lines.empty()) return SettingsLoad::Old;
  std::vector<std::string> items;
  std::string item;
  for (char c : lines[0]) {
    if (c == ',') {
      items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  items.push_back(item);
  if (NumberItem(items[0]) != kSettingsVersion) return SettingsLoad::Old;
  // A file of the right version that ends early or holds items that cannot be read is treated like an
  // old file: the defaults stay in effect.
  if (items.size() < 12) return SettingsLoad::Old;
  const std::optional<long> useCode = NumberItem(items[11]);
  if (!useCode) return SettingsLoad::Old;
  auto text = [&](size_t i) { return TrimLeft(items[i]); };
  Settings s;
  // Blanks around a directory are no part of it (the settings screen never stores them either).
  s.FilesDir = NormaliseDirectory(Trim(items[1]));
  s.QuanDir = NormaliseDirectory(Trim(items[2]));
  s.PrintJValues = text(3);
  s.LinesPerPage = text(4);
  s.PrintCas = text(5);
  s.UJCutoff = text(6);
  s.PrintSurrogates = text(7);
  s.PrintDilution = text(8);
  s.PrintMoisture = text(9);
  s.TwoColumns = text(10);
  s.UseCode = static_cast<int16_t>(*useCode != 0 ? 1 : 0);
  loaded = s;
  return SettingsLoad::Loaded;
}

namespace {

namespace field = fields::settings;

// Edits a field with its shown value kept into a buffer of width blanks. The settings file separates
// its items with commas, so an answer holding one is refused with its reason and the field is asked
// again, showing the value it had; check may refuse other answers the same way.
std::string EditSettingsText(Program& p, FieldId field, size_t width, const std::string& shown,
                             const FormScreen::AnswerCheck& check = nullptr) {
  for (;;) {
    std::string answer = p.form.EditKeepingShown(field, width);
    std::string reason;
    if (answer.find(',') != std::string::npos)
      reason = "A setting cannot hold a comma - type it again.";
    else if (check)
      reason = check(answer);
    if (reason.empty()) return answer;
    p.form.Refuse(reason);
    p.form.Put(field, shown);
  }
}

// A directory typed on the screen: "\" is taken as "/"; Enter alone keeps the directory shown, and
// one character (such as ".") is the current directory. The field then shows what was taken.
void EditDirectory(Program& p, FieldId field, std::string& dir) {
  std::string typed = Trim(EditSettingsText(p, field, 30, dir));
  for (char& c : typed)
    if (c == '\\') c = '/';
  if (!typed.empty()) dir = typed.size() > 1 ? typed : std::string();
  p.form.Put(field, dir);
}

// The U/J cutoff is a percentage: blank keeps the value shown, anything else must be 0 to 100.
std::string CutoffCheck(std::string_view answer) {
  if (AllBlank(answer)) return "";
  const std::optional<double> value = ReadNumber(answer, NumberKind::Decimal);
  if (!value) return "The cutoff is a percentage such as 5 - type it again.";
  if (*value < 0 || *value > 100) return "The cutoff is a percentage from 0 to 100 - type it again.";
  return "";
}

// Y or N in either case sets the option; any other answer leaves it as it was.
void EditYesNo(Program& p, FieldId field, std::string& option) {
  const std::string answer = p.form.EditKeepingShown(field, 1);
  if (answer == "Y" || answer == "y") option = "Y";
  if (answer == "N" || answer == "n") option = "N";
  p.form.Put(field, option);
}

}  // namespace

void SettingsScreen(Program& p) {
  // The answers take effect only when they are saved: "n" leaves the settings of this run as they were.
  Settings s = p.settings;
  p.form.Show(screens::kSettings);
  p.form.Put(field::kFilesDir, s.FilesDir);
  p.form.Put(field::kQuanDir, s.QuanDir);
  p.form.Put(field::kPrintJValues, s.PrintJValues);
  p.form.Put(field::kUJCutoff, s.UJCutoff);
  p.form.Put(field::kLinesPerPage, s.LinesPerPage);
  p.form.Put(field::kTwoColumns, s.TwoColumns);
  p.form.Put(field::kPrintCas, s.PrintCas);
  p.form.Put(field::kPrintSurrogates, s.PrintSurrogates);
  p.form.Put(field::kPrintDilution, s.PrintDilution);
  p.form.Put(field::kPrintMoisture, s.PrintMoisture);
  p.form.Put(field::kUseCode, s.UseCode != 0 ? "Y" : "N");

  EditDirectory(p, field::kFilesDir, s.FilesDir);
  EditDirectory(p, field::kQuanDir, s.QuanDir);

  EditYesNo(p, field::kPrintJValues, s.PrintJValues);
  if (s.PrintJValues == "Y") {
    const std::string cutoff = EditSettingsText(p, field::kUJCutoff, 3, s.UJCutoff, CutoffCheck);
    if (!AllBlank(cutoff)) s.UJCutoff = cutoff;
  } else {
    s.UJCutoff = "1";
  }
  p.form.Put(field::kUJCutoff, s.UJCutoff);

  const std::string lines = EditSettingsText(p, field::kLinesPerPage, 2, s.LinesPerPage);
  if (!AllBlank(lines)) s.LinesPerPage = lines;
  if (Val(s.LinesPerPage) < 1) s.LinesPerPage = "40";
  p.form.Put(field::kLinesPerPage, s.LinesPerPage);

  EditYesNo(p, field::kTwoColumns, s.TwoColumns);
  std::string useCode = s.UseCode != 0 ? "Y" : "N";
  EditYesNo(p, field::kUseCode, useCode);
  s.UseCode = useCode == "Y" ? 1 : 0;
  EditYesNo(p, field::kPrintCas, s.PrintCas);
  EditYesNo(p, field::kPrintSurrogates, s.PrintSurrogates);
  EditYesNo(p, field::kPrintDilution, s.PrintDilution);
  EditYesNo(p, field::kPrintMoisture, s.PrintMoisture);

  s.FilesDir = NormaliseDirectory(s.FilesDir);
  s.QuanDir = NormaliseDirectory(s.QuanDir);

  const uint8_t oldColor = p.con.color;
  p.con.color = 0x0F;
  p.con.PrintAt(21, 30, "Save Configuration (y/n)");
  p.con.color = oldColor;
  if (WaitForLetter(p.con, "YN") == 'Y') {
    // A failure here reaches the main menu's trap; the old file stays whole.
    WriteFileAtomicRecorded(p, "settings", "CHEMREP.CFG", SettingsLine(s));
    p.settings = s;
  } else {
    p.pendingNote = "CHEMREP.CFG not saved: the settings stay as they were";
  }
}

}  // namespace chemrep
