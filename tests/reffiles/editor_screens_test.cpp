// The stored screens of the name list editors and the surrogate file dialogue show their labels,
// frames and colours where the analyst expects them.
#include <gtest/gtest.h>

#include "reffiles/reffiles_lab.h"
#include "screens/screen_ids.h"

namespace chemrep::testing {
namespace {

constexpr ScreenId kSelection = screens::kNameListSelection, kEntry = screens::kNameListEntry,
                   kSurrogateFile = screens::kSurrogateFile;

// One stretch of text expected on a stored screen. Rows and columns count from 1: the entry
// screen's frame runs from column 1 to column 80.
struct Label {
  ScreenId screen;
  int row, col;
  std::string text;
  // One attribute holds for the whole text, so a line that changes colour is split into several
  // labels. Row 13 of the selection screen has "MATRIX (" from column 32 in 0x07, the S at column
  // 40 in 0x0F and "oil/" from column 41 in 0x07 again.
  uint8_t attr;
};

// No editor runs here and no key is queued: the screens are drawn straight from the form and read
// back cell by cell.
class NameListScreens : public Lab {
 protected:
  void ExpectLabel(const Label& l) {
    // Drawing the screen again for every label keeps the labels independent, so the table can mix
    // screens in any order.
    p.form.Show(l.screen);
    // EXPECT rather than ASSERT, so after a wrong text the colours and the remaining labels are
    // still checked.
    EXPECT_EQ(At(l.row, l.col, static_cast<int>(l.text.size())), l.text)
        << "screen " << l.screen.number << " row " << l.row << "\n" << ScreenDump();
    // The text comparison says nothing about colour, and for a blank input field the attribute is
    // what sets it apart from the background.
    for (size_t i = 0; i < l.text.size(); ++i)
      EXPECT_EQ(AttrAt(l.row, l.col + static_cast<int>(i)), l.attr)
          << "screen " << l.screen.number << " '" << l.text << "' cell " << i;
  }
};

TEST_F(NameListScreens, LabelsFramesAndColours) {
  // Blank labels pin down where a coloured stretch ends. The selection title has 34 characters
  // from column 23, so it fills columns 23 to 56, and columns 22 and 57 must be 0x07 again. The
  // message line of 57 blanks from column 12 ends at 68, just inside the frame at 69. When a label
  // is moved or reworded, its neighbours in the table have to move with it.
  const std::vector<Label> labels = {
      // the selection of a list
      {kSelection, 5, 23, " CHEMREP - NAME LIST MAINTAINENCE ", 0x78},
      {kSelection, 5, 22, " ", 0x07},
      {kSelection, 5, 57, " ", 0x07},
      {kSelection, 7, 11, "\xC9\xCD\xCD", 0x0F},
      {kSelection, 7, 68, "\xCD\xBB", 0x0F},
      {kSelection, 12, 11, "\xBA", 0x0F},
      {kSelection, 12, 69, "\xBA", 0x0F},
      {kSelection, 16, 11, "\xCC\xCD", 0x0F},
      {kSelection, 16, 68, "\xCD\xB9", 0x0F},
      {kSelection, 21, 11, "\xC8\xCD", 0x0F},
      {kSelection, 21, 68, "\xCD\xBC", 0x0F},
      {kSelection, 9, 23, "CREATE/MODIFY/DELETE NAME LIST", 0x07},
      {kSelection, 11, 28, "2 LETTER FILE EXTENTION", 0x07},
      {kSelection, 11, 52, ".  ", 0x78},
      {kSelection, 13, 32, "MATRIX (", 0x07},
      {kSelection, 13, 40, "S", 0x0F},
      {kSelection, 13, 41, "oil/", 0x07},
      {kSelection, 13, 45, "W", 0x0F},
      {kSelection, 13, 46, "ater)", 0x07},
      {kSelection, 13, 52, " ", 0x78},
      {kSelection, 17, 12, std::string(57, ' '), 0x07},
      // one entry of a list
      {kEntry, 3, 25, "CHEMREP QUANTITATION NAME LIST", 0x0F},
      {kEntry, 5, 1, "\xC9\xCD", 0x07},
      {kEntry, 5, 79, "\xCD\xBB", 0x07},
      {kEntry, 14, 1, "\xBA", 0x07},
      {kEntry, 14, 80, "\xBA", 0x07},
      {kEntry, 23, 1, "\xC8\xCD", 0x07},
      {kEntry, 23, 79, "\xCD\xBC", 0x07},
      {kEntry, 8, 16, "2 LETTER FILE EXTENTION", 0x07},
      {kEntry, 8, 40, ".  ", 0x78},
      {kEntry, 8, 49, "Entry number", 0x07},
      {kEntry, 8, 62, "   ", 0x78},
      {kEntry, 11, 23, "MDL", 0x07},
      {kEntry, 11, 27, "       ", 0x78},
      {kEntry, 11, 38, "UNITS", 0x07},
      {kEntry, 11, 44, std::string(32, ' '), 0x78},
      {kEntry, 13, 13, "COMPOUND NAME", 0x07},
      {kEntry, 13, 27, std::string(30, ' '), 0x78},
      {kEntry, 15, 13, "COMPOUND CODE", 0x07},
      {kEntry, 15, 27, "    ", 0x78},
      {kEntry, 17, 21, "CAS #", 0x07},
      {kEntry, 17, 27, std::string(11, ' '), 0x78},
      {kEntry, 19, 11, "BASE MULTIPLIER", 0x07},
      {kEntry, 19, 27, "    ", 0x78},
      {kEntry, 21, 2, std::string(78, ' '), 0x07},
      // the surrogate file
      {kSurrogateFile, 3, 27, "SURROGATE FILE MAINTAINENCE", 0x07},
      {kSurrogateFile, 4, 11, "\xC9\xCD", 0x07},
      {kSurrogateFile, 4, 69, "\xCD\xBB", 0x07},
      {kSurrogateFile, 19, 11, "\xC8\xCD", 0x07},
      {kSurrogateFile, 19, 69, "\xCD\xBC", 0x07},
      {kSurrogateFile, 11, 11, "\xBA", 0x07},
      {kSurrogateFile, 11, 70, "\xBA", 0x07},
      {kSurrogateFile, 6, 32, "VOA(", 0x07},
      {kSurrogateFile, 6, 36, "V", 0x0F},
      {kSurrogateFile, 6, 37, ") / BNA(", 0x07},
      {kSurrogateFile, 6, 45, "B", 0x0F},
      {kSurrogateFile, 6, 46, ") / GC(", 0x07},
      {kSurrogateFile, 6, 53, "G", 0x0F},
      {kSurrogateFile, 6, 54, ")", 0x07},
      {kSurrogateFile, 6, 56, " ", 0x78},
      {kSurrogateFile, 8, 32, "2 LETTER FILE EXTENTION", 0x07},
      {kSurrogateFile, 8, 56, ".  ", 0x78},
      {kSurrogateFile, 10, 27, "NUMBER OF INTERNAL STANDARDS", 0x07},
      {kSurrogateFile, 10, 56, "   ", 0x78},
      {kSurrogateFile, 12, 26, "NUMBER OF SURROGATE STANDARDS", 0x07},
      {kSurrogateFile, 12, 56, "   ", 0x78},
      {kSurrogateFile, 15, 39, "SURROGATE NUMBER", 0x07},
      {kSurrogateFile, 15, 56, "   ", 0x78},
      {kSurrogateFile, 17, 23, "UNDILUTED (TRUE) SURROGATE VALUE", 0x07},
      {kSurrogateFile, 17, 56, "   ", 0x78},
  };
  for (const Label& l : labels) ExpectLabel(l);
}

}  // namespace
}  // namespace chemrep::testing
