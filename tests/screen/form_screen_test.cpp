// Stored screens and their fields: the image store, the title screen, showing, filling and editing
// fields, the key readers, file existence and the review list scrolling.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/files.h"
#include "screen/form_screen.h"
#include "screen/key_reader.h"
#include "screen/list_scroll.h"
#include "screens/screen_ids.h"
#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

// The field tables of the screens the program shows: number -> "field row/col/len ..." (1-based),
// with the attribute of all its fields.
struct FieldTable {
  // Compared with the number of field entries in the decoded image, for the screens whose field
  // list is null as well.
  int count;
  // One value serves the whole list, so a screen whose fields differ in attribute can't be spelled
  // out here. It is compared only where a field list is given.
  uint8_t attr;
  // Null means that only the count is checked. An empty string still goes through the parsing
  // loop, which then ends at once with zero fields.
  const char* fields;
};
// The map is built on the first call and handed out by reference, so the loop over it may hold
// references to its entries.
const std::map<int, FieldTable>& ExpectedFields() {
  static const std::map<int, FieldTable> table = {
      {1, {0, 0, ""}},
      {2, {0, 0, ""}},
      {3, {26, 0x07, "1 3/17/15, 2 3/65/13, 3 5/11/25, 4 5/49/11, 5 7/11/7, 6 7/31/6, 7 7/49/7, 8 7/68/6, "
                     "9 9/22/6, 10 11/22/5, 11 11/36/4, 12 13/22/6, 13 15/22/4, 14 15/36/4, 15 17/36/4, "
                     "16 19/22/3, 17 19/36/5, 18 9/64/13, 19 11/64/11, 20 13/64/8, 21 15/64/8, 22 17/64/8, "
                     "23 19/64/5, 24 21/22/6, 25 23/33/8, 26 23/64/8"}},
      {4, {11, 0x78, "1 5/32/30, 2 7/32/30, 3 11/32/1, 4 13/32/3, 5 15/32/2, 6 17/32/1, 7 11/65/1, 8 13/65/1, "
                     "9 15/65/1, 10 17/65/1, 11 19/32/1"}},
      {5, {14, 0x78, "1 3/37/14, 2 5/37/14, 3 7/37/30, 4 9/37/14, 5 11/37/24, 6 13/37/10, 7 15/37/10, "
                     "8 17/37/10, 9 19/37/10, 10 21/32/1, 11 23/37/8, 12 23/60/8, 13 21/47/30, 14 3/70/2"}},
      {6, {2, 0x07, "1 2/16/12, 2 2/32/14"}},
      {7, {1, 0x78, "1 11/53/2"}},
      {8, {7, 0x78, "1 7/44/14, 2 9/44/14, 3 11/44/14, 4 13/44/14, 5 15/44/1, 6 17/44/10, 7 19/44/4"}},
      {9, {112, 0, nullptr}},
      {10, {2, 0x78, "1 11/53/2, 2 13/52/1"}},
      {11, {8, 0x78, "1 8/41/2, 2 8/62/3, 3 11/27/7, 4 11/44/32, 5 13/27/30, 6 15/27/4, 7 17/27/11, 8 19/27/4"}},
      {12, {5, 0x78, "1 10/50/3, 2 12/33/30, 3 14/33/4, 4 16/33/4, 5 8/51/2"}},
      {13, {6, 0x78, "1 6/56/1, 2 8/57/2, 3 10/56/3, 4 12/56/3, 5 15/56/3, 6 17/56/3"}},
      {14, {8, 0x78, "1 8/28/40, 2 10/28/40, 3 12/28/20, 4 14/28/2, 5 14/46/10, 6 16/28/12, 7 20/11/61, "
                     "8 21/11/61"}},
      {15, {13, 0x78, "1 3/37/14, 2 5/37/14, 3 7/37/30, 4 9/37/14, 5 11/37/24, 6 13/37/10, 7 15/37/10, "
                      "8 17/37/10, 9 19/37/10, 10 21/37/1, 11 23/37/8, 12 23/59/8, 13 1/13/3"}},
      {16, {63, 0, nullptr}},
      {17, {63, 0, nullptr}},
      {18, {23, 0, nullptr}},
      {19, {19, 0, nullptr}},
      {20, {10, 0x07, "1 4/17/25, 2 4/63/11, 3 6/17/7, 4 6/35/6, 5 6/51/7, 6 6/68/6, 7 8/24/6, 8 8/68/6, "
                      "9 11/36/4, 10 11/66/3"}},
      {21, {11, 0x0F, "1 6/29/30, 2 8/29/30, 3 9/29/30, 4 11/29/30, 5 12/29/30, 6 14/29/30, 7 15/29/30, "
                      "8 17/29/30, 9 18/29/30, 10 20/29/30, 11 21/29/30"}},
      {22, {0, 0, ""}},
  };
  return table;
}

