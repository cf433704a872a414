// The file maintenance menu, from which every reference file editor runs.
#include "reffiles/file_maintenance_menu.h"

#include <utility>

#include "core/error_window.h"
#include "core/program.h"
#include "platform/failure.h"
#include "reffiles/batch_list_editor.h"
#include "reffiles/letterhead_editor.h"
#include "reffiles/matrix_spike_editor.h"
#include "reffiles/name_list_editor.h"
#include "reffiles/name_list_insert_delete.h"
#include "reffiles/surrogate_file_editor.h"
#include "screen/menu_box.h"

namespace chemrep {
namespace {

// The lines of the menu, from 1; the lines between the groups are separators.
enum FileMenuLine : int {
  kCreateNameListLine = 1,
  kEditNameListLine = 2,
  kInsertDeleteLine = 3,
  kAddToNameListLine = 4,
  kSurrogateFileLine = 6,
  kMatrixSpikeFileLine = 7,
  kReportsFileLine = 8,
  kBatchFileLine = 10,
  kReturnLine = 12,
};

void FillFileMenu(Program& p) {
  p.fileMenu.lines = {" CREATE NEW NAME LIST       ",
                      " EDIT NAME LIST ENTRY       ",
                      " INSERT/DELETE ENTRY        ",
                      " ADD NEW ENTRY TO LIST      ",
                      "",
                      " CREATE SURROGATES FILE     ",
                      " CREATE MATRIX SPIKE FILE   ",
                      " CREATE REPORTS FILE        ",
                      "",
                      " CREATE BATCH FILE          ",
                      "",
                      " RETURN TO MAIN MENU        "};
}

void RunEditor(Program& p, int line) {
  switch (line) {
    case kCreateNameListLine: EditNameList(p, NameListMode::Create); break;
    case kEditNameListLine: EditNameList(p, NameListMode::Edit); break;
    case kInsertDeleteLine: InsertDeleteNameList(p); break;
    case kAddToNameListLine: EditNameList(p, NameListMode::Add); break;
    case kSurrogateFileLine: EditSurrogateFile(p); break;
    case kMatrixSpikeFileLine: EditMatrixSpikeFile(p); break;
    case kReportsFileLine: EditReportHeader(p); break;
    case kBatchFileLine: EditBatchList(p); break;
    default: break;
  }
}

}  // namespace

void FileMaintenanceMenu(Program& p) {
  for (;;) {
    FillFileMenu(p);
    p.con.color = 0x07;
    p.con.Clear(0x07);
    p.fileMenu.status = std::exchange(p.pendingNote, std::string());
    const int line = RunMenuBox(p.con, p.fileMenu, 26, 6, kReturnLine);
    if (line == kReturnLine) {
      p.fileMenu.choice = 0;  // the next visit starts on the first line
      return;
    }
    // Esc in an editor's field leaves it: what it staged is dropped, the file stays as it was.
    const FormScreen::EscapeLeaves escapeLeaves(p.form);
    try {
      RunEditor(p, line);
    } catch (const LeftWithoutSaving&) {
      p.windows.CloseAll();
    } catch (const Failure& f) {
      // An editor's failure is shown, the windows it had open go with the message, and whatever it
      // was doing is abandoned: the menu starts afresh.
      ReportError(p, f);
    }
  }
}

}  // namespace chemrep
