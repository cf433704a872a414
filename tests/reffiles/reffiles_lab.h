// A laboratory for the reference file editors: name list records built field by field, and the key
// strokes that reach the file maintenance menu and leave it.
#pragma once
#include <string>

#include "support/lab.h"

namespace chemrep::testing {

// Text blank-padded to width (the test's own padding, so the records are not built by the code under test).
inline std::string Cols(const std::string& text, size_t width) {
  std::string out = text.substr(0, width);
  out.append(width - out.size(), ' ');
  return out;
}

// One 88-byte name list record; cas is given as it is stored (right-aligned in 11).
inline std::string NameRecord(const std::string& mdl, const std::string& units, const std::string& name,
                              const std::string& code, const std::string& cas, const std::string& multiplier) {
  std::string casField = std::string(11 - std::min<size_t>(cas.size(), 11), ' ') + cas.substr(0, 11);
  return Cols(mdl, 7) + Cols(units, 32) + Cols(name, 30) + Cols(code, 4) + casField + Cols(multiplier, 4);
}

class RefLab : public Lab {
 protected:
  // The settings name this files directory (created when it is a sub-directory of the lab).
  void UseFilesDir(const std::string& filesDir);
  // The same, then start-up only (for calling an editor directly).
  void StartIn(const std::string& filesDir = "");

  // From the main menu's first line into the file maintenance menu.
  void KeysToFileMenu();
  // In the file maintenance menu (bar on line 1): move to a line and press Enter.
  void KeysToFileMenuLine(int line);
  // From the file maintenance menu back to the main menu and out of the program.
  void KeysToQuit();
  // The selection screen: a code and a matrix letter.
  void KeysSelect(const std::string& code, const std::string& matrix);

  // A list of n distinct entries sharing units and multiplier.
  static std::string ListOf(int n, const std::string& units = "UG/L", const std::string& multiplier = "1");

  std::string filesDir;
};

}  // namespace chemrep::testing
