// Keeps the EPA contract header in CHEMREP.EPA and edits it on its screen.
#include "config/epconfig.h"

#include <array>

#include "platform/files.h"
#include "shell/program.h"

namespace chemrep {
namespace {

struct EpaItem {
  std::string EpaFields::*field;
  size_t width;
  size_t minimum;  // an answer shorter than this keeps the old value
};

// In the order of the file and of the fields of screen 20.
const std::array<EpaItem, kEpaHeaderItems> kItems = {{
    {&EpaFields::EpaLabName, 25, 2},
    {&EpaFields::EpaContract, 11, 2},
    {&EpaFields::EpaLabCode, 7, 2},
    {&EpaFields::EpaCaseNo, 6, 2},
    {&EpaFields::EpaSasNo, 7, 2},
    {&EpaFields::EpaSdgNo, 6, 2},
    {&EpaFields::EpaLevel, 6, 1},
    {&EpaFields::EpaColumn, 6, 1},
    {&EpaFields::EpaExtraction, 4, 2},
    {&EpaFields::EpaGpcCleanup, 3, 1},
}};

std::string EpaPath(const Program& p) { return p.settings.FilesDir + "CHEMREP.EPA"; }

void ShowValue(Program& p, int field, const std::string& value) {
  PutField(p, field, TrimRight(value) + std::string(25, '.'));
}

}  // namespace

std::string EpaHeaderLine(const EpaFields& epa) {
  std::string line;
  for (const EpaItem& item : kItems) {
    if (!line.empty()) line += ',';
    line += Pad(epa.*item.field, item.width);
  }
  return line + "\r\n";
}

void ParseEpaHeaderLine(std::string_view line, EpaFields& epa) {
  for (const EpaItem& item : kItems) {
    const size_t comma = line.find(',');
    epa.*item.field = Pad(line.substr(0, comma), item.width);
    line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
  }
}

void LoadEpaHeader(Program& p) {
  if (FileExists(p, EpaPath(p)) == -1) {
    ParseEpaHeaderLine("", p.epa);
    return;
  }
  const std::vector<std::string> lines = ReadTextLines(EpaPath(p));
  ParseEpaHeaderLine(lines.empty() ? std::string() : lines[0], p.epa);
}

void EditEpaHeader(Program& p) {
  ShowScreen(p, 20);
  for (size_t i = 0; i < kItems.size(); ++i) ShowValue(p, static_cast<int>(i + 1), p.epa.*kItems[i].field);

  for (size_t i = 0; i < kItems.size(); ++i) {
    const int field = static_cast<int>(i + 1);
    std::string& value = p.epa.*kItems[i].field;
    for (;;) {
      const std::string answer = TrimRight(EditField(p, field + kKeepShown, kItems[i].width));
      // The file separates its values with commas, so a value cannot hold one.
      if (answer.find(',') != std::string::npos) {
        p.con.Beep();
        ShowValue(p, field, value);
        continue;
      }
      if (answer.size() >= kItems[i].minimum) value = Pad(Upper(answer), kItems[i].width);
      break;
    }
    ShowValue(p, field, value);
  }

  p.con.PrintAt(17, 28, "UPDATE EPA HEADER FILE (Y/N)");
  if (WaitForLetter(p, "YN") == 'Y') {
    // A failure here reaches the main menu's trap; the old file stays whole.
    WriteFileAtomic(EpaPath(p), EpaHeaderLine(p.epa));
  }
}

}  // namespace chemrep
