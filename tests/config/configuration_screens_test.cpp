// The three configuration screens as the analyst sees them: titles, frames, labels and field colours.
#include <string>
#include <vector>

#include "screens/screen_ids.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

// Shows each configuration screen through the form and compares the character cells and colour
// attributes that result with expected ones written out by hand. At and AttrAt count rows and
// columns from 1 while the stored field entries count from 0, so the tests convert wherever the
// two meet. Each test pins the title and frame first and then walks a table of labels; the
// settings and EPA tests end with a sweep of all 25 by 80 cells for colour.
struct Label {
  int row, col;
  std::string text;
};

class ConfigScreens : public Lab {
 protected:
  void Show(ScreenId screen) { p.form.Show(screen); }
  // True when the cell lies in one of the screen's fields.
  bool InField(ScreenId screen, int row1, int col1) const {
    // A field stored at column 33 with length 3 covers columns 34 to 36 as the tests count them.
    for (const FieldEntry& f : StoredScreen(screen).fields)
      if (f.row == row1 - 1 && col1 - 1 >= f.col && col1 - 1 < f.col + f.length) return true;
    return false;
  }
};

TEST_F(ConfigScreens, SettingsScreenHasItsFrameHeadingsAndLabels) {
  Show(screens::kSettings);
  EXPECT_EQ(At(1, 30, 21), "CHEMREP CONFIGURATION") << ScreenDump();
  EXPECT_EQ(At(3, 3, 1), "\xC9");
  EXPECT_EQ(At(3, 77, 1), "\xBB");
  EXPECT_EQ(At(22, 3, 1), "\xC8");
  EXPECT_EQ(At(22, 77, 1), "\xBC");
  EXPECT_EQ(At(9, 3, 2), "\xCC\xCD") << "the dividing line meets the frame";
  EXPECT_EQ(At(9, 76, 2), "\xCD\xB9");
  EXPECT_EQ(At(12, 3, 1), "\xBA");
  EXPECT_EQ(At(12, 77, 1), "\xBA");
  // The literal is split before DRIVE because a hex escape takes in every hex digit that follows,
  // and D is one.
  EXPECT_EQ(At(3, 24, 32), "\xCD\xB5" "DRIVE:\\directory location for" "\xC6");
  EXPECT_EQ(At(3, 56, 1), "\xCD");
  EXPECT_EQ(At(9, 35, 10), "\xCD\xB5" "REPORTS" "\xC6");
  EXPECT_EQ(At(9, 45, 1), "\xCD");
  const std::vector<Label> labels = {
      {5, 18, "CHEMREP FILES"},    {7, 21, "QUAN FILES"},        {11, 15, "PRINT 'J' VALUES"},
      {13, 19, "% U/J CUTOFF"},    {15, 11, "NUMBER OF LINES/PAGE"}, {17, 20, "TWO COLUMNS"},
      {19, 21, "USE 'CODE'"},      {11, 53, "PRINT CAS #"},      {13, 48, "PRINT SURROGATES"},
      {15, 43, "PRINT DILUTION FACTOR"}, {17, 48, "PRINT % MOISTURE"}};
  for (const Label& l : labels) {
    // CHEMREP FILES starts at column 18 and has 13 characters, so end is 31, the blank after it,
    // and a field must cover column 32.
    const int end = l.col + static_cast<int>(l.text.size());
    EXPECT_EQ(At(l.row, l.col - 1, static_cast<int>(l.text.size()) + 2), " " + l.text + " ") << l.text;
    EXPECT_TRUE(InField(screens::kSettings, l.row, end + 1)) << "the field follows one blank after " << l.text;
  }
  // Every cell is bright white on black but the field cells, which are dark grey on light grey.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_EQ(AttrAt(r, c), InField(screens::kSettings, r, c) ? 0x78 : 0x0F) << "row " << r << " column " << c;
}

