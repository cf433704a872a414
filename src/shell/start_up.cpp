// Starts the program: windows, defaults, the title screen, the settings and printer codes, the main menu.
#include "shell/chemrep.h"

#include "config/crconfig.h"
#include "config/printcfg.h"
#include "shell/menu.h"
#include "shell/program.h"

namespace chemrep {

void WaitKey(Program& p) { p.con.WaitKey(); }

namespace {

struct StatusLine {
  int x, y;
  std::string text;
};

// Shows lines in the status window at row 18 in the normal colours, then waits for a key, or for
// delayMs of elapsed time when that is not 0, and closes the window.
void StatusMessage(Program& p, std::initializer_list<StatusLine> lines, int delayMs = 0) {
  wFGCOLOR(p, TextColor);
  wBGCOLOR(p, TextBack);
  wOPEN(p, WinStatus, 5, 18, 1, TextBack, 2, TextColor, BorderBack);
  for (const StatusLine& line : lines) {
    wGOTOXY(p, line.x, line.y);
    wPRINT(p, line.text);
  }
  ++p.OpenWindowCount;
  p.con.SetCursorShape(CursorShape::Hidden);
  if (delayMs > 0) {
    p.con.Delay(delayMs);
  } else {
    WaitKey(p);
  }
  wCLOSE(p);
  --p.OpenWindowCount;
  wFGCOLOR(p, TextColor);
  wBGCOLOR(p, TextBack);
}

}  // namespace

void StartUp(Program& p) {
  wINIT(p);
  BlankSample(p);
  p.settings = Settings{};
  p.OpenWindowCount = 0;
  p.con.color = 0x07;
  wDEF(p, 40, 12, 1);  // WinSmall
  wDEF(p, 60, 8, 1);   // WinMessage
  wDEF(p, 70, 5, 1);   // WinStatus
  wDEF(p, 60, 9, 1);   // WinTall
  wDEF(p, 60, 5, 1);   // WinShort
  p.con.Clear(0x07);
  ShowScreen(p, 2);
  p.con.SetCursorShape(CursorShape::Hidden);
  // The title stays up a moment so it can be read; a key ends that wait (and is kept).
  p.con.Delay(1200, true);

  switch (LoadSettings(p)) {
    case SettingsLoad::Missing:
      StatusMessage(p, {{5, 1, "CHEMREP.CFG file missing  - defaults in effect - do CONFIG"}}, 5000);
      break;
    case SettingsLoad::Old:
      StatusMessage(p, {{16, 0, " An OLD CHEMREP.CFG file was found"},
                        {4, 1, " The file was not loaded  - defaults in effect - do CONFIG"}});
      break;
    case SettingsLoad::Loaded:
      break;
  }
  wFGCOLOR(p, TextColor);
  wBGCOLOR(p, TextBack);

  const PrinterLoad codes = LoadPrinterCodes(p);
  if (codes.missing) StatusMessage(p, {{5, 1, "PRINTER.CFG file missing  - NO DEFAULTS - do CONFIG"}});
  for (int line : codes.refusedLines) {
    // A code the printer cannot take (a number outside 0-255) is left empty rather than sent wrong.
    StatusMessage(p, {{3, 0, "PRINTER.CFG line " + std::to_string(line) + " has a number outside 0-255."},
                      {3, 1, "That printer code is left empty - do CONFIG.  Press any key."}});
  }
}

void RunProgram(Program& p) {
  StartUp(p);
  MainMenu(p);
}

}  // namespace chemrep
