// The stored screens of the name list editors and the surrogate file dialogue show their labels,
// frames and colours where the analyst expects them.
#include <gtest/gtest.h>

#include "reffiles/reflab.h"
#include "screen/screenfield.h"

namespace chemrep::testing {
namespace {

struct Label {
  int screen, row, col;
  std::string text;
  uint8_t attr;
};

class NameListScreens : public Lab {
 protected:
  void ExpectLabel(const Label& l) {
    ShowScreen(p, l.screen);
    EXPECT_EQ(At(l.row, l.col, static_cast<int>(l.text.size())), l.text)
        << "screen " << l.screen << " row " << l.row << "\n" << ScreenDump();
    for (size_t i = 0; i < l.text.size(); ++i)
      EXPECT_EQ(AttrAt(l.row, l.col + static_cast<int>(i)), l.attr)
          << "screen " << l.screen << " '" << l.text << "' cell " << i;
  }
};

TEST_F(NameListScreens, LabelsFramesAndColours) {
  const std::vector<Label> labels = {
      // screen 10: selection of a list
      {10, 5, 23, " CHEMREP - NAME LIST MAINTAINENCE ", 0x78},
      {10, 5, 22, " ", 0x07},
      {10, 5, 57, " ", 0x07},
      {10, 7, 11, "\xC9\xCD\xCD", 0x0F},
      {10, 7, 68, "\xCD\xBB", 0x0F},
      {10, 12, 11, "\xBA", 0x0F},
      {10, 12, 69, "\xBA", 0x0F},
      {10, 16, 11, "\xCC\xCD", 0x0F},
      {10, 16, 68, "\xCD\xB9", 0x0F},
      {10, 21, 11, "\xC8\xCD", 0x0F},
      {10, 21, 68, "\xCD\xBC", 0x0F},
      {10, 9, 23, "CREATE/MODIFY/DELETE NAME LIST", 0x07},
      {10, 11, 28, "2 LETTER FILE EXTENTION", 0x07},
      {10, 11, 52, ".  ", 0x78},
      {10, 13, 32, "MATRIX (", 0x07},
      {10, 13, 40, "S", 0x0F},
      {10, 13, 41, "oil/", 0x07},
      {10, 13, 45, "W", 0x0F},
      {10, 13, 46, "ater)", 0x07},
      {10, 13, 52, " ", 0x78},
      {10, 17, 12, std::string(57, ' '), 0x07},
      // screen 11: one entry of a list
      {11, 3, 25, "CHEMREP QUANTITATION NAME LIST", 0x0F},
      {11, 5, 1, "\xC9\xCD", 0x07},
      {11, 5, 79, "\xCD\xBB", 0x07},
      {11, 14, 1, "\xBA", 0x07},
      {11, 14, 80, "\xBA", 0x07},
      {11, 23, 1, "\xC8\xCD", 0x07},
      {11, 23, 79, "\xCD\xBC", 0x07},
      {11, 8, 16, "2 LETTER FILE EXTENTION", 0x07},
      {11, 8, 40, ".  ", 0x78},
      {11, 8, 49, "Entry number", 0x07},
      {11, 8, 62, "   ", 0x78},
      {11, 11, 23, "MDL", 0x07},
      {11, 11, 27, "       ", 0x78},
      {11, 11, 38, "UNITS", 0x07},
      {11, 11, 44, std::string(32, ' '), 0x78},
      {11, 13, 13, "COMPOUND NAME", 0x07},
      {11, 13, 27, std::string(30, ' '), 0x78},
      {11, 15, 13, "COMPOUND CODE", 0x07},
      {11, 15, 27, "    ", 0x78},
      {11, 17, 21, "CAS #", 0x07},
      {11, 17, 27, std::string(11, ' '), 0x78},
      {11, 19, 11, "BASE MULTIPLIER", 0x07},
      {11, 19, 27, "    ", 0x78},
      {11, 21, 2, std::string(78, ' '), 0x07},
      // screen 13: the surrogate file
      {13, 3, 27, "SURROGATE FILE MAINTAINENCE", 0x07},
      {13, 4, 11, "\xC9\xCD", 0x07},
      {13, 4, 69, "\xCD\xBB", 0x07},
      {13, 19, 11, "\xC8\xCD", 0x07},
      {13, 19, 69, "\xCD\xBC", 0x07},
      {13, 11, 11, "\xBA", 0x07},
      {13, 11, 70, "\xBA", 0x07},
      {13, 6, 32, "VOA(", 0x07},
      {13, 6, 36, "V", 0x0F},
      {13, 6, 37, ") / BNA(", 0x07},
      {13, 6, 45, "B", 0x0F},
      {13, 6, 46, ") / GC(", 0x07},
      {13, 6, 53, "G", 0x0F},
      {13, 6, 54, ")", 0x07},
      {13, 6, 56, " ", 0x78},
      {13, 8, 32, "2 LETTER FILE EXTENTION", 0x07},
      {13, 8, 56, ".  ", 0x78},
      {13, 10, 27, "NUMBER OF INTERNAL STANDARDS", 0x07},
      {13, 10, 56, "   ", 0x78},
      {13, 12, 26, "NUMBER OF SURROGATE STANDARDS", 0x07},
      {13, 12, 56, "   ", 0x78},
      {13, 15, 39, "SURROGATE NUMBER", 0x07},
      {13, 15, 56, "   ", 0x78},
      {13, 17, 23, "UNDILUTED (TRUE) SURROGATE VALUE", 0x07},
      {13, 17, 56, "   ", 0x78},
  };
  for (const Label& l : labels) ExpectLabel(l);
}

}  // namespace
}  // namespace chemrep::testing
