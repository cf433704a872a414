// The 88-byte name list record, as every reader and editor of the lists stores it, and the checks
// that keep a list within what the quantitation tables hold.
#include "reffiles/namefile.h"

#include "shell/chemrep.h"
#include "shell/program.h"
#include "text/fixed.h"

namespace chemrep {

// Cuts the record at fixed offsets, with widths 7 + 32 + 30 + 4 + 11 + 4 = 88, so a width changed
// here must change in FormatNameListEntry too. Padding first keeps each substr start inside the
// string, so a short record does not throw.
NameListEntry ParseNameListEntry(std::string_view record) {
  std::string r = Pad(record, kNameListRecord);
  return NameListEntry{r.substr(0, 7), r.substr(7, 32), r.substr(39, 30), r.substr(69, 4), r.substr(73, 11),
                       r.substr(84, 4)};
}

std::string FormatNameListEntry(const NameListEntry& e) {
  // Trailing blanks of CasNumber go first, or they would hold it off the right edge: "50-00-0"
  // gets four blanks in front.
  return Pad(e.Mdl, 7) + Pad(e.Units, 32) + Pad(e.CompoundName, 30) + Pad(e.CompoundCode, 4) +
         RightAlign(TrimRight(e.CasNumber), 11) + Pad(e.BaseMultiplier, 4);
}

std::string EntryNumberText(long number) {
  const std::string text = StrInt(number);
  return text.size() <= 3 ? text : TrimLeft(text);
}

bool ValidListCode(std::string_view code) {
  if (code.size() != 2) return false;
  for (char c : code)
    if (c == ' ' || c == '/' || c == '\\') return false;
  return true;
}

void ShowNotice(Program& p, const std::vector<std::string>& lines) {
  constexpr int kInside = 58;  // the message window's interior is 58 x 6
  wFGCOLOR(p, TextColor);
  wBGCOLOR(p, TextBack);
  wOPEN(p, WinMessage, 9, 5, 1, TextBack, 2, TextColor, BorderBack);
  ++p.OpenWindowCount;
  int y = 0;
  for (const std::string& line : lines) {
    // Rows 0 to 4 take the lines and row 5 the key prompt, so a sixth line is dropped.
    if (y > 4) break;
    // An overlong line keeps its end, so a path still shows its file name.
    const std::string text = line.size() > kInside ? Right(line, kInside) : line;
    wGOTOXY(p, static_cast<int>(kInside - text.size()) / 2, y++);
    wPRINT(p, text);
  }
  // Column 16 centres the 26-character prompt: (58 - 26) / 2.
  wGOTOXY(p, 16, 5);
  wPRINT(p, "Press any key to continue.");
  p.con.SetCursorShape(CursorShape::Hidden);
  WaitKey(p);
  wCLOSE(p);
  --p.OpenWindowCount;
}

bool RefuseLongNameList(Program& p, const std::string& path, long count) {
  // A list of 120 entries passes; 121 is refused.
  if (count <= kMaxNameListEntries) return false;
  ShowNotice(p, {"Name list has " + std::to_string(count) + " entries - too many!", TrimRight(path),
                 "CHEMREP handles at most " + std::to_string(kMaxNameListEntries) + " compounds in a list.",
                 "The list was not opened."});
  return true;
}

}  // namespace chemrep
