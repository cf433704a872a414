// Lets the analyst edit METHODS.CFG as text, each fault named before the file is saved.
#include "config/method_settings_editor.h"

#include <algorithm>

#include "core/audit_log.h"
#include "core/error_window.h"
#include "core/method_settings_file.h"
#include "core/program.h"
#include "platform/files.h"
#include "screen/key_reader.h"
#include "text/fixed.h"
#include "text/text_lines.h"

namespace chemrep {
namespace {

// Runs a full-screen text editor over a list of lines. EditMethodSettings loads the file, or a
// starting template, into an Editor, then loops: draw, wait for a key, hand it to Take. A change
// of the text reads the whole text again through ReadMethodSettings, so the fault list belongs to
// the lines on the screen; cursor moves leave it alone. Esc goes to SaveOrLeave, which writes only
// while that list is empty and otherwise puts the cursor on the first fault. The code indexes
// lines by row without a check, so there must be at least one line and row must stay below their
// count.
constexpr int kTitleRow = 0, kStatusRow = 1, kFirstTextRow = 2, kTextRows = 20, kFaultRow = 23, kKeysRow = 24;
constexpr uint8_t kTitle = 0x0F, kText = 0x07, kFault = 0x0F, kKeys = 0x78;
const std::string kKeysHelp =
    " Esc done   Enter new line   Backspace Del delete   Home End PgUp PgDn cursor  ";
const std::string kSaveQuestion = "Save METHODS.CFG (y/n) ";
constexpr size_t kWindowWidth = 58;  // the message window's lines
constexpr size_t kWidth = kCols;

// The file's lines, the cursor in them and the part of them on the screen.
struct Editor {
  std::vector<std::string> lines;
  size_t row = 0, col = 0;   // the cursor: line and character (from 0)
  size_t top = 0, left = 0;  // the first line and character shown
  std::vector<MethodSettingsProblem> faults;

  // Ends every line with CRLF, the last included. Both the check and the save use it, so the bytes
  // written are the bytes that were checked.
  std::string Bytes() const {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
  }
  void Check() { faults = ReadMethodSettings(Bytes()).problems; }

  // The fault to show: the first of the cursor's line, else the first of the file.
  const MethodSettingsProblem* FaultShown() const {
    for (const MethodSettingsProblem& f : faults)
      if (f.line == static_cast<int>(row + 1)) return &f;
    return faults.empty() ? nullptr : &faults.front();
  }

  void KeepCursorInView() {
    // Up, Down and the page keys change only row, so col may lie past the new line's end: from
    // column 30 to a line of 12 characters it becomes 12, just after the last one. This comes
    // before the scrolling, which depends on col.
    col = std::min(col, lines[row].size());
    if (row < top) top = row;
    // Scrolls just far enough: row 25 with top 0 gives top 6, showing rows 6 to 25.
    if (row >= top + kTextRows) top = row - kTextRows + 1;
    if (col < left) left = col;
    if (col >= left + kWidth) left = col - kWidth + 1;
  }

