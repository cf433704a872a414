// The configuration menu: program settings, printer codes, the EPA contract header and the method settings.
#include "shell/configuration_menu.h"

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
  p.con.Clear(0x07);
  p.menu.lines = {" CONFIGURE CHEMREP          ", "", " CONFIGURE PRINTER          ", "",
                  " CONFIGURE EPA HEADER       ", "", " CONFIGURE METHODS          ", "",
                  " RETURN TO MAIN MENU        "};
  for (;;) {
    p.con.color = 0x07;
    p.con.Clear(0x07);
    p.con.PrintAt(4, 37, "CHEMREP");
    p.con.PrintAt(6, 31, "CONFIGURATION MENU");
    switch (RunMenuBox(p.con, p.menu, 26, 8)) {
      case kSettingsLine: SettingsScreen(p); break;
      case kPrinterLine: PrinterScreen(p); break;
      case kEpaHeaderLine:
        LoadEpaHeader(p);
        EditEpaHeader(p);
        break;
      case kMethodSettingsLine: EditMethodSettings(p); break;
      case kReturnLine: return;
      default: break;
    }
  }
}

}  // namespace chemrep
