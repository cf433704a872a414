// Insert and delete called directly: abandoned insertions, the empty list, the limit of the tables,
// the new list put in place whole on confirmation and nowhere before it, and a failed save.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "reffiles/name_list_insert_delete.h"
#include "reffiles/reffiles_lab.h"

namespace chemrep::testing {
namespace {

class NameListInsertDelete : public RefLab {
 protected:
  void SetUp() override {
    RefLab::SetUp();
    StartIn("");
  }
  void Walk(const std::string& list) {
    Write("NAMES.BNW", list);
    KeysSelect("bn", "w");
    keys.Key1(kEnter);
  }
  void Run() {
    InsertDeleteNameList(p);
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  }
  static ino_t Inode(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  const std::string a = NameRecord("1", "UG/L", "BENZENE", "B01", "71-43-2", "2");
  const std::string b = NameRecord("2", "UG/L", "TOLUENE", "T01", "108-88-3", "2");
};

TEST_F(NameListInsertDelete, BlankCodeIsAskedAgain) {
  Write("NAMES.BNW", a);
  keys.Line("").Line("b");  // no way back from here; one character is not a code
  KeysSelect("bn", "w");
  keys.Key1(kEnter).Keys({'k', 'n'});
  Run();
  EXPECT_EQ(keys.beeps, 1);
}

TEST_F(NameListInsertDelete, AnAbandonedInsertionPresentsTheOldEntryAgain) {
  Walk(a + b);
  keys.Key1('i');
  keys.Then([&] { EXPECT_EQ(At(8, 62, 3), " 1 "); });
  keys.Line("");  // MDL blank: abandoned
  keys.Then([&] {
    EXPECT_EQ(At(8, 62, 3), " 1 ");
    EXPECT_EQ(At(13, 27, 7), "BENZENE");
  });
  keys.Keys({'x', '7', 'k', 'k', 'y'});  // other keys are ignored
  Run();
  EXPECT_EQ(Read("NAMES.BNW"), a + b);
}

TEST_F(NameListInsertDelete, AnEmptyListGoesStraightToTheConfirmation) {
  Walk("");
  keys.Then([&] {
    EXPECT_EQ(At(17, 60, 9), "0 ENTRIES");
    EXPECT_EQ(At(21, 11, 27), "No more records to process.");
  });
  keys.Key1('y');
  Run();
  EXPECT_EQ(Read("NAMES.BNW"), "");
}

TEST_F(NameListInsertDelete, TheNewListReplacesTheOldOneWholeOnlyOnConfirmation) {
  Write("NAMES.BNW", a + b);
  const std::vector<std::string> before = Files();
  for (const char answer : {'N', 'Y'}) {
    SCOPED_TRACE(answer);
    Walk(a + b);
    const ino_t old = Inode((dir / "NAMES.BNW").string());
    keys.Keys({'d', 'k'});
    keys.Then([&] {
      // Until the answer the old list is there unchanged, and no file of a fixed name (which two
      // running copies would share) holds the new one.
      EXPECT_EQ(Read("NAMES.BNW"), a + b);
      EXPECT_EQ(Files(), before);
    });
    keys.Key1(answer);
    Run();
    EXPECT_EQ(Read("NAMES.BNW"), answer == 'Y' ? b : a + b);
    EXPECT_EQ(Inode((dir / "NAMES.BNW").string()) == old, answer == 'N') << "replaced by a rename, not rewritten";
    // Beside the list only the audit trail of the save is left, and only when it was saved.
    EXPECT_EQ(Exists("AUDIT.LOG"), answer == 'Y');
    std::filesystem::remove(dir / "AUDIT.LOG");
    EXPECT_EQ(Files(), before) << "no temporary file is left";
  }
}

TEST_F(NameListInsertDelete, AListFoundIgnoringCaseIsReplacedUnderItsOwnName) {
  Write("names.bnw", a + b);
  KeysSelect("bn", "w");
  keys.Key1(kEnter).Keys({'k', 'd', 'y'});
  Run();
  EXPECT_EQ(Read("names.bnw"), a);
  EXPECT_FALSE(Exists("NAMES.BNW")) << "no second list beside the old one";
}

TEST_F(NameListInsertDelete, TheNewListCannotGrowPastTheTables) {
  const std::string full = ListOf(120);
  Walk(full);
  keys.Key1('i');
  keys.Then([&] {
    EXPECT_EQ(At(7, 21, 38), "A name list holds at most 120 entries.") << ScreenDump();
  });
  keys.Key1(kEnter);
  keys.Then([&] { EXPECT_EQ(At(13, 27, 10), "COMPOUND 1") << "entry 1 is presented again"; });
  keys.Key1('d');  // with one entry gone there is room for one
  keys.Key1('i').Line("9").Line("NEW").Line("N1").Line("1-2-3");
  for (int i = 2; i <= 120; ++i) keys.Key1('k');
  keys.Key1('y');
  Run();
  EXPECT_EQ(keys.beeps, 0);
  EXPECT_EQ(Read("NAMES.BNW"), NameRecord("9", "UG/L", "NEW", "N1", "1-2-3", "1") + full.substr(88));
}

// Deleting is the way to bring a list that is longer than the tables back within them.
TEST_F(NameListInsertDelete, AListLongerThanTheTablesCanBeShortened) {
  const std::string longList = ListOf(122);
  Walk(longList);
  keys.Then([&] { EXPECT_EQ(At(17, 60, 11), "122 ENTRIES") << ScreenDump(); });
  keys.Key1('i');  // nothing fits while every entry may still be kept
  keys.Then([&] { EXPECT_EQ(At(7, 21, 38), "A name list holds at most 120 entries.") << ScreenDump(); });
  keys.Key1(kEnter);
  keys.Keys({'d', 'd'});
  for (int i = 3; i <= 122; ++i) keys.Key1('k');
  keys.Key1('y');
  Run();
  EXPECT_EQ(Read("NAMES.BNW"), longList.substr(2 * 88));
}

TEST_F(NameListInsertDelete, AFailedSaveLeavesTheOldListAlone) {
  Write("NAMES.BNW", a + b);
  const std::vector<std::string> before = Files();
  Walk(a + b);
  keys.Keys({'d', 'k'});
  keys.Then([&] { DiskFullAfter(40); });
  keys.Key1('y');
  try {
    InsertDeleteNameList(p);
    ADD_FAILURE() << "a list that could not be saved was taken as saved";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, kDiskFull);
  }
  DiskHasRoom();
  EXPECT_EQ(Read("NAMES.BNW"), a + b);
  EXPECT_EQ(Files(), before) << "no temporary file is left";
}

}  // namespace
}  // namespace chemrep::testing
