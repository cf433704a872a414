// The file maintenance menu, from which every reference file editor runs.
#include "reffiles/names.h"

#include "platform/failure.h"
#include "reffiles/namebath.h"
#include "reffiles/namedel.h"
#include "reffiles/namefile.h"
#include "reffiles/namematx.h"
#include "reffiles/namerept.h"
#include "reffiles/namesurr.h"
#include "shell/errors.h"
#include "shell/menu2.h"
#include "shell/program.h"

namespace chemrep {
namespace {

constexpr int kLines = 12, kReturnLine = 12;

void FillFileMenu(Program& p) {
  p.MenuItems = {};
  p.MenuItems[1] = " CREATE NEW NAME LIST       ";
  p.MenuItems[2] = " EDIT NAME LIST ENTRY       ";
  p.MenuItems[3] = " INSERT/DELETE ENTRY        ";
  p.MenuItems[4] = " ADD NEW ENTRY TO LIST      ";
  p.MenuItems[6] = " CREATE SURROGATES FILE     ";
  p.MenuItems[7] = " CREATE MATRIX SPIKE FILE   ";
  p.MenuItems[8] = " CREATE REPORTS FILE        ";
  p.MenuItems[10] = " CREATE BATCH FILE          ";
  p.MenuItems[12] = " RETURN TO MAIN MENU        ";
}

void RunEditor(Program& p, int line) {
  switch (line) {
    case 1: EditNameList(p, NameListMode::Create); break;
    case 2: EditNameList(p, NameListMode::Edit); break;
    case 3: InsertDeleteNameList(p); break;
    case 4: EditNameList(p, NameListMode::Add); break;
    case 6: EditSurrogateFile(p); break;
    case 7: EditMatrixSpikeFile(p); break;
    case 8: EditReportHeader(p); break;
    case 10: EditBatchList(p); break;
    default: break;
  }
}

}  // namespace

void FileMaintenanceMenu(Program& p) {
  for (;;) {
    FillFileMenu(p);  // (an editor may have used the menu lines)
    p.con.color = 0x07;
    p.con.Clear(0x07);
    MenuBox(p, 26, 6, kLines);
    if (p.MenuChoice == kReturnLine) return;  // the main menu fills its own lines again
    try {
      RunEditor(p, p.MenuChoice);
    } catch (const Failure& f) {
      // An editor's failure is shown and whatever it was doing is abandoned: the menu starts afresh.
      ReportError(p, f.number);
      CloseAllWindows(p);
    }
  }
}

}  // namespace chemrep
