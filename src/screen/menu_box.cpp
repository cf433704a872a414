// Draws a menu in a double-line box and lets the analyst choose a line with the cursor keys and Enter.
#include "screen/menu_box.h"

#include "screen/key_reader.h"

namespace chemrep {

// Draws a framed list of lines, then loops on keys until one of them is chosen. The frame goes up
// first, separators and texts are painted over it, and the key hint and a pending status go to the
// two bottom rows. From then on the highlight is what moves: the old line is repainted in the
// normal attribute before menu.line changes, and the head of the loop paints the new one. The
// result is returned and also kept in menu.choice, which places the bar at the next call.
int RunMenuBox(Console& con, Menu& menu, int column, int row, int escapeLine) {
  const int count = static_cast<int>(menu.lines.size());
  auto text = [&](int line) -> const std::string& { return menu.lines[static_cast<size_t>(line - 1)]; };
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
  // This pass paints over the plain rows, so it has to follow the first loop.
  for (int i = 1; i <= count; ++i) {
    if (text(i).empty()) {
      con.Put(r0 + i, c0, 199, normal);
      con.Fill(r0 + i, c0 + 1, 30, 196, normal);
      con.Put(r0 + i, c0 + 31, 182, normal);
    } else {
      con.Write(r0 + i, c0 + 2, text(i), normal);
    }
  }
  auto show = [&](int line, uint8_t attr) { con.Write(r0 + line, c0 + 2, text(line), attr); };

  const std::string_view hint = escapeLine != 0 ? "Cursor keys, Home and End move the bar, Enter chooses, Esc goes back"
                                                : "Cursor keys, Home and End move the bar, Enter chooses";
  con.Fill(kRows - 1, 0, kCols, ' ', normal);
  con.Write(kRows - 1, (kCols - static_cast<int>(hint.size())) / 2, hint, normal);
  if (!menu.status.empty()) {
    const std::string_view status = std::string_view(menu.status).substr(0, kCols - 2);
    con.Fill(kRows - 2, 0, kCols, ' ', normal);
    con.Write(kRows - 2, (kCols - static_cast<int>(status.size())) / 2, status, 0x0F);
    // The status is dropped once drawn, so a later call does not show it again.
    menu.status.clear();
  }

  const bool chosenBefore = menu.choice >= 1 && menu.choice <= count && !text(menu.choice).empty();
  menu.line = chosenBefore ? menu.choice : 1;
  for (;;) {
    show(menu.line, highlight);
    con.color = normal;
    const Key key = ReadKeyCode(con);
    if (key == kUp) {
      show(menu.line, normal);
      if (menu.line > 1) {
        --menu.line;
        while (menu.line > 1 && text(menu.line).empty()) --menu.line;
      } else {
        menu.line = count;
      }
    } else if (key == kDown) {
      show(menu.line, normal);
      if (menu.line < count) {
        ++menu.line;
        while (menu.line < count && text(menu.line).empty()) ++menu.line;
      } else {
        menu.line = 1;
      }
    } else if (key == kHome || key == kEnd) {
      show(menu.line, normal);
      menu.line = key == kHome ? 1 : count;
    } else if (key == kEnter || (key == kEsc && escapeLine != 0)) {
      // The bar moves to the escape line first, so the screen shows the line that is returned.
      if (key == kEsc) {
        show(menu.line, normal);
        menu.line = escapeLine;
        show(menu.line, highlight);
      }
      menu.choice = menu.line;
      return menu.choice;
    }
  }
}

}  // namespace chemrep