// The size check comes first because the two index expressions subtract from an unsigned size; a
// shorter store would wrap round to a huge index. The closing 0xFF pair is the same end mark that
// the hand-built store in the decoder test carries.
TEST(StoredScreens, TheStoreHoldsTwentyTwoFullScreens) {
  const std::vector<uint8_t>& store = ScreenStore();
  ASSERT_GE(store.size(), 2u);
  EXPECT_EQ(store[store.size() - 2], 0xFF);
  EXPECT_EQ(store[store.size() - 1], 0xFF);
  const std::vector<ScreenImage> screens = DecodeScreenStore(store);
  ASSERT_EQ(screens.size(), 22u);
  for (size_t i = 0; i < screens.size(); ++i) {
    // 2000 cells are 25 rows of 80 columns, one cell for each screen position.
    EXPECT_EQ(screens[i].cells.size(), 2000u) << "screen " << i + 1;
    EXPECT_FALSE(screens[i].fortyColumns) << "screen " << i + 1;
  }
}

TEST(StoredScreens, FieldTablesAreAsTheScreensNeedThem) {
  for (const auto& [number, want] : ExpectedFields()) {
    const ScreenImage& image = StoredScreen(ScreenId{number});
    // This has to be an ASSERT: the loop below indexes image.fields by the numbers in the text,
    // and a shorter list would be read past its end.
    ASSERT_EQ(static_cast<int>(image.fields.size()), want.count) << "screen " << number;
    if (!want.fields) continue;
    std::istringstream in(want.fields);
    std::string item;
    int k = 0;
    // Each item between commas is one field. "3 5/11/25" gives field 3, row 5, column 11, length
    // 25, and the stored entry must then hold row 4 and column 10, as it counts from 0. The blank
    // after a comma is skipped by the >> operator.
    while (std::getline(in, item, ',')) {
      int field = 0, row = 0, col = 0, len = 0;
      char slash1 = 0, slash2 = 0;
      std::istringstream one(item);
      one >> field >> row >> slash1 >> col >> slash2 >> len;
      // Field numbers must run 1, 2, 3 without a gap. This catches a comma lost where the string
      // literals join: two fields would fall into one item, the second would be ignored, and the
      // next number would be one too high.
      ASSERT_EQ(field, ++k);
      const FieldEntry& f = image.fields[static_cast<size_t>(field - 1)];
      EXPECT_EQ(f.row + 1, row) << "screen " << number << " field " << field;
      EXPECT_EQ(f.col + 1, col) << "screen " << number << " field " << field;
      EXPECT_EQ(f.length, len) << "screen " << number << " field " << field;
      EXPECT_EQ(f.attr, want.attr) << "screen " << number << " field " << field;
    }
    // Without this a list shorter than the count would pass, leaving the last fields of the screen
    // unchecked.
    EXPECT_EQ(k, want.count) << "screen " << number;
  }
}

