// Tells the analyst what went wrong in words of the laboratory, then clears away the open windows.
#include "core/error_window.h"

#include "core/program.h"
#include "platform/files.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {

namespace {

// A message of its own lines, each centred in the window's 58 columns, on rows firstRow to 3, and the
// key line below them.
ErrorMessage CentredLines(ErrorMessage m, const std::vector<std::string>& lines, int firstRow) {
  int y = firstRow;
  for (const std::string& line : lines) {
    if (y > 3) break;
    const std::string text = line.size() > 58 ? Right(line, 58) : line;
    m.lines.push_back({static_cast<int>(58 - text.size()) / 2, y++, text});
  }
  m.lines.push_back({16, 5, "Press any key to continue."});
  return m;
}

// A line centred in the window's 58 columns (a longer one keeps its end, where a file's name is).
ErrorLine Centred(const std::string& name, int y) {
  const std::string text = TrimRight(name);
  const std::string shown = text.size() > 58 ? Right(text, 58) : text;
  return {static_cast<int>(58 - shown.size()) / 2, y, shown};
}

}  // namespace

ErrorMessage ErrorMessageFor(const Failure& failure) {
  // After the message the program goes on (the trap decides where), or it ends.
  constexpr bool kGoesOn = false, kEnds = true;
  const int16_t number = failure.number;
  auto one = [&](int x, int y, std::string text, bool ends, std::string last = "Press any key to continue.",
                 int lx = 16) {
    return ErrorMessage{{{x, y, std::move(text)}, {lx, 5, std::move(last)}}, ends};
  };
  auto two = [&](int x1, int y1, std::string t1, int x2, int y2, std::string t2, bool ends,
                 std::string last = "Press any key to continue.", int lx = 16) {
    return ErrorMessage{{{x1, y1, std::move(t1)}, {x2, y2, std::move(t2)}, {lx, 5, std::move(last)}}, ends};
  };
  switch (number) {
    case kNotImplemented: return one(15, 2, "Not Currently Implemented.", kGoesOn);
    case kFileNotFound: {
      const std::string name = TrimRight(failure.fileName);
      if (failure.kind == FileKind::Quan)
        return ErrorMessage{{{5, 0, "Quan file " + name + " does not exist!"},
                             {7, 2, "Verify filename and/or make sure file is"},
                             {10, 3, "in the specified DRIVE:\\PATH."},
                             {16, 5, "Press any key to continue"}},
                            kGoesOn};
      return ErrorMessage{{{16, 0, "An CHEMREP file is missing!"},
                           {20, 1, name},
                           {15, 3, "Need to run file maintainence."},
                           {16, 5, "Press any key to continue"}},
                          kGoesOn};
    }
    case kDiskFull:
      return two(24, 0, "DISK FULL", 3, 2, "CHEMREP needs disk space for temporary file storage.", kGoesOn,
                 "Press any key to continue");
    case kDeviceTimeout: {
      ErrorMessage m = two(21, 0, "DEVICE UNAVAILABLE", 22, 2, "** please fix **", kGoesOn,
                           "Press any key when device ready.", 14);
      // The printer file, device or print command that did not take the job.
      if (!failure.fileName.empty()) m.lines.insert(m.lines.begin() + 1, Centred(failure.fileName, 1));
      return m;
    }
    case kBadFileMode: return two(22, 0, "Bad file mode", 10, 2, "A disk READ or WRITE error has occured", kGoesOn);
    case kBadFileName: return one(17, 2, "Illegal file name used.", kGoesOn);
    case kFatalDeviceIo:
      return two(18, 0, "FATAL device I/O error!", 6, 2, "You will need to restart the program to continue.", kEnds);
    case kDeviceUnavailable: return two(19, 0, "Device unavailable", 13, 2, "Accessed device is not on-line.", kGoesOn);
    case kDiskMedia: return two(21, 0, "Disk media error!", 6, 2, "A physical flaw has been detected on the disk.", kGoesOn);
    case kDiskNotReady:
      return two(18, 0, "Disk drive not ready!", 5, 2, "Disk door open or disk not in accessed drive.", kGoesOn,
                 "Fix and press any key to continue.", 12);
    case kDivisionByZero: return one(18, 2, "Division by zero error.", kGoesOn);
    case kFileExists: return one(23, 2, "FILE exists", kGoesOn);
    case kFileAlreadyOpen: {
      if (failure.lines.empty()) return one(22, 2, "File already open", kGoesOn);
      // A reference file that another copy of the program is changing: the lines name it.
      return CentredLines(ErrorMessage{{{22, 0, "File already open"}}, kGoesOn}, failure.lines, 2);
    }
    case kInternalError: return one(17, 2, "Compiler internal error.", kEnds);
    case kOutOfMemory: return two(22, 1, "OUT OF MEMORY", 8, 3, "You will need to add memory to run CHEMREP.", kEnds);
    case kOutOfStringSpace: return one(5, 2, "Out of string space - not enough memory allocated", kEnds);
    case kOverflow: return one(19, 2, "Calculation overflow", kGoesOn);
    case kSubscriptOutOfRange: {
      // An input file refused because it does not fit the sample's tables: the lines say what is
      // wrong and name the file.
      if (failure.lines.empty()) return one(19, 2, "Undefined error : " + StrInt(number), kGoesOn);
      return CentredLines(ErrorMessage{{}, kGoesOn}, failure.lines, 0);
    }
    case kPathNotFound: {
      ErrorMessage m = one(22, 2, "PATH not found", kGoesOn);
      // The path the program could not reach, so the analyst knows which setting to correct.
      if (!failure.fileName.empty()) m.lines.insert(m.lines.begin() + 1, Centred(failure.fileName, 3));
      return m;
    }
    case kPathFileAccess:
      // A file refused for what it is (a link planted under its name): the lines say so and name it.
      if (!failure.lines.empty()) return CentredLines(ErrorMessage{{}, kGoesOn}, failure.lines, 0);
      return one(18, 2, "PATH/FILE access error", kGoesOn);
    case kWriteProtected: return one(7, 2, "Attempted to write to a WRITE PROTECTED disk.", kGoesOn);
    default: return one(19, 2, "Undefined error : " + StrInt(number), kGoesOn);
  }
}

