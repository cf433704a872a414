// The main menu: each choice runs one report generator or sub-menu and comes back here.
#include "shell/menu.h"

#include "platform/failure.h"
#include "reffiles/names.h"
#include "shell/cfgmenu.h"
#include "shell/errors.h"
#include "shell/menu2.h"
#include "shell/program.h"
#include "shell/quit.h"
#include "shell/runforms.h"

namespace chemrep {
namespace {

void FillMainMenu(Program& p) {
  p.MenuItems = {};
  p.MenuItems[1] = " QUAN REPORT GENERATOR      ";
  p.MenuItems[3] = " SURROGATE REPORT GENERATOR ";
  p.MenuItems[4] = " MS/MSD REPORT GENERATOR    ";
  p.MenuItems[6] = " EPA CLP REPORTS MENU       ";
  p.MenuItems[7] = " FILE MAINTAINENCE MENU     ";
  p.MenuItems[8] = " CONFIGURATION MENU         ";
  p.MenuItems[10] = " QUIT (Exit to DOS)         ";
}

// One pass of the menu from filling its lines; returns when a sub-menu has filled them with its own.
void MainMenuPass(Program& p) {
  FillMainMenu(p);
  for (;;) {
    p.con.color = 0x07;
    p.con.Clear(0x07);
    p.con.PrintAt(3, 37, "MAIN  MENU");
    MenuBox(p, 26, 6, 10);
    switch (p.MenuChoice) {
      case 1: QuanReportLoop(p); break;
      case 3: ReportError(p, kNotImplemented); break;  // surrogate recovery report
      case 4: ReportError(p, kNotImplemented); break;  // MS/MSD report
      case 6: ReportError(p, kNotImplemented); return;  // EPA forms menu
      case 7: FileMaintenanceMenu(p); return;
      case 8: ConfigurationMenu(p); return;
      case 10: Quit(p);
      default: break;
    }
  }
}

}  // namespace

void MainMenu(Program& p) {
  for (;;) {
    try {
      MainMenuPass(p);
    } catch (const Failure& f) {
      // Every module trapped at the main menu lands here: the failure is shown, the menu starts afresh.
      ReportError(p, f.number);
      CloseAllWindows(p);
    }
  }
}

}  // namespace chemrep
