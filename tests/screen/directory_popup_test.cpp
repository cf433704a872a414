// The directory pop-up of the field editor: its box over the form, the screen and cursor given back,
// path entry, pages of names, the limit of names, directories with nothing to list, and names that do
// not fit a column.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "platform/scripted_directories.h"
#include "screen/directory_popup.h"
#include "screens/screen_ids.h"
#include "support/golden.h"
#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

constexpr FieldId kQuanFile = fields::sample_entry::kQuanFileName;  // row 3, column 37, 14 wide
constexpr int kNameCols[] = {10, 26, 42, 58};                        // 0-based

// N followed by i in at least three digits: N007, N123, N1000.
std::string Numbered3(int i) {
  std::string digits = std::to_string(i);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return "N" + digits;
}

// Names N000, N001 ... in a shuffled order, as a directory may hold them.
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(Numbered3(i));
  std::shuffle(names.begin(), names.end(), std::mt19937(7));
  return names;
}

std::vector<std::string> NumberedRange(int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i < to; ++i) names.push_back(Numbered3(i));
  return names;
}

class Popup : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    p.form.OnDirectoryKey([this] { return DirectoryPopup(con, dirs); });
    p.form.Show(screens::kSampleEntry);
  }

  // The names on the page shown, slot by slot (4 to a row, row by row); blank slots left out.
  std::vector<std::string> Page() const {
    std::vector<std::string> names;
    for (int slot = 0; slot < 40; ++slot) {
      std::string cell = TrimRight(con.TextAt(4 + slot / 4, kNameCols[slot % 4] + 1, 13));
      if (!cell.empty()) names.push_back(cell);
    }
    return names;
  }
  // The typed path on the pop-up's bar (42 cells from column 27, 0-based).
  std::string PathShown() const { return con.TextAt(3, 28, 42); }
  bool ListBlank() const {
    for (int r = 3; r <= 12; ++r)
      if (con.TextAt(r + 1, 10, 62) != std::string(62, ' ')) return false;
    return true;
  }

  ScriptedDirectories dirs;
};

TEST_F(Popup, CoversTheMiddleOfTheFormAndGivesBackEveryCellAndTheCursor) {
  p.form.Put(fields::sample_entry::kClientName, "RIVERSIDE WATER AUTHORITY");
  p.form.Put(fields::sample_entry::kDateSampled, "12-14-2026");
  dirs.Holds("lab", {"SAMPLE2.VO", "blank1.vo", "river-water-sample-0017.vo", "EXACTLY12.CH", "caf\xc3\xa9.txt",
                     "bad\x01name", "SAMPLE1.VO"});
  ScreenState before;
  keys.Type("ab")
      .Then([&] { before = con.screen(); })
      .Key1(kF10)
      .Type("lab\\")
      .Key1(kEnter)
      .Then([&] {
        ExpectGolden("screens/directory_popup.txt", ScreenText(), oldCwd.string());
        // The frame and the bar in black on light grey, the list in bright white on black, except the
        // cells that stand in for what a name does not show as it is.
        for (int c = 8; c <= 71; ++c) {
          EXPECT_EQ(con.at(2, c).attr, 0x70) << "top bar, column " << c;
          EXPECT_EQ(con.at(13, c).attr, 0x70) << "bottom, column " << c;
        }
        for (int r = 3; r <= 12; ++r) {
          EXPECT_EQ(con.at(r, 8).attr, 0x70) << "row " << r;
          EXPECT_EQ(con.at(r, 71).attr, 0x70) << "row " << r;
          for (int c = 9; c <= 70; ++c) {
            // The first name is under the highlight, which the cursor keys move.
            const bool highlight = r == 3 && c >= kNameCols[0] && c <= kNameCols[0] + 12;
            const bool standIn = r == 4 && c == kNameCols[0] + 7;
            EXPECT_EQ(con.at(r, c).attr, highlight ? 0x78 : standIn ? 0x70 : 0x0F) << "row " << r << ", column " << c;
          }
        }
        EXPECT_EQ(con.Shape(), CursorShape::Underline);
        EXPECT_EQ(con.CursorRow(), 2);
        EXPECT_EQ(con.CursorCol(), 27 + 4);
      })
      .Key1(kEnd)
      .Then([&] {
        EXPECT_TRUE(con.screen().cells == before.cells) << ScreenDump();
        EXPECT_EQ(con.CursorRow(), before.cursorRow);
        EXPECT_EQ(con.CursorCol(), before.cursorCol);
        EXPECT_EQ(con.Shape(), before.shape);
      })
      .Type("c")
      .Key1(kEnter);
  EXPECT_EQ(p.form.Edit(kQuanFile, 14), "abc" + std::string(11, ' '));
  EXPECT_EQ(At(3, 37, 14), "abc" + std::string(11, ' '));
  EXPECT_EQ(dirs.asked, std::vector<std::string>{"lab"});
  EXPECT_EQ(keys.beeps, 0);
}

