// The configuration menu: program settings, printer codes and the EPA contract header.
#include "shell/cfgmenu.h"

#include "config/crconfig.h"
#include "config/epconfig.h"
#include "config/printcfg.h"
#include "shell/menu2.h"
#include "shell/program.h"

namespace chemrep {

void ConfigurationMenu(Program& p) {
  p.con.Clear(0x07);
  p.MenuItems = {};
  p.MenuItems[1] = " CONFIGURE CHEMREP          ";
  p.MenuItems[3] = " CONFIGURE PRINTER          ";
  p.MenuItems[5] = " CONFIGURE EPA HEADER       ";
  p.MenuItems[7] = " RETURN TO MAIN MENU        ";
  for (;;) {
    p.con.color = 0x07;
    p.con.Clear(0x07);
    p.con.PrintAt(4, 37, "CHEMREP");
    p.con.PrintAt(6, 31, "CONFIGURATION MENU");
    MenuBox(p, 26, 8, 7);
    switch (p.MenuChoice) {
      case 1: SettingsScreen(p); break;
      case 3: PrinterScreen(p); break;
      case 5:
        LoadEpaHeader(p);
        EditEpaHeader(p);
        break;
      case 7: return;
      default: break;
    }
  }
}

}  // namespace chemrep