// The tune and TIC screens: the program addresses a row's fields by their place in the row, so each
// row's fields stand on one screen row, left to right, without overlapping; both tune screens have the
// one layout.
TEST(StoredScreens, TheRowsOfTheTuneAndTicScreensLineUp) {
  // A field's index is the first field's index plus row times fieldsPerRow plus its place in the
  // row. With 7 fields to a row, place 3 of row 2 lies 17 entries after the first. All of these
  // count from 0, while the field numbers count from 1.
  const struct {
    ScreenId screen;
    FieldId first;
    int fieldsPerRow, rows;
  } lists[] = {
      {screens::kBfbTune, fields::bfb_tune::kMass1, 4, 14},
      {screens::kDftppTune, fields::dftpp_tune::kMass1, 4, 14},
      {screens::kTic, fields::tic::kNumber1, 7, 15},
  };
  for (const auto& l : lists) {
    const ScreenImage& image = StoredScreen(l.screen);
    // The first field sets the top row for the whole list; list row n must then stand n screen
    // rows below it. Using at() makes a list that is too short fail with an exception instead of
    // reading beyond the entries.
    const int firstRow = image.fields.at(static_cast<size_t>(l.first.number - 1)).row;
    for (int row = 0; row < l.rows; ++row) {
      // The first column still free in this row, counted from 0. A field at column 4 with length 3
      // moves it to 7, so the next may start at 7 but not at 6. It starts again at 0 for each row.
      int right = 0;
      for (int k = 0; k < l.fieldsPerRow; ++k) {
        const FieldEntry& f = image.fields.at(static_cast<size_t>(l.first.number - 1 + row * l.fieldsPerRow + k));
        EXPECT_EQ(f.row, firstRow + row) << "screen " << l.screen.number << " row " << row << " field " << k;
        EXPECT_GE(f.col, right) << "screen " << l.screen.number << " row " << row << " field " << k;
        right = f.col + f.length;
        // The right edge is exclusive, so 80 is allowed: such a field ends in the last column.
        EXPECT_LE(right, 80);
      }
    }
  }
  // The comparison covers all fields of the two screens, not just the 14 list rows, so code that
  // addresses fields by number can serve both. Attributes are not compared.
  const ScreenImage& bfb = StoredScreen(screens::kBfbTune);
  const ScreenImage& dftpp = StoredScreen(screens::kDftppTune);
  ASSERT_EQ(bfb.fields.size(), dftpp.fields.size());
  for (size_t i = 0; i < bfb.fields.size(); ++i) {
    EXPECT_EQ(bfb.fields[i].row, dftpp.fields[i].row) << "field " << i + 1;
    EXPECT_EQ(bfb.fields[i].col, dftpp.fields[i].col) << "field " << i + 1;
    EXPECT_EQ(bfb.fields[i].length, dftpp.fields[i].length) << "field " << i + 1;
  }
}

// Builds the smallest store that uses each form of the image coding, then checks the cells on both
// sides of each change.
TEST(StoredScreens, DecoderReadsRunsAttributesAndRawBytes) {
  // One screen with one field: 'A', attribute 0x1E, a run of 1997 'x' (in runs of at most 255),
  // then the characters 0x00 and 0xFF through the run form.
  std::vector<uint8_t> store = {1, 0, 4, 9, 3, 0x78};
  // A plain byte is a character in the current attribute, and 0xFF makes the byte after it the new
  // attribute. 'A' therefore keeps the starting 0x07 and all that follows gets 0x1E.
  std::vector<uint8_t> image = {'A', 0xFF, 0x1E};
  // 2000 cells less the 'A' and the two raw bytes at the end. The loop writes seven runs of 255
  // (1785 cells) and one of 212, since a run's count is a single byte.
  int left = 1997;
  while (left > 0) {
    const int k = std::min(left, 255);
    image.insert(image.end(), {0x00, static_cast<uint8_t>(k), 'x'});
    left -= k;
  }
  // 0x00 and 0xFF introduce a run and an attribute, so as characters they can only be written as
  // runs, here with count 1.
  image.insert(image.end(), {0x00, 1, 0x00, 0x00, 1, 0xFF});
  // The stored length includes its own two bytes. The image takes 3 + 8 * 3 + 6 = 33 bytes, so 35
  // is written, low byte first.
  const size_t length = image.size() + 2;
  store.push_back(static_cast<uint8_t>(length & 0xFF));
  store.push_back(static_cast<uint8_t>(length >> 8));
  store.insert(store.end(), image.begin(), image.end());
  store.insert(store.end(), {0xFF, 0xFF});

  const std::vector<ScreenImage> screens = DecodeScreenStore(store);
  ASSERT_EQ(screens.size(), 1u);
  const ScreenImage& s = screens[0];
  ASSERT_EQ(s.cells.size(), 2000u);
  EXPECT_EQ(s.cells[0], (Cell{'A', 0x07})) << "the attribute starts at 0x07";
  EXPECT_EQ(s.cells[1], (Cell{'x', 0x1E}));
  // The last 'x', cell 1 + 1997 - 1. A run that lost or gained a cell where two runs meet would
  // shift this boundary.
  EXPECT_EQ(s.cells[1997], (Cell{'x', 0x1E}));
  EXPECT_EQ(s.cells[1998], (Cell{0x00, 0x1E}));
  EXPECT_EQ(s.cells[1999], (Cell{0xFF, 0x1E}));
  ASSERT_EQ(s.fields.size(), 1u);
  // Row, column, length and attribute come straight from the bytes 4, 9, 3, 0x78 in the store,
  // with rows and columns counted from 0.
  EXPECT_EQ(s.fields[0].row, 4);
  EXPECT_EQ(s.fields[0].col, 9);
  EXPECT_EQ(s.fields[0].length, 3);
  EXPECT_EQ(s.fields[0].attr, 0x78);
}