// The cursor keys move the highlight, by one name left and right, by a row up and down, onto the next
// page past its end; Enter puts the name under it into the field in place of what was typed.
TEST_F(Popup, TheCursorKeysMoveTheHighlightAndEnterTakesTheName) {
  dirs.Holds("quan", NumberedRange(0, 45));
  auto highlighted = [&] {
    std::vector<std::string> lit;
    for (int slot = 0; slot < 40; ++slot) {
      const int row = 3 + slot / 4, col = kNameCols[slot % 4];
      if (con.at(row, col).attr == 0x78) lit.push_back(TrimRight(con.TextAt(row + 1, col + 1, 12)));
    }
    return lit;
  };
  using Names = std::vector<std::string>;
  keys.Type("xy").Key1(kF10).Type("quan").Key1(kEnter);
  keys.Then([&] { EXPECT_EQ(highlighted(), Names{"N000"}); });
  keys.Key1(kLeft).Then([&] { EXPECT_EQ(highlighted(), Names{"N000"}) << "no name before the first"; });
  keys.Key1(kRight).Then([&] { EXPECT_EQ(highlighted(), Names{"N001"}) << ScreenDump(); });
  keys.Key1(kDown).Then([&] { EXPECT_EQ(highlighted(), Names{"N005"}); });
  keys.Key1(kUp).Then([&] { EXPECT_EQ(highlighted(), Names{"N001"}); });
  keys.Key1(kPgDn).Then([&] {
    EXPECT_EQ(Page().front(), "N040");
    EXPECT_EQ(highlighted(), Names{"N041"});
  });
  keys.Keys({kUp, kUp, kUp}).Then([&] { EXPECT_EQ(highlighted(), Names{"N029"}) << "back on the first page"; });
  keys.Key1(kEnter);
  keys.Then([&] { EXPECT_EQ(At(3, 37, 14), "N029" + std::string(10, ' ')) << ScreenDump(); });
  keys.Type("X").Key1(kEnter);
  EXPECT_EQ(p.form.Edit(kQuanFile, 14), "N029X" + std::string(9, ' '));
  EXPECT_EQ(keys.beeps, 0);
}

TEST_F(Popup, LeftFromPathEntryItGivesBackTheCursorShapeAndPlace) {
  con.SetCursorShape(CursorShape::Block);
  con.SetCursor(20, 5);
  keys.Key1(kEnd);
  DirectoryPopup(con, dirs);
  EXPECT_EQ(con.Shape(), CursorShape::Block);
  EXPECT_EQ(con.CursorRow(), 20);
  EXPECT_EQ(con.CursorCol(), 5);
  EXPECT_TRUE(dirs.asked.empty()) << "End leaves before any directory is read";
}

