// Starts the program: windows, defaults, the title screen, the settings and printer codes, the main menu.
#include "shell/start_up.h"

#include <initializer_list>
#include <string>

#include "config/printer_codes.h"
#include "config/settings_file.h"
#include "core/program.h"
#include "screens/screen_ids.h"
#include "shell/main_menu.h"
#include "shell/report_keeping.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

struct StatusLine {
  int x, y;
  std::string text;
};

// Shows lines in the status window at row 18, then waits for a key pressed after it was shown, or
// for delayMs of elapsed time when that is not 0, and closes the window.
void StatusMessage(Program& p, std::initializer_list<StatusLine> lines, int delayMs = 0) {
  ScopedWindow window(p.windows, kStatusWindow, {5, 18}, kMessageStyle);
  std::string text;
  for (const StatusLine& line : lines) {
    p.windows.MoveTo(line.x, line.y);
    p.windows.Print(line.text);
    text += (text.empty() ? "" : " ") + Trim(line.text);
  }
  p.con.MessageShown(text);
  p.con.SetCursorShape(CursorShape::Hidden);
  if (delayMs > 0) {
    p.con.Delay(delayMs);
  } else {
    // Keys typed before the message was shown (to pass the title screen, say) must not close it
    // unread: only a key pressed while it is up does.
    while (p.con.PollKey()) {
    }
    p.con.WaitKey();
  }
}

}  // namespace

void StartUp(Program& p) {
  p.windows.Reset();
  BlankSample(p);
  p.settings = Settings{};
  p.con.color = 0x07;
  // The five windows, in the order their ids name them.
  p.windows.Define(40, 12, true);  // kSmallWindow
  p.windows.Define(60, 8, true);   // kMessageWindow
  p.windows.Define(70, 5, true);   // kStatusWindow
  p.windows.Define(60, 9, true);   // kTallWindow
  p.windows.Define(60, 5, true);   // kShortWindow
  p.con.Clear(0x07);
  p.form.Show(screens::kTitle);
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

  const PrinterLoad codes = LoadPrinterCodes(p);
  if (codes.missing) StatusMessage(p, {{5, 1, "PRINTER.CFG file missing  - NO DEFAULTS - do CONFIG"}});
  for (int line : codes.refusedLines) {
    // A code the printer cannot take (letters, a number outside 0-255) is left empty rather than sent wrong.
    StatusMessage(p, {{3, 0, "PRINTER.CFG line " + std::to_string(line) + " is not a list of numbers from 0 to 255."},
                      {3, 1, "That printer code is left empty - do CONFIG.  Press any key."}});
  }
  // Window text is bright white on black unless a window's style says otherwise.
  p.windows.SetTextForeground(kTextColor);
  p.windows.SetTextBackground(kTextBack);
  // The settings have named the reference-file directory, where the results database is by default.
  OpenResultsDatabase(p);
}

void RunProgram(Program& p) {
  StartUp(p);
  MainMenu(p);
}

}  // namespace chemrep
