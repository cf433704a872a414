// The file maintenance menu, from which every reference file editor runs.
#include "reffiles/file_maintenance_menu.h"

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
  p.menu.lines = {" CREATE NEW NAME LIST       ",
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
    FillFileMenu(p);  // (an editor may have used the menu lines)
    p.con.color = 0x07;
    p.con.Clear(0x07);
    const int line = RunMenuBox(p.con, p.menu, 26, 6);
    if (line == kReturnLine) return;  // the main menu fills its own lines again
    try {
      RunEditor(p, line);
    } catch (const Failure& f) {
      // An editor's failure is shown, the windows it had open go with the message, and whatever it
      // was doing is abandoned: the menu starts afresh.
      ReportError(p, f);
    }
  }
}

}  // namespace chemrep