TEST_F(Popup, FortyOneFilesMakeTwoPagesAndPagingStopsAtBothEnds) {
  dirs.Holds("d", Numbered(41));
  const std::vector<std::string> first = NumberedRange(0, 40), second = {"N040"};
  keys.Line("d")
      .Then([&] { EXPECT_EQ(Page(), first); })
      .Key1(kPgUp)
      .Then([&] { EXPECT_EQ(Page(), first) << "PgUp on the first page"; })
      .Key1(kPgDn)
      .Then([&] {
        EXPECT_EQ(Page(), second);
        EXPECT_EQ(con.TextAt(4, 11, 4), "N040") << "the second page starts in the first slot";
      })
      .Key1(kPgDn)
      .Then([&] { EXPECT_EQ(Page(), second) << "PgDn on the last page"; })
      .Type("x")  // ordinary keys are not answered while names are shown
      .Key1(kPgUp)
      .Then([&] { EXPECT_EQ(Page(), first); })
      .Key1(kEnd);
  DirectoryPopup(con, dirs);
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(Popup, FourHundredFilesStopAtThreeHundredAndSixty) {
  dirs.Holds("big", Numbered(400));
  keys.Line("big");
  for (int i = 0; i < 12; ++i) keys.Key1(kPgDn);
  keys.Then([&] { EXPECT_EQ(Page(), NumberedRange(320, 360)) << "the ninth page is the last"; }).Key1(kEnd);
  DirectoryPopup(con, dirs);
}

TEST_F(Popup, NothingToListShowsNoFilesFoundAndAsksForAPathAgain) {
  dirs.Holds("empty", {}).Holds("lab", {"A.VO"});
  for (const char* path : {"empty", "missing"}) {
    SCOPED_TRACE(path);
    keys.Line(path)
        .Then([&] {
          EXPECT_EQ(con.TextAt(8, 34, 17), "No Files Found...");
          EXPECT_EQ(con.at(7, 33).attr, 0x0F);
        })
        .Key1(kF3)  // any key goes on
        .Then([&] {
          EXPECT_EQ(PathShown(), std::string(42, ' '));
          EXPECT_TRUE(ListBlank()) << ScreenDump();
          EXPECT_EQ(con.CursorRow(), 2);
          EXPECT_EQ(con.CursorCol(), 27);
        })
        .Line("lab")
        .Then([&] { EXPECT_EQ(Page(), std::vector<std::string>{"A.VO"}); })
        .Key1(kEnd);
    dirs.asked.clear();
    DirectoryPopup(con, dirs);
    EXPECT_EQ(dirs.asked, (std::vector<std::string>{path, "lab"}));
  }
}

TEST_F(Popup, HomeBlanksPathAndListForAnotherDirectory) {
  dirs.Holds("one", {"FIRST.VO"}).Holds("two", {"SECOND.VO"});
  keys.Line("one")
      .Key1(kHome)
      .Then([&] {
        EXPECT_EQ(PathShown(), std::string(42, ' '));
        EXPECT_TRUE(ListBlank()) << ScreenDump();
      })
      .Line("two")
      .Then([&] {
        EXPECT_EQ(Page(), std::vector<std::string>{"SECOND.VO"});
        EXPECT_EQ(PathShown(), "two" + std::string(39, ' '));
      })
      .Key1(kEnd);
  DirectoryPopup(con, dirs);
  EXPECT_EQ(dirs.asked, (std::vector<std::string>{"one", "two"}));
}

TEST_F(Popup, PathEntryTakesFortyOneCharactersAndBackspaceCorrects) {
  const std::string longPath(45, 'p');
  keys.Type("ax")
      .Key1(kBackspace)
      .Type("b")
      .Key1(kDelChar)
      .Key1(kBackspace)
      .Key1(kBackspace)  // nothing left to erase
      .Type("\x01\t\x1b")  // control characters, Esc among them, are ignored
      .Keys({kUp, kPgDn, kF10})  // so are extended keys other than End
      .Type("c")
      .Then([&] {
        EXPECT_EQ(PathShown(), "c" + std::string(41, ' '));
        EXPECT_EQ(con.CursorCol(), 28);
      })
      .Key1(kEnter)
      .Key1(kF1)  // after "No Files Found..."
      .Type(longPath)
      .Then([&] {
        EXPECT_EQ(PathShown(), std::string(41, 'p') + " ");
        EXPECT_EQ(con.CursorCol(), 27 + 41);
      })
      .Key1(kEnter)
      .Key1(kF1)
      .Key1(kEnd);
  DirectoryPopup(con, dirs);
  EXPECT_EQ(dirs.asked, (std::vector<std::string>{"c", std::string(41, 'p')}));
  EXPECT_EQ(keys.beeps, 0);
}

TEST_F(Popup, NamesTooLongForAColumnKeepTheirHeadAndTailAroundTheCutMark) {
  dirs.Holds("long", {"EXACTLY12.CH", "EXACTLY13.CHR", "river-water-sample-0017.vo", "river-water-sample-0018.vo",
                      "\xc3\xa9" "chantillon-num\xc3\xa9" "ro-1.vo"});
  keys.Line("long")
      .Then([&] {
        // In the listed order: a name of 12 characters is whole; a longer one shows 7, the mark, 5.
        EXPECT_EQ(Page(), (std::vector<std::string>{"EXACTLY12.CH", "EXACTLY\xaf" "3.CHR", "river-w\xaf" "17.vo",
                                                    "river-w\xaf" "18.vo", "\x82" "chanti\xaf" "-1.vo"}));
        EXPECT_EQ(con.at(3, kNameCols[0] + 12).ch, ' ') << "a whole name takes at most 12 cells";
        EXPECT_EQ(con.at(3, kNameCols[1] + 7).attr, 0x70) << "the mark is not a character of the name";
      })
      .Key1(kEnd);
  DirectoryPopup(con, dirs);
}

TEST(TypedPaths, NameTheHostDirectory) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "."},
      {"quan", "quan"},
      {"quan\\", "quan"},
      {"quan/", "quan"},
      {"demo\\quan\\", "demo/quan"},
      {"/srv/lab/quan", "/srv/lab/quan"},
      {"\\", "/"},
      {"/", "/"},
      {"C:\\", "C:"},  // a drive letter means nothing on this system: no such directory
      {"\x82tude\\", "\xc3\xa9tude"},  // code page 437 as typed, UTF-8 on the host
  };
  for (const auto& [typed, dir] : cases) EXPECT_EQ(DirectoryOfTypedPath(typed), dir) << typed;
}