TEST(StoredScreens, TruncatedStoreIsRefusedNotOverrun) {
  const std::vector<uint8_t>& good = ScreenStore();
  // The cuts give an empty store, one broken off in its first bytes, one ending in the middle, and
  // one that lacks the end mark together with the last byte before it. Each must throw; returning
  // the screens decoded so far would hide a damaged store.
  for (size_t cut : {size_t(0), size_t(1), size_t(3), good.size() / 2, good.size() - 3}) {
    std::vector<uint8_t> store(good.begin(), good.begin() + static_cast<long>(cut));
    EXPECT_THROW(DecodeScreenStore(store), std::runtime_error) << "cut at " << cut;
  }
}

class Screens : public Lab {};

// At and Row count rows and columns from 1, and the byte values are the box characters of the PC
// character set.
TEST_F(Screens, TitleScreenFramesAndTexts) {
  p.form.Show(screens::kTitle);
  // Double-line frame over rows 3 to 18, columns 16 to 66.
  EXPECT_EQ(At(3, 16, 1), "\xC9");
  EXPECT_EQ(At(3, 17, 49), std::string(49, '\xCD'));
  EXPECT_EQ(At(3, 66, 1), "\xBB");
  EXPECT_EQ(At(18, 16, 1), "\xC8");
  EXPECT_EQ(At(18, 17, 49), std::string(49, '\xCD'));
  EXPECT_EQ(At(18, 66, 1), "\xBC");
  for (int r = 4; r <= 17; ++r) {
    EXPECT_EQ(At(r, 16, 1), "\xBA") << "row " << r;
    EXPECT_EQ(At(r, 66, 1), "\xBA") << "row " << r;
  }
  // The single-line box on rows 4 to 6 holds CHEMREP at row 5, column 37.
  EXPECT_EQ(At(5, 37, 7), "CHEMREP");
  const std::string top = Row(4), middle = Row(5), bottom = Row(6);
  // The outer frame's sides on this row are 0xBA, so these corners can only belong to the inner
  // box. The positions count from 0: CHEMREP fills 36 to 42, which is why the corners must lie
  // below 36 and above 42.
  const size_t left = top.find('\xDA'), right = top.find('\xBF');
  ASSERT_NE(left, std::string::npos);
  ASSERT_NE(right, std::string::npos);
  EXPECT_LT(left, 36u);
  EXPECT_GT(right, 42u);
  EXPECT_EQ(top.substr(left + 1, right - left - 1), std::string(right - left - 1, '\xC4'));
  EXPECT_EQ(middle[left], '\xB3');
  EXPECT_EQ(middle[right], '\xB3');
  EXPECT_EQ(bottom[left], '\xC0');
  EXPECT_EQ(bottom[right], '\xD9');
  EXPECT_EQ(At(8, 34, 14), "VERSION   3.10");
  // Nothing outside the frame.
  for (int r : {1, 2, 19, 25}) EXPECT_EQ(Row(r), std::string(80, ' ')) << "row " << r;
  EXPECT_EQ(At(10, 1, 15), std::string(15, ' '));
  EXPECT_EQ(At(10, 67, 14), std::string(14, ' '));
}

TEST_F(Screens, ShowWritesEveryCellAndLeavesTheCursor) {
  // Covers the screen with a character and attribute first, so that a cell Show passes over keeps
  // the '#' and differs from the image.
  for (int r = 0; r < kRows; ++r) con.Fill(r, 0, kCols, '#', 0x4F);
  con.SetCursor(7, 9);
  p.form.Show(screens::kTitle);
  const ScreenImage& image = StoredScreen(screens::kTitle);
  for (int i = 0; i < kRows * kCols; ++i) ASSERT_EQ(con.screen().cells[i], image.cells[i]) << "cell " << i;
  EXPECT_EQ(con.CursorRow(), 7);
  EXPECT_EQ(con.CursorCol(), 9);
}

