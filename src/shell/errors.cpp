// Tells the analyst what went wrong in words of the laboratory, then cleans up the open windows.
#include "shell/errors.h"

#include "shell/chemrep.h"
#include "shell/program.h"

namespace chemrep {

// Turns a failure number into a message window and decides whether the program goes on.
// ReportError takes the lines and the action from ErrorMessageFor, shows them until a key is
// pressed, then returns or, for End, throws ProgramEnd. Some texts depend on state left in Program
// (LastFileName and MissingFileKind for 53, RefusalMessage for 9), so that state has to be set
// before the failure is reported. ReportIfMissing sets the kind itself before it reports.
ErrorMessage ErrorMessageFor(const Program& p, int16_t number) {
  using A = ErrorMessage::Action;
  const std::string cont = "Press any key to continue.";
  // Builds a message of one text line plus the prompt on row 5. The prompt and its column lx
  // belong together: the default has 26 characters and starts at (58 - 26) / 2 = 16, so a prompt
  // of another length needs its own lx.
  auto one = [&](int x, int y, std::string text, A action, std::string last = "Press any key to continue.",
                 int lx = 16) {
    return ErrorMessage{{{x, y, std::move(text)}, {lx, 5, std::move(last)}}, action};
  };
  // The same with two text lines; failure 71 passes a 34-character prompt and so column 12.
  auto two = [&](int x1, int y1, std::string t1, int x2, int y2, std::string t2, A action,
                 std::string last = "Press any key to continue.", int lx = 16) {
    return ErrorMessage{{{x1, y1, std::move(t1)}, {x2, y2, std::move(t2)}, {lx, 5, std::move(last)}}, action};
  };
  switch (number) {
    case 1: return one(15, 2, "Not Currently Implemented.", A::Return);
    case 53: {
      std::string name = TrimRight(p.LastFileName);
      // Kind 0 is a quan file the analyst named, so the advice is to check the name and path; any
      // other kind is treated as one of the program's own files.
      if (p.MissingFileKind == 0)
        return ErrorMessage{{{5, 0, "Quan file " + name + " does not exist!"},
                             {7, 2, "Verify filename and/or make sure file is"},
                             {10, 3, "in the specified DRIVE:\\PATH."},
                             {16, 5, "Press any key to continue"}},
                            A::Return};
      return ErrorMessage{{{16, 0, "An CHEMREP file is missing!"},
                           {20, 1, name},
                           {15, 3, "Need to run file maintainence."},
                           {16, 5, "Press any key to continue"}},
                          A::CloseFiles};
    }
    case 61:
      return two(24, 0, "DISK FULL", 3, 2, "CHEMREP needs disk space for temporary file storage.", A::CloseFiles,
                 "Press any key to continue");
    case 24:
      return two(21, 0, "DEVICE UNAVAILABLE", 22, 2, "** please fix **", A::Return, "Press any key when device ready.",
                 14);
    case 54: return two(22, 0, "Bad file mode", 10, 2, "A disk READ or WRITE error has occured", A::CloseFiles);
    case 64: return one(17, 2, "Illegal file name used.", A::Return);
    case 57:
      return two(18, 0, "FATAL device I/O error!", 6, 2, "You will need to restart the program to continue.", A::End);
    case 68: return two(19, 0, "Device unavailable", 13, 2, "Accessed device is not on-line.", A::CloseFiles);
    case 72: return two(21, 0, "Disk media error!", 6, 2, "A physical flaw has been detected on the disk.", A::CloseFiles);
    case 71:
      return two(18, 0, "Disk drive not ready!", 5, 2, "Disk door open or disk not in accessed drive.", A::Return,
                 "Fix and press any key to continue.", 12);
    case 11: return one(18, 2, "Division by zero error.", A::CloseFiles);
    case 58: return one(23, 2, "FILE exists", A::CloseFiles);
    case 55: return one(22, 2, "File already open", A::CloseFiles);
    case 51: return one(17, 2, "Compiler internal error.", A::End);
    case 7: return two(22, 1, "OUT OF MEMORY", 8, 3, "You will need to add memory to run CHEMREP.", A::End);
    case 14: return one(5, 2, "Out of string space - not enough memory allocated", A::End);
    case 6: return one(19, 2, "Calculation overflow", A::CloseFiles);
    case 9: {
      // An input file refused because it does not fit the sample's tables: the refusing module
      // left the lines that say what is wrong and name the file.
      if (p.RefusalMessage.empty()) return one(19, 2, "Undefined error : " + StrInt(number), A::CloseFiles);
      ErrorMessage m{{}, A::CloseFiles};
      int y = 0;
      for (const std::string& line : p.RefusalMessage) {
        // Rows 0 to 3 hold the refusal; further lines are dropped so that row 4 stays blank above
        // the prompt on row 5.
        if (y > 3) break;
        // An overlong line keeps its last 58 characters, not its first, so a name at its end stays
        // readable.
        const std::string text = line.size() > 58 ? Right(line, 58) : line;
        // Centres the line in 58 columns: 40 characters start at (58 - 40) / 2 = 9. The cut above
        // keeps the unsigned subtraction from wrapping round.
        m.lines.push_back({static_cast<int>(58 - text.size()) / 2, y++, text});
      }
      m.lines.push_back({16, 5, "Press any key to continue."});
      return m;
    }
    case 76: return one(22, 2, "PATH not found", A::CloseFiles);
    case 75: return one(18, 2, "PATH/FILE access error", A::CloseFiles);
    case 70: return one(7, 2, "Attempted to write to a WRITE PROTECTED disk.", A::CloseFiles);
    default: return one(19, 2, "Undefined error : " + StrInt(number), A::CloseFiles);
  }
  (void)cont;
}

// FileExists answers -1 for a file it can open; any other answer counts as missing.
bool ReportIfMissing(Program& p, const std::string& path, int16_t kind) {
  if (FileExists(p, path) != -1) return false;
  // Has to come before ReportError, which picks the wording for 53 by this kind.
  p.MissingFileKind = kind;
  ReportError(p, kFileNotFound);
  return true;
}

void ReportError(Program& p, int16_t number) {
  // The message holds its own copies of the texts, so the refusal lines can be cleared before the
  // window is drawn.
  const ErrorMessage message = ErrorMessageFor(p, number);
  if (number == kSubscriptOutOfRange) p.RefusalMessage.clear();  // shown once, for the refusal that set it
  wFGCOLOR(p, TextColor);
  wBGCOLOR(p, TextBack);
  wOPEN(p, WinMessage, 9, 5, 1, TextBack, 2, TextColor, BorderBack);
  for (const ErrorLine& line : message.lines) {
    wGOTOXY(p, line.x, line.y);
    wPRINT(p, line.text);
  }
  p.con.SetCursorShape(CursorShape::Hidden);
  WaitKey(p);
  wCLOSE(p);
  // Comes before the End check, so windows still open from the failed step are closed whether the
  // program goes on or ends.
  while (p.OpenWindowCount > 0) {
    wCLOSE(p);
    --p.OpenWindowCount;
  }
  // Files are closed by their owners as the failure unwinds; nothing stays open here.
  if (message.action == ErrorMessage::End) {
    // Return and CloseFiles both go back to the caller; only End clears the screen and leaves by
    // exception, with exit code 1.
    p.con.Clear(0x07);
    p.con.Flush();
    throw ProgramEnd{1, "CHEMREP ended after failure " + std::to_string(number) + "."};
  }
}

}  // namespace chemrep
