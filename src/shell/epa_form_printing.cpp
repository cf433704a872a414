// Sends an EPA contract form to the printer, telling the analyst to ready it first.
#include "shell/epa_form_printing.h"

#include "core/program.h"

namespace chemrep {

void PrintEpaForm(Program& p, const PrintJobLabel& label, const std::string& what, const std::string& pages,
                  int width) {
  p.lpt.LabelJob(label);
  {
    ScopedWindow check(p.windows, kStatusWindow, {5, 10}, kWorkingStyle);
    p.windows.MoveTo(3, 1);
    p.windows.Print("Make sure printer is online and the paper properly positioned.");
    p.lpt.Code(p.PrinterCodes[kCode10cpi]);
  }
  ScopedWindow printing(p.windows, kStatusWindow, {5, 10}, kMessageStyle);
  const std::string text = "Printing " + what + ".";
  p.windows.MoveTo(static_cast<int>(68 - text.size()) / 2, 1);
  p.windows.Print(text);
  p.lpt.ForwardAndEndJob(pages, width);
}

}  // namespace chemrep
