// The program settings: CHEMREP.CFG read at start-up, and the settings screen that edits and saves it.
#include "config/crconfig.h"

#include "platform/files.h"
#include "shell/errors.h"
#include "shell/program.h"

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

SettingsLoad LoadSettings(Program& p) {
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
  s.FilesDir = NormaliseDirectory(text(1));
  s.QuanDir = NormaliseDirectory(text(2));
  s.PrintJValues = text(3);
  s.LinesPerPage = text(4);
  s.PrintCas = text(5);
  s.UJCutoff = text(6);
  s.PrintSurrogates = text(7);
  s.PrintDilution = text(8);
  s.PrintMoisture = text(9);
  s.TwoColumns = text(10);
  s.UseCode = static_cast<int16_t>(*useCode != 0 ? 1 : 0);
  p.settings = s;
  return SettingsLoad::Loaded;
}

void SettingsScreen(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