TEST(ListedNames, SortedByNameIgnoringCaseAndAtMost360) {
  EXPECT_EQ(NamesToList({"b.txt", "a.txt", "C", "A.TXT", "_x", "a", "B10", "B9"}),
            (std::vector<std::string>{"_x", "a", "A.TXT", "a.txt", "b.txt", "B10", "B9", "C"}));
  const std::vector<std::string> listed = NamesToList(Numbered(400));
  EXPECT_EQ(listed, NumberedRange(0, 360));
}

// F10 in a field edit of the program as it is built: the host directories.
class HostPopup : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    p.form.Show(screens::kSampleEntry);
    std::filesystem::create_directory(dir / "quan");
    Write("quan/SAMPLE1.VO", "x");
    Write("quan/sample2.vo", "x");
    Write("quan/.hidden", "x");
    std::filesystem::create_directory(dir / "quan" / "old");
    Write("CHEMREP.CFG", "x");
  }
  std::string FirstRow() const { return con.TextAt(4, 10, 62); }
};

TEST_F(HostPopup, ListsTheTypedDirectoryTheSameWithOrWithoutTrailingSeparator) {
  const std::string quanRow = " SAMPLE1.VO      sample2.vo" + std::string(35, ' ');
  keys.Type("s").Key1(kF10);
  for (const char* path : {"quan", "quan\\", "quan/"})
    keys.Line(path).Then([&, path] { EXPECT_EQ(FirstRow(), quanRow) << path; }).Key1(kHome);
  keys.Key1(kEnter)  // nothing typed: the current directory
      .Then([&] { EXPECT_EQ(FirstRow(), " CHEMREP.CFG" + std::string(50, ' ')); })
      .Key1(kEnd)
      .Line("1.vo");
  EXPECT_EQ(p.form.Edit(kQuanFile, 14), "s1.vo" + std::string(9, ' '));
}

TEST_F(HostPopup, AMissingDirectoryOrAFileShowsNoFilesFound) {
  keys.Key1(kF10);
  for (const char* path : {"nowhere", "quan\\SAMPLE1.VO", "quan\\old"})
    keys.Line(path).Then([&, path] { EXPECT_EQ(con.TextAt(8, 34, 17), "No Files Found...") << path; }).Type(" ");
  keys.Key1(kEnd).Key1(kEnter);
  EXPECT_EQ(p.form.Edit(kQuanFile, 14), std::string(14, ' '));
}

}  // namespace
}  // namespace chemrep::testing
