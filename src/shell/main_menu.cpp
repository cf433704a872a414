// The main menu: each choice runs one report generator or sub-menu and comes back here.
#include "shell/main_menu.h"

#include <utility>

#include "core/error_window.h"
#include "core/program.h"
#include "platform/failure.h"
#include "reffiles/file_maintenance_menu.h"
#include "shell/configuration_menu.h"
#include "shell/epa_forms_menu.h"
#include "shell/ms_msd_job.h"
#include "shell/program_exit.h"
#include "shell/report_loop.h"
#include "shell/surrogate_report_job.h"

namespace chemrep {
namespace {

enum MainMenuLine : int {
  kQuanReportLine = 1,
  kSurrogateReportLine = 3,
  kMsMsdReportLine = 4,
  kEpaFormsLine = 6,
  kFileMaintenanceLine = 7,
  kConfigurationLine = 8,
  kQuitLine = 10,
};

void FillMainMenu(Program& p) {
  p.menu.lines = {" QUAN REPORT GENERATOR      ",
                  "",
                  " SURROGATE REPORT GENERATOR ",
                  " MS/MSD REPORT GENERATOR    ",
                  "",
                  " EPA CLP REPORTS MENU       ",
                  " FILE MAINTAINENCE MENU     ",
                  " CONFIGURATION MENU         ",
                  "",
                  " QUIT (Exit to DOS)         "};
}

// One pass of the menu from filling its lines; returns when a sub-menu has filled them with its own.
void MainMenuPass(Program& p) {
  FillMainMenu(p);
  for (;;) {
    p.con.color = 0x07;
    p.con.Clear(0x07);
    p.con.PrintAt(3, 37, "MAIN  MENU");
    p.menu.status = std::exchange(p.pendingNote, std::string());
    const int line = RunMenuBox(p.con, p.menu, 26, 6);
    // Esc in an entry screen's field leaves it and comes back here; nothing of that entry is kept.
    try {
      const FormScreen::EscapeLeaves escapeLeaves(p.form);
      switch (line) {
        case kQuanReportLine: QuanReportLoop(p); break;
        case kSurrogateReportLine: PrintSurrogateReport(p); break;
        case kMsMsdReportLine: PrintMsMsdReport(p); break;
        default: break;
      }
    } catch (const LeftWithoutSaving&) {
      p.windows.CloseAll();
    }
    switch (line) {
      case kEpaFormsLine: EpaFormsMenu(p); return;
      case kFileMaintenanceLine: FileMaintenanceMenu(p); return;
      case kConfigurationLine: ConfigurationMenu(p); return;
      case kQuitLine: Quit(p);
      default: break;
    }
  }
}

}  // namespace

void MainMenu(Program& p) {
  // A run starts with the bar of every menu on its first line.
  for (Menu* menu : {&p.menu, &p.epaFormsMenu, &p.fileMenu, &p.configurationMenu}) menu->choice = 0;
  for (;;) {
    try {
      MainMenuPass(p);
    } catch (const Failure& f) {
      // Every module trapped at the main menu lands here: the failure is shown, the menu starts afresh.
      // A failure inside the EPA forms menu leaves it without RETURN TO MAIN MENU: the main menu's
      // quantitation reports are the laboratory's own again.
      p.quan.EpaMode = false;
      ReportError(p, f);
    }
  }
}

}  // namespace chemrep
