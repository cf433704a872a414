// The configuration menu: program settings, printer codes, the EPA contract header and the method settings.
#include "shell/configuration_menu.h"

#include <utility>

#include "config/epa_header.h"
#include "config/method_settings_editor.h"
#include "config/printer_codes.h"
#include "config/settings_file.h"
#include "core/program.h"

namespace chemrep {
namespace {

enum ConfigurationLine : int {
  kSettingsLine = 1,
  kPrinterLine = 3,
  kEpaHeaderLine = 5,
  kMethodSettingsLine = 7,
  kReturnLine = 9
};

}  // namespace

void ConfigurationMenu(Program& p) {
  Menu& menu = p.configurationMenu;
  menu.lines = {" CONFIGURE CHEMREP          ", "", " CONFIGURE PRINTER          ", "",
                " CONFIGURE EPA HEADER       ", "", " CONFIGURE METHODS          ", "",
                " RETURN TO MAIN MENU        "};
  for (;;) {
    p.con.color = 0x07;
    p.con.Clear(0x07);
    p.con.PrintAt(4, 37, "CHEMREP");
    p.con.PrintAt(6, 31, "CONFIGURATION MENU");
    menu.status = std::exchange(p.pendingNote, std::string());
    const int line = RunMenuBox(p.con, menu, 26, 8, kReturnLine);
    if (line == kReturnLine) {
      menu.choice = 0;  // the next visit starts on the first line
      return;
    }
    // Esc in a screen's field leaves it without saving: the file and this run's values stay as they were.
    const FormScreen::EscapeLeaves escapeLeaves(p.form);
    const EpaFields epaBefore = p.epa;
    const auto printerLinesBefore = p.printerLines;
    try {
      switch (line) {
        case kSettingsLine: SettingsScreen(p); break;
        case kPrinterLine: PrinterScreen(p); break;
        case kEpaHeaderLine:
          LoadEpaHeader(p);
          EditEpaHeader(p);
          break;
        case kMethodSettingsLine: EditMethodSettings(p); break;
        default: break;
      }
    } catch (const LeftWithoutSaving&) {
      p.epa = epaBefore;
      p.printerLines = printerLinesBefore;
    }
  }
}

}  // namespace chemrep
