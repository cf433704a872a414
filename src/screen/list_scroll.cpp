// Scrolls the review list one line without touching the columns between its areas.
#include "screen/list_scroll.h"

namespace chemrep {

void ScrollList(Console& con, ScrollDirection direction) {
  // Number, code, name, scan, retention time and amount with qualifier: 1-based first and last columns.
  static constexpr int kAreas[6][2] = {{3, 6}, {9, 13}, {16, 46}, {49, 55}, {58, 64}, {67, 79}};
  const int top = 3, bottom = 21;  // rows 4 to 22, 0-based
  for (const auto& area : kAreas) {
    const int c0 = area[0] - 1, c1 = area[1] - 1;
    if (direction == ScrollDirection::Up) {
      for (int r = top; r < bottom; ++r)
        for (int c = c0; c <= c1; ++c) con.at(r, c) = con.at(r + 1, c);
      con.Fill(bottom, c0, c1 - c0 + 1, ' ', 0x07);
    } else {
      for (int r = bottom; r > top; --r)
        for (int c = c0; c <= c1; ++c) con.at(r, c) = con.at(r - 1, c);
      con.Fill(top, c0, c1 - c0 + 1, ' ', 0x07);
    }
  }
}

}  // namespace chemrep
