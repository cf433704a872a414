// Draws a menu in a double-line box and lets the analyst choose a line with the cursor keys and Enter.
#include "shell/menu2.h"

#include "screen/screenfield.h"
#include "shell/program.h"

namespace chemrep {

// Draws a box 32 columns wide at the 1-based column and row, then moves a highlight over
// p.MenuItems[1..count] until Enter stores the line in p.MenuChoice. Empty items are dividers that
// the cursor keys step over. Other keys leave the highlight where it is.
void MenuBox(Program& p, int column, int row, int count) {
  Console& con = p.con;
  const uint8_t normal = 0x07, highlight = 0x78;
  const int c0 = column - 1, r0 = row - 1;  // 0-based corner
  con.SetCursorShape(CursorShape::Hidden);
  con.Put(r0, c0, 201, normal);
  con.Fill(r0, c0 + 1, 30, 205, normal);
  con.Put(r0, c0 + 31, 187, normal);
  for (int i = 1; i <= count; ++i) {
    con.Put(r0 + i, c0, 186, normal);
    con.Fill(r0 + i, c0 + 1, 30, ' ', normal);
    con.Put(r0 + i, c0 + 31, 186, normal);
  }
  con.Put(r0 + count + 1, c0, 200, normal);
  con.Fill(r0 + count + 1, c0 + 1, 30, 205, normal);
  con.Put(r0 + count + 1, c0 + 31, 188, normal);
  for (int i = 1; i <= count; ++i) {
    // An empty item becomes a single rule joined to the double border.
    if (p.MenuItems[i].empty()) {
      con.Put(r0 + i, c0, 199, normal);
      con.Fill(r0 + i, c0 + 1, 30, 196, normal);
      con.Put(r0 + i, c0 + 31, 182, normal);
    } else {
      // Text starts one column in from the border, which leaves it 29 columns.
      con.Write(r0 + i, c0 + 2, p.MenuItems[i], normal);
    }
  }
  auto show = [&](int line, uint8_t attr) { con.Write(r0 + line, c0 + 2, p.MenuItems[line], attr); };

  p.MenuLine = 1;
  for (;;) {
    show(p.MenuLine, highlight);
    con.color = normal;
    const int16_t key = ReadKeyCode(p);
    if (key == kCodeUp) {
      show(p.MenuLine, normal);
      if (p.MenuLine > 1) {
        --p.MenuLine;
        while (p.MenuLine > 1 && p.MenuItems[p.MenuLine].empty()) --p.MenuLine;
      } else {
        // Wrapping does not look for dividers, so the first and last items must not be empty.
        p.MenuLine = static_cast<int16_t>(count);
      }
    } else if (key == kCodeDown) {
      show(p.MenuLine, normal);
      if (p.MenuLine < count) {
        ++p.MenuLine;
        while (p.MenuLine < count && p.MenuItems[p.MenuLine].empty()) ++p.MenuLine;
      } else {
        p.MenuLine = 1;
      }
    } else if (key == kCodeEnter) {
      p.MenuChoice = p.MenuLine;
      return;
    }
  }
}

}  // namespace chemrep
