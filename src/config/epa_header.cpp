// Keeps the EPA contract header in CHEMREP.EPA and edits it on its screen.
#include "config/epa_header.h"

#include <array>

#include "core/audit_log.h"
#include "core/program.h"
#include "platform/files.h"
#include "screen/key_reader.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

namespace field = fields::epa_header;

struct EpaItem {
  std::string EpaFields::*value;
  FieldId field;
  size_t width;
  size_t minimum;  // an answer shorter than this keeps the old value
};

// In the order of the file and of the fields of the EPA header screen.
const std::array<EpaItem, kEpaHeaderItems> kItems = {{
    {&EpaFields::EpaLabName, field::kLabName, 25, 2},
    {&EpaFields::EpaContract, field::kContract, 11, 2},
    {&EpaFields::EpaLabCode, field::kLabCode, 7, 2},
    {&EpaFields::EpaCaseNo, field::kCaseNo, 6, 2},
    {&EpaFields::EpaSasNo, field::kSasNo, 7, 2},
    {&EpaFields::EpaSdgNo, field::kSdgNo, 6, 2},
    {&EpaFields::EpaLevel, field::kLevel, 6, 1},
    {&EpaFields::EpaColumn, field::kColumn, 6, 1},
    {&EpaFields::EpaExtraction, field::kExtraction, 4, 2},
    {&EpaFields::EpaGpcCleanup, field::kGpcCleanup, 3, 1},
}};

std::string EpaPath(const Program& p) { return p.settings.FilesDir + "CHEMREP.EPA"; }

void ShowValue(Program& p, FieldId id, const std::string& value) {
  p.form.Put(id, TrimRight(value) + std::string(25, '.'));
}

}  // namespace

std::string EpaHeaderLine(const EpaFields& epa) {
  std::string line;
  for (const EpaItem& item : kItems) {
    if (!line.empty()) line += ',';
    line += Pad(epa.*item.value, item.width);
  }
  return line + "\r\n";
}

void ParseEpaHeaderLine(std::string_view line, EpaFields& epa) {
  for (const EpaItem& item : kItems) {
    const size_t comma = line.find(',');
    epa.*item.value = Pad(line.substr(0, comma), item.width);
    line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
  }
}

void LoadEpaHeader(Program& p) {
  if (!CanRead(EpaPath(p))) {
    ParseEpaHeaderLine("", p.epa);
    return;
  }
  const std::vector<std::string> lines = ReadTextLines(EpaPath(p));
  ParseEpaHeaderLine(lines.empty() ? std::string() : lines[0], p.epa);
}

void EditEpaHeader(Program& p) {
  p.form.Show(screens::kEpaHeader);
  for (const EpaItem& item : kItems) ShowValue(p, item.field, p.epa.*item.value);

  for (const EpaItem& item : kItems) {
    std::string& value = p.epa.*item.value;
    for (;;) {
      const std::string answer = TrimRight(p.form.EditKeepingShown(item.field, item.width));
      // The file separates its values with commas, so a value cannot hold one.
      if (answer.find(',') != std::string::npos) {
        p.con.Beep();
        ShowValue(p, item.field, value);
        continue;
      }
      if (answer.size() >= item.minimum) value = Pad(Upper(answer), item.width);
      break;
    }
    ShowValue(p, item.field, value);
  }

  p.con.PrintAt(17, 28, "UPDATE EPA HEADER FILE (Y/N)");
  if (WaitForLetter(p.con, "YN") == 'Y') {
    // A failure here reaches the main menu's trap; the old file stays whole.
    WriteFileAtomicRecorded(p, "EPA header", EpaPath(p), EpaHeaderLine(p.epa));
  }
}

}  // namespace chemrep