TEST_F(ConfigScreens, PrinterScreenHasItsBoxAndLabelsEndingAtColumn27) {
  Show(screens::kPrinterCodes);
  EXPECT_EQ(At(2, 26, 29), "CHEMREP PRINTER CONFIGURATION") << ScreenDump();
  EXPECT_EQ(At(4, 6, 1), "\xC9");
  EXPECT_EQ(At(4, 74, 1), "\xBB");
  EXPECT_EQ(At(23, 6, 1), "\xC8");
  EXPECT_EQ(At(23, 74, 1), "\xBC");
  EXPECT_EQ(At(4, 5, 1), " ");
  EXPECT_EQ(At(4, 75, 1), " ");
  // The column stays 0 because these labels are right-aligned and the loop works out their start
  // from their length. Their order must be that of the stored fields, since label k is checked
  // against field k.
  const std::vector<Label> labels = {{6, 0, "BELL"},          {8, 0, "LINE FEED"},     {9, 0, "FORM FEED"},
                                     {11, 0, "COMPRESSED (17cpi)"}, {12, 0, "DOUBLE WIDTH"},
                                     {14, 0, "UNDERLINE ON"},  {15, 0, "UNDERLINE OFF"}, {17, 0, "EMPHASIZED ON"},
                                     {18, 0, "EMPHASIZED OFF"}, {20, 0, "10cpi (PICA)"}, {21, 0, "RESET"}};
  for (size_t k = 0; k < labels.size(); ++k) {
    const Label& l = labels[k];
    const int len = static_cast<int>(l.text.size());
    // BELL has 4 characters, so the read starts with the blank at column 23, the letters fill 24
    // to 27, and the blank at 28 comes just before the field at 29.
    EXPECT_EQ(At(l.row, 27 - len, len + 2), " " + l.text + " ") << l.text;
    const FieldEntry& f = StoredScreen(screens::kPrinterCodes).fields[k];
    EXPECT_EQ(f.row + 1, l.row);
    EXPECT_EQ(f.col + 1, 29);
    // The 30 field cells, columns 29 to 58, carry 0x0F, the attribute the settings screen has
    // outside its fields.
    for (int c = 29; c < 59; ++c) ASSERT_EQ(AttrAt(l.row, c), 0x0F) << l.text << " field column " << c;
  }
}

TEST_F(ConfigScreens, EpaHeaderScreenIsLightGreyWithDotsAfterEachLabel) {
  Show(screens::kEpaHeader);
  EXPECT_EQ(At(1, 25, 32), "EPA CLP FORMS HEADER INFORMATION") << ScreenDump();
  EXPECT_EQ(At(2, 4, 2), "\xDA\xC4");
  EXPECT_EQ(At(2, 75, 2), "\xC4\xBF");
  EXPECT_EQ(At(15, 4, 1), "\xC0");
  EXPECT_EQ(At(15, 76, 1), "\xD9");
  EXPECT_EQ(At(9, 4, 1), "\xB3");
  EXPECT_EQ(At(9, 76, 1), "\xB3");
  EXPECT_EQ(At(10, 7, 14), "SEMIVOLATILES:");
  struct Item {
    Label label;
    int fieldCol, width;
  };
  const std::vector<Item> items = {
      {{4, 7, "LAB NAME:"}, 17, 25},          {{4, 53, "CONTRACT:"}, 63, 11},
      {{6, 7, "LAB CODE:"}, 17, 7},           {{6, 26, "CASE No:"}, 35, 6},
      {{6, 43, "SAS No:"}, 51, 7},            {{6, 60, "SDG No:"}, 68, 6},
      {{8, 7, "LEVEL: (low/med)"}, 24, 6},    {{8, 39, "VOLATILES COLUMN: (pack/cap)"}, 68, 6},
      {{11, 7, "EXTRACTION: (SepF/Cont/Sonc)"}, 36, 4}, {{11, 47, "GPC CLEANUP: (Y/N)"}, 66, 3}};
  for (const Item& it : items) {
    const Label& l = it.label;
    EXPECT_EQ(At(l.row, l.col, static_cast<int>(l.text.size())), l.text);
    // LAB NAME: has its field at column 17 with width 25, so 27 cells are read from column 16. The
    // blank required on either side pins the width: one dot more or fewer would fail.
    EXPECT_EQ(At(l.row, it.fieldCol - 1, it.width + 2), " " + std::string(it.width, '.') + " ") << l.text;
  }
  // Fields have the same colour as the rest here, so no cell is excepted. ASSERT stops at the
  // first wrong cell instead of reporting up to 2000.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(AttrAt(r, c), 0x07) << "row " << r << " column " << c;
}

}  // namespace
}  // namespace chemrep::testing
