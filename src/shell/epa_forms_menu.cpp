// The EPA forms menu: the Form I data sheet run, the sheet of TICs, the Form III of a matrix spike and
// the Form V tune reports.
#include "shell/epa_forms_menu.h"

#include <utility>

#include "config/epa_header.h"
#include "core/error_window.h"
#include "core/program.h"
#include "shell/form_three_job.h"
#include "shell/report_loop.h"
#include "shell/tic_report_job.h"
#include "shell/tune_report_job.h"

namespace chemrep {
namespace {

enum EpaFormsLine : int {
  kFormIHslLine = 1,
  kFormITicLine = 2,
  kFormIIILine = 4,
  kBfbTuneLine = 6,
  kDftppTuneLine = 7,
  kReturnLine = 9,
};

}  // namespace

void EpaFormsMenu(Program& p) {
  p.quan.EpaMode = true;
  // The header is read afresh each time, so values edited on the header screen and not saved are gone.
  LoadEpaHeader(p);
  // The quantitation loop uses no menu box, so these lines stay while the menu runs.
  Menu& menu = p.epaFormsMenu;
  menu.lines = {" FORM I - HSL REPORT        ",
                " FORM I - TIC REPORT        ",
                "",
                " MS/MSD REPORT - FORM III   ",
                "",
                " BFB TUNE REPORT (FORM V)   ",
                " DFTPP TUNE REPORT (FORM V) ",
                "",
                " RETURN TO MAIN MENU        "};
  for (;;) {
    p.con.color = 0x07;
    p.con.Clear(0x07);
    p.con.PrintAt(2, 39, "CHEMREP");
    p.con.PrintAt(4, 36, "EPA FORMS MENU");
    menu.status = std::exchange(p.pendingNote, std::string());
    const int line = RunMenuBox(p.con, menu, 26, 6, kReturnLine);
    if (line == kReturnLine) {
      p.quan.EpaMode = false;
      menu.choice = 0;  // the next visit starts on the first line
      return;
    }
    // Esc in an entry screen's field leaves it and comes back here; nothing of that entry is kept.
    const FormScreen::EscapeLeaves escapeLeaves(p.form);
    try {
      switch (line) {
        case kFormIHslLine: QuanReportLoop(p); break;
        case kFormITicLine: PrintTicReports(p); break;
        case kFormIIILine: PrintFormIII(p); break;
        case kBfbTuneLine: PrintTuneReport(p, TuneCompound::Bfb, StoredAnalysedRuns(p)); break;
        case kDftppTuneLine: PrintTuneReport(p, TuneCompound::Dftpp, StoredAnalysedRuns(p)); break;
        default: break;
      }
    } catch (const LeftWithoutSaving&) {
      p.windows.CloseAll();
    }
  }
}

}  // namespace chemrep