// The entry screen has a 14-wide quan file name field at row 3, column 37 and a 2-wide list code field
// at row 3, column 70.
constexpr FieldId kName = fields::sample_entry::kQuanFileName;
constexpr FieldId kCode = fields::sample_entry::kListCode;

class Fields : public Lab {
 protected:
  // Fields can be used only while their screen is the one shown, so the entry screen has to be up
  // before a test writes or edits.
  void SetUp() override {
    Lab::SetUp();
    p.form.Show(screens::kSampleEntry);
  }
};

TEST_F(Fields, AFieldOfAnotherScreenOrOneTheScreenLacksIsRefused) {
  EXPECT_THROW(p.form.Put(fields::settings::kFilesDir, "x"), std::logic_error);
  // The entry screen has 14 fields, so 15 is the first number it lacks.
  EXPECT_THROW(p.form.Put(FieldId{screens::kSampleEntry.number, 15}, "x"), std::logic_error);
  EXPECT_EQ(p.form.Width(kName), 14u);
  EXPECT_EQ(p.form.Shown(), screens::kSampleEntry);
}

TEST_F(Fields, PutShowsTextThenBlanksAndPutsTheCursorAfterTheField) {
  p.form.Put(kName, "ABC");
  EXPECT_EQ(At(3, 37, 14), "ABC" + std::string(11, ' '));
  for (int c = 37; c < 51; ++c) EXPECT_EQ(AttrAt(3, c), 0x78) << "column " << c;
  EXPECT_EQ(con.CursorRow() + 1, 3);
  // Column 51 is 37 + 14: the cursor goes behind the whole field, not behind the three letters,
  // which would be column 40.
  EXPECT_EQ(con.CursorCol() + 1, 51);
  EXPECT_EQ(con.Shape(), CursorShape::Underline);
}

TEST_F(Fields, PutCutsAtTheFieldAndEmptyTextBlanksIt) {
  // Columns 51 to 69, the cells between the end of the name field and the list code field at
  // column 70.
  const std::string before = At(3, 51, 19);
  p.form.Put(kName, std::string(200, 'Q'));
  EXPECT_EQ(At(3, 37, 14), std::string(14, 'Q'));
  EXPECT_EQ(At(3, 51, 19), before) << "cells after the field stay";
  p.form.Put(kName, "");
  EXPECT_EQ(At(3, 37, 14), std::string(14, ' '));
}

TEST_F(Fields, ClearFieldBlanksAndPutsTheCursorOnTheFirstCell) {
  p.form.Put(kName, "SOMETHING");
  p.form.Clear(kName);
  EXPECT_EQ(At(3, 37, 14), std::string(14, ' '));
  EXPECT_EQ(AttrAt(3, 37), 0x78);
  EXPECT_EQ(con.CursorRow() + 1, 3);
  EXPECT_EQ(con.CursorCol() + 1, 37);
}

// 'a' and 'b' fill the two cells; 'c' is refused with a beep and does not replace what is there.
TEST_F(Fields, EditFieldBeepsPastTheFieldLength) {
  keys.Type("abc").Key1(kEnter);
  std::string text(2, ' ');
  p.form.Edit(kCode, text);
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(keys.beeps, 1);
  EXPECT_EQ(At(3, 70, 2), "ab");
}

// The answer is fitted to the length of the string passed in, not to the width of the field: "xy"
// is padded to five characters, or cut to "x" for one. The '#' filling shows that nothing of the
// old content is left.
TEST_F(Fields, EditFieldKeepsTheCallersLength) {
  keys.Line("xy");
  std::string longer(5, '#');
  p.form.Edit(kCode, longer);
  EXPECT_EQ(longer, "xy   ");

  keys.Line("xy");
  std::string shorter(1, '#');
  p.form.Edit(kCode, shorter);
  EXPECT_EQ(shorter, "x");

  keys.Key1(kEnter);
  EXPECT_EQ(p.form.Edit(kName, 14), std::string(14, ' ')) << "Enter at once gives blanks";
}