bool ReportIfMissing(Program& p, const std::string& path, FileKind kind) {
  if (p.files.CanRead(path)) return false;
  // A file that is there but cannot be read (its permissions, a directory of that name) is not missing:
  // the message says why it cannot be read, so no one runs file maintenance over a file that exists.
  try {
    if (p.files.Read(path)) return false;
  } catch (const Failure& f) {
    const size_t why = f.detail.rfind(": ");
    Failure unreadable(kPathFileAccess, f.detail, path);
    unreadable.lines = {"A CHEMREP file cannot be read!", path,
                        why == std::string::npos ? f.detail : f.detail.substr(why + 2), "Nothing was read from it."};
    ReportError(p, unreadable);
    return true;
  }
  Failure missing(kFileNotFound, "missing " + path, path);
  missing.kind = kind;
  ReportError(p, missing);
  return true;
}

void RefuseInput(std::vector<std::string> lines) {
  Failure refusal(kSubscriptOutOfRange, lines.empty() ? std::string() : lines.front());
  refusal.lines = std::move(lines);
  throw refusal;
}

std::string MessageLineOf(const Failure& failure) {
  const ErrorMessage message = ErrorMessageFor(failure);
  std::string text = std::to_string(failure.number) + ":";
  // The last line asks for a key, which says nothing about the failure.
  for (size_t i = 0; i + 1 < message.lines.size(); ++i) text += " " + Trim(message.lines[i].text);
  return text;
}

void ReportError(Program& p, const Failure& failure) {
  const ErrorMessage message = ErrorMessageFor(failure);
  {
    ScopedWindow window(p.windows, kMessageWindow, {9, 5}, kMessageStyle);
    for (const ErrorLine& line : message.lines) {
      p.windows.MoveTo(line.x, line.y);
      p.windows.Print(line.text);
    }
    p.con.MessageShown(MessageLineOf(failure));
    p.con.SetCursorShape(CursorShape::Hidden);
    p.con.WaitKey();
  }
  // The windows that were open when the failure came go with the message; files are closed by
  // their owners as the failure unwinds.
  p.windows.CloseAll();
  if (message.endsProgram) {
    p.con.Clear(0x07);
    p.con.Flush();
    throw ProgramEnd{1, "CHEMREP ended after failure " + std::to_string(failure.number) + "."};
  }
}

void ShowNotice(Program& p, const std::vector<std::string>& lines) {
  constexpr int kInside = 58;  // the message window's interior is 58 x 6
  ScopedWindow window(p.windows, kMessageWindow, {9, 5}, kMessageStyle);
  int y = 0;
  for (const std::string& line : lines) {
    if (y > 4) break;
    const std::string text = line.size() > kInside ? Right(line, kInside) : line;
    p.windows.MoveTo(static_cast<int>(kInside - text.size()) / 2, y++);
    p.windows.Print(text);
  }
  p.windows.MoveTo(16, 5);
  p.windows.Print("Press any key to continue.");
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + Trim(line);
  p.con.MessageShown(text);
  p.con.SetCursorShape(CursorShape::Hidden);
  p.con.WaitKey();
}

}  // namespace chemrep