  // A key of the editing; false for one it does not take.
  bool Take(Key k) {
    std::string& line = lines[row];
    switch (k) {
      case kUp:
        // At an edge of the text false is returned with nothing changed, and the caller beeps.
        if (row == 0) return false;
        --row;
        break;
      case kDown:
        if (row + 1 == lines.size()) return false;
        ++row;
        break;
      case kLeft:
        if (col > 0) {
          --col;
        } else if (row > 0) {
          col = lines[--row].size();
        } else {
          return false;
        }
        break;
      case kRight:
        if (col < line.size()) {
          ++col;
        } else if (row + 1 < lines.size()) {
          ++row;
          col = 0;
        } else {
          return false;
        }
        break;
      case kHome: col = 0; break;
      case kEnd: col = line.size(); break;
      // The test keeps the unsigned row from wrapping below zero: 35 goes to 15, 7 goes to 0.
      case kPgUp: row = row > kTextRows ? row - kTextRows : 0; break;
      case kPgDn: row = std::min(lines.size() - 1, row + kTextRows); break;
      case kEnter:
        // substr copies the tail before the insertion. The insertion may move the strings, leaving
        // line dangling, so the next statement goes through lines[row] again.
        lines.insert(lines.begin() + static_cast<long>(row) + 1, line.substr(col));
        lines[row].erase(col);
        ++row;
        col = 0;
        Check();
        break;
      case kBackspace:
      case kDelChar:
        if (col > 0) {
          line.erase(--col, 1);
        } else if (row > 0) {
          // The join column is taken before the append: "cd" joined to "ab" leaves the cursor at
          // 2, between the two parts. The erase comes last because line refers to the element
          // removed.
          col = lines[row - 1].size();
          lines[row - 1] += line;
          lines.erase(lines.begin() + static_cast<long>(row));
          --row;
        } else {
          return false;
        }
        Check();
        break;
      case kDelete:
        if (col < line.size()) {
          line.erase(col, 1);
        } else if (row + 1 < lines.size()) {
          line += lines[row + 1];
          lines.erase(lines.begin() + static_cast<long>(row) + 1);
        } else {
          return false;
        }
        Check();
        break;
      default:
        // Printable characters only, and no line longer than the INI reader takes whole.
        if (k < 32 || k > 126 || line.size() >= kMethodSettingsLineLimit) return false;
        line.insert(col++, 1, static_cast<char>(k));
        Check();
        break;
    }
    KeepCursorInView();
    return true;
  }
};

void Draw(Program& p, const Editor& e, const std::string& path) {
  Console& con = p.con;
  for (int r = 0; r < kTextRows; ++r) {
    const size_t n = e.top + static_cast<size_t>(r);
    // A line that ends left of the view shows as blank; the test also keeps substr from throwing
    // on a start past the end.
    const std::string text = n < e.lines.size() && e.left < e.lines[n].size() ? e.lines[n].substr(e.left) : "";
    con.Fill(kFirstTextRow + r, 0, kCols, ' ', kText);
    con.Write(kFirstTextRow + r, 0, text, kText);
  }
  con.Fill(kStatusRow, 0, kCols, ' ', kText);
  con.Write(kStatusRow, 1, Left(path, 50), kText);
  const std::string where = "Line " + std::to_string(e.row + 1) + " of " + std::to_string(e.lines.size()) +
                            ", column " + std::to_string(e.col + 1);
  con.Write(kStatusRow, kCols - 1 - static_cast<int>(where.size()), where, kText);
  con.Fill(kFaultRow, 0, kCols, ' ', kFault);
  if (const MethodSettingsProblem* fault = e.FaultShown()) con.Write(kFaultRow, 0, Left(fault->Text(), kWidth), kFault);
  con.SetCursor(kFirstTextRow + static_cast<int>(e.row - e.top), static_cast<int>(e.col - e.left));
}

// Esc: true when the editing is over (saved, or left unsaved); false to edit on at the first fault.
bool SaveOrLeave(Program& p, Editor& e, const std::string& path) {
  p.con.Fill(kKeysRow, 0, kCols, ' ', kText);
  p.con.Write(kKeysRow, 28, kSaveQuestion, kTitle);
  p.con.SetCursor(kKeysRow, 28 + static_cast<int>(kSaveQuestion.size()));
  if (WaitForLetter(p.con, "YN") == 'N') return true;
  if (!e.faults.empty()) {
    const MethodSettingsProblem fault = e.faults.front();
    std::vector<std::string> lines = {"METHODS.CFG is not saved: line " + std::to_string(fault.line) + ":"};
    for (const std::string& line : WrapWords(fault.what, kWindowWidth)) lines.push_back(line);
    ShowNotice(p, lines);
    e.row = std::min(e.lines.size(), static_cast<size_t>(std::max(fault.line, 1))) - 1;
    e.col = 0;
    e.KeepCursorInView();
    return false;
  }
  // A failure here reaches the main menu's trap; the old file stays whole.
  const std::shared_ptr<const std::string> before = p.files.Read(path);
  const std::string bytes = e.Bytes();
  p.files.WriteWhole(path, bytes);
  RecordFileSaved(p, "method settings", path, before ? std::optional<std::string>(*before) : std::nullopt, bytes);
  return true;
}

}  // namespace

std::vector<std::string> NewMethodSettingsLines() {
  return {"; CHEMREP method settings: what the electronic deliverables and the holding",
          "; time checks need of each method beyond its name lists. [LAB] holds the lab's",
          "; values; each method has a section of its list code, such as [VO].",
          "; See chemrep(1), METHODS.CFG.",
          "",
          "[LAB]",
          "lab_name_code =",
          "data_provider =",
          "default_sdg =",
          "analysis_location =",
          "qc_level ="};
}

void EditMethodSettings(Program& p) {
  const std::string path = MethodSettingsPath(p.settings.FilesDir);
  // Taken before the read and held until the function returns, so the lock spans the whole edit,
  // from loading to saving.
  const FileUpdateLock lock(path);
  Editor e;
  const std::shared_ptr<const std::string> bytes = p.files.Read(path);
  e.lines = bytes ? SplitTextLines(*bytes) : NewMethodSettingsLines();
  // Gives the cursor a line to stand on when the split yields none.
  if (e.lines.empty()) e.lines.emplace_back();
  e.Check();

  p.con.Clear(kText);
  p.con.Write(kTitleRow, 28, "CHEMREP METHOD SETTINGS", kTitle);
  p.con.SetCursorShape(CursorShape::Underline);
  for (;;) {
    // Written again on each pass because the save question overwrites this row.
    p.con.Write(kKeysRow, 0, Pad(kKeysHelp, kCols), kKeys);
    Draw(p, e, path);
    const Key k = p.con.WaitKey();
    if (k == kEsc) {
      if (SaveOrLeave(p, e, path)) break;
      continue;
    }
    if (!e.Take(k)) p.con.Beep();
  }
  p.con.SetCursorShape(CursorShape::Hidden);
}

}  // namespace chemrep