TEST_F(Fields, EditFieldBackspaceRemovesTheLastTypedCharacter) {
  // The Then steps run while Edit is waiting for its next key, which lets the test look at the
  // screen halfway through. Backspace and kDelChar both take back one character: "ab" becomes "a",
  // the 'c' goes again, and 'd' makes "ad".
  keys.Key1(kBackspace)  // nothing typed yet: ignored
      .Type("ab")
      .Then([&] {
        EXPECT_EQ(con.CursorCol() + 1, 39);
      })
      .Key1(kBackspace)
      .Then([&] {
        EXPECT_EQ(At(3, 37, 3), "a  ");
        EXPECT_EQ(AttrAt(3, 38), 0x78);
        EXPECT_EQ(con.CursorCol() + 1, 38);
      })
      .Type("c")
      .Key1(kDelChar)
      .Type("d")
      .Key1(kEnter);
  EXPECT_EQ(p.form.Edit(kName, 14), "ad" + std::string(12, ' '));
  EXPECT_EQ(keys.beeps, 0);
}

TEST_F(Fields, EditFieldEscOnlyBeepsAndOtherKeysAsStated) {
  keys.Type("a")
      .Key1(kEsc)
      .Key1(kTab)      // a control character: ignored, no beep
      .Key1(kUp)       // an extended key other than F10: beep
      .Key1(kF1)
      .Type("\x82")    // a character from 128 up is typed like any other
      .Key1(kEnter);
  EXPECT_EQ(p.form.Edit(kName, 14), "a\x82" + std::string(12, ' '));
  // Esc, Up and F1 beep once each. Tab is silent, and none of the four ends the edit or adds to
  // the text.
  EXPECT_EQ(keys.beeps, 3);
}

TEST_F(Fields, F10OpensWhatTheFormWasGivenForIt) {
  int opened = 0;
  p.form.OnDirectoryKey([&] {
    ++opened;
    // An empty answer means no name was picked, so the edit goes on with the 'a' already typed.
    return std::optional<std::string>();
  });
  keys.Type("a").Key1(kF10).Type("b").Key1(kEnter);
  EXPECT_EQ(p.form.Edit(kName, 14), "ab" + std::string(12, ' '));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(keys.beeps, 0);
}

TEST_F(Fields, EditFieldWithoutKeepBlanksTheFieldFirst) {
  p.form.Put(kName, "OLDVALUE");
  // Looks before the first character arrives: the old value must be gone by then, not merely
  // overwritten by what is typed.
  keys.Then([&] { EXPECT_EQ(At(3, 37, 14), std::string(14, ' ')); }).Line("N");
  EXPECT_EQ(p.form.Edit(kName, 14), "N" + std::string(13, ' '));
  EXPECT_EQ(At(3, 37, 14), "N" + std::string(13, ' '));
}

