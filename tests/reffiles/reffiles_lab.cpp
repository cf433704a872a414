// The reference file laboratory shared by the editor and scenario tests.
#include "reffiles/reffiles_lab.h"

#include <filesystem>

namespace chemrep::testing {

void RefLab::UseFilesDir(const std::string& dirName) {
  filesDir = dirName;
  if (!dirName.empty()) std::filesystem::create_directories(dir / dirName);
  Settings s;
  s.FilesDir = dirName;
  WriteConfig(s);
}

void RefLab::StartIn(const std::string& dirName) {
  UseFilesDir(dirName);
  StartUpOnly();
  ASSERT_EQ(p.settings.FilesDir, dirName);
}

void RefLab::KeysToFileMenu() { keys.Keys({kHome, kDown, kDown, kDown, kDown, kEnter}); }

void RefLab::KeysToFileMenuLine(int line) {
  // Down from line 1 passes the items only; the separators 5, 9 and 11 are skipped.
  static constexpr int kItems[] = {1, 2, 3, 4, 6, 7, 8, 10, 12};
  keys.Key1(kHome);  // the bar may be on the line chosen last
  for (int item : kItems) {
    if (item == line) break;
    keys.Key1(kDown);
  }
  keys.Key1(kEnter);
}

void RefLab::KeysToQuit() { keys.Keys({kEnd, kEnter, kEnd, kEnter}); }

void RefLab::KeysSelect(const std::string& code, const std::string& matrix) {
  keys.Line(code);
  keys.Line(matrix);
}

std::string RefLab::ListOf(int n, const std::string& units, const std::string& multiplier) {
  std::string out;
  for (int i = 1; i <= n; ++i)
    out += NameRecord(std::to_string(i) + ".5", units, "COMPOUND " + std::to_string(i), "C" + std::to_string(i % 1000),
                      "100-" + std::to_string(i), multiplier);
  return out;
}

}  // namespace chemrep::testing