// A field edited with its old value on show shows exactly what the answer will be: the value until the
// first character, then only what is typed; Backspace back to nothing shows the value again; no more
// characters than the answer holds are taken.
TEST_F(Fields, EditKeepingShownShowsExactlyWhatIsAnswered) {
  const struct {
    const char* what;
    std::vector<Key> typed;
    // The length of the string handed to EditKeepingShown, which limits how many characters are
    // taken even though the field is 14 wide.
    size_t room;
    std::string shownWhileTyping, answer, shownAfter;
  } cases[] = {
      {"one character over three", {'A'}, 14, "A  ", "A", "A  "},
      {"Enter alone", {}, 14, "XYZ", "", "XYZ"},
      {"typed and taken back", {'A', 'B', kBackspace, kBackspace}, 14, "XYZ", "", "XYZ"},
      {"corrected", {'A', 'B', kBackspace, 'C'}, 14, "AC ", "AC", "AC "},
      {"past the answer's room", {'1', '2', '3'}, 2, "12 ", "12", "12 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh backend starts with no keys and no beeps, so the beep count at the end belongs to
    // this case alone.
    keys = ScriptedBackend{};
    p.form.Put(kName, "XYZ");
    keys.Then([&] {
      EXPECT_EQ(At(3, 37, 3), "XYZ");
      // Put left the cursor behind the field at column 51, so the edit itself must bring it back.
      EXPECT_EQ(con.CursorCol() + 1, 37) << "typing starts at the first cell";
    });
    for (Key k : c.typed) keys.Key1(k);
    keys.Then([&] { EXPECT_EQ(At(3, 37, 3), c.shownWhileTyping); });
    keys.Key1(kEnter);
    std::string text(c.room, ' ');
    p.form.EditKeepingShown(kName, text);
    EXPECT_EQ(TrimRight(text), c.answer);
    EXPECT_EQ(At(3, 37, 3), c.shownAfter);
    // Only the last case types more than fits, three characters into room for two, and so beeps
    // once. The others have room for 14 and type at most four keys.
    EXPECT_EQ(keys.beeps, c.room < c.typed.size() ? 1 : 0);
  }
}

TEST_F(Fields, EachFieldOperationWorksOnItsField) {
  p.form.Put(kName, "HELLO");
  EXPECT_EQ(At(3, 37, 5), "HELLO");
  p.form.Clear(kName);
  EXPECT_EQ(At(3, 37, 5), "     ");
  keys.Line("Q");
  std::string answer(3, ' ');
  p.form.Edit(kName, answer);
  EXPECT_EQ(answer, "Q  ");
  p.form.Show(screens::kTitle);
  EXPECT_EQ(At(5, 37, 7), "CHEMREP");
}

class KeyReaders : public Lab {};

TEST_F(KeyReaders, ReadKeyCodeTable) {
  // The keys the menus and the review screen answer to come back as they are; a character is 0.
  const std::vector<std::pair<Key, Key>> cases = {
      {kF1, kF1},     {kF2, kF2},     {kF5, kF5},       {kF9, kF9},       {kF10, kF10},   {kEnter, kEnter},
      {kUp, kUp},     {kDown, kDown}, {kLeft, kLeft},   {kRight, kRight}, {kPgUp, kPgUp}, {kPgDn, kPgDn},
      {kHome, kHome}, {kEnd, kEnd},   {kEsc, kEsc},     {'A', 0},         {'7', 0},       {' ', 0},
  };
  for (const auto& [key, code] : cases) {
    keys.Key1(key);
    EXPECT_EQ(ReadKeyCode(con), code) << KeyName(key);
  }
  // Other extended keys are passed over.
  keys.Keys({kInsert, kDelete, kExtended + 133, kDown});
  EXPECT_EQ(ReadKeyCode(con), kDown);
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(KeyReaders, ReadNumericKeyEchoesDigitsAndAnswersTheOthers) {
  con.color = 0x07;
  // Set from 0, so this is row 10, column 20 for At. Two echoed characters move it from 19 to 21.
  con.SetCursor(9, 19);
  keys.Type("5.");
  EXPECT_EQ(ReadNumericKey(con, 1, OtherCharacters::Refused, CursorKeys::Ignored), '5');
  EXPECT_EQ(ReadNumericKey(con, 2, OtherCharacters::Refused, CursorKeys::Ignored), '.');
  EXPECT_EQ(At(10, 20, 2), "5.");
  EXPECT_EQ(con.CursorCol(), 21);

  keys.Key1(kBackspace);
  // The second argument is the position being typed, counted from 1; position 3 means two
  // characters stand before it. The reader blanks the last one itself and still answers Backspace,
  // so that the caller can drop it from its own text.
  EXPECT_EQ(ReadNumericKey(con, 3, OtherCharacters::Refused, CursorKeys::Ignored), kBackspace);
  EXPECT_EQ(At(10, 20, 2), "5 ");
  EXPECT_EQ(con.CursorCol(), 20) << "the cursor stays on the blanked cell";

  // At position 1 Backspace is ignored; so are letters and arrows when not allowed.
  keys.Keys({kBackspace, 'x', kUp, kTab});
  EXPECT_EQ(ReadNumericKey(con, 1, OtherCharacters::Refused, CursorKeys::Ignored), kTab);
  EXPECT_EQ(At(10, 20, 2), "5 ");
  keys.Key1(kEnter);
  EXPECT_EQ(ReadNumericKey(con, 1, OtherCharacters::Refused, CursorKeys::Ignored), kEnter);

  keys.Keys({kUp, kDown, kLeft, kRight, kF3, kPgDn, kEnter});
  EXPECT_EQ(ReadNumericKey(con, 1, OtherCharacters::Refused, CursorKeys::Answered), kUp);
  EXPECT_EQ(ReadNumericKey(con, 1, OtherCharacters::Refused, CursorKeys::Answered), kDown);
  EXPECT_EQ(ReadNumericKey(con, 1, OtherCharacters::Refused, CursorKeys::Answered), kLeft);
  EXPECT_EQ(ReadNumericKey(con, 1, OtherCharacters::Refused, CursorKeys::Answered), kRight);
  // This fifth call first passes over F3 and PgDn, as CursorKeys::Answered lets through only the
  // four arrows.
  EXPECT_EQ(ReadNumericKey(con, 1, OtherCharacters::Refused, CursorKeys::Answered), kEnter) << "other extended keys are ignored";

  keys.Type("U");
  // The cursor still stands on the cell Backspace blanked, so the letter is echoed there, in
  // column 21.
  EXPECT_EQ(ReadNumericKey(con, 2, OtherCharacters::Taken, CursorKeys::Ignored), 'U');
  EXPECT_EQ(At(10, 21, 1), "U");
}

class FileCheck : public Lab {};

TEST_F(FileCheck, AFileIsThereWhenItCanBeRead) {
  Write("DATA/SAMPLE.QN", "x");
  EXPECT_TRUE(CanRead("DATA/SAMPLE.QN"));
  EXPECT_TRUE(CanRead("DATA/sample.qn")) << "a name differing only in case is found";
  EXPECT_FALSE(CanRead("DATA/MISSING.QN"));
  EXPECT_FALSE(CanRead("DATA")) << "a directory is not a file";
  EXPECT_FALSE(CanRead("NOWHERE/X.QN"));
}

class ListScroll : public Lab {
 protected:
  // Every cell of rows 4 to 22 shows its row as a letter, the column rules a '|'.
  void SetUp() override {
    Lab::SetUp();
    // Row 4 is filled with 'A', row 5 with 'B' and so on to 'S' in row 22, so a letter tells which
    // row a cell came from.
    for (int r = 4; r <= 22; ++r) con.Fill(r - 1, 0, kCols, static_cast<uint8_t>('A' + r - 4), 0x0F);
  }
};

TEST_F(ListScroll, UpMovesTheSixColumnAreasAndKeepsTheRules) {
  ScrollList(con, ScrollDirection::Up);
  // First and last column of each area, counted from 1 and both included.
  const int areas[6][2] = {{3, 6}, {9, 13}, {16, 46}, {49, 55}, {58, 64}, {67, 79}};
  // Row r must now show the letter of row r + 1, so row 4 shows 'B' and row 21 shows 'S'. Row 22
  // has nothing below to take and is checked on its own.
  for (int r = 4; r <= 21; ++r)
    for (const auto& a : areas)
      EXPECT_EQ(At(r, a[0], a[1] - a[0] + 1), std::string(a[1] - a[0] + 1, static_cast<char>('A' + r - 3)))
          << "row " << r << " column " << a[0];
  for (const auto& a : areas) {
    EXPECT_EQ(At(22, a[0], a[1] - a[0] + 1), std::string(a[1] - a[0] + 1, ' '));
    // The emptied row gets the plain attribute 0x07, not the 0x0F that the cells had before.
    EXPECT_EQ(AttrAt(22, a[0]), 0x07);
  }
  // These are all the columns outside the six areas. Row 10 was filled with 'G' and would show 'H'
  // here if the whole line had moved.
  for (int c : {1, 2, 7, 8, 14, 15, 47, 48, 56, 57, 65, 66, 80})
    EXPECT_EQ(At(10, c, 1), "G") << "column " << c << " is not part of the list";
  EXPECT_EQ(Row(3), std::string(80, ' '));
  EXPECT_EQ(Row(23), std::string(80, ' '));
}

TEST_F(ListScroll, DownMovesTheAreasTheOtherWay) {
  ScrollList(con, ScrollDirection::Down);
  EXPECT_EQ(At(4, 3, 4), "    ");
  EXPECT_EQ(At(5, 3, 4), "AAAA");
  // 'R' came down from row 21, while column 80, outside the areas, keeps the 'S' of row 22.
  EXPECT_EQ(At(22, 67, 13), std::string(13, 'R'));
  EXPECT_EQ(At(22, 80, 1), "S");
}

}  // namespace
}  // namespace chemrep::testing
