// Inserting and deleting name list entries from the file maintenance menu: the new list replaces the
// old one only on the analyst's confirmation.
#include "reffiles/reffiles_lab.h"

namespace chemrep::testing {
namespace {

// Drives the insert/delete walk with scripted keys and compares the stored list byte for byte
// afterwards. Each test queues its whole key script first, with screen checks slotted between the
// keys. Run() then adds the way out and plays everything, so a check sees the screen as it is at
// that point of the script. The starting list is the three records a, b and c, written afresh for
// every test.
class FileMenuInsertDelete : public RefLab {
 protected:
  void SetUp() override {
    RefLab::SetUp();
    UseFilesDir("ref/");
    Write("ref/NAMES.BNW", old);
  }
  // Into the walk of NAMES.BNW, past the explanation.
  void KeysToWalk() {
    KeysToFileMenu();
    KeysToFileMenuLine(3);
    KeysSelect("bn", "w");
    keys.Key1(kEnter);
  }
  // Must come last in a test, since it queues the quit keys and starts the program. Leftover keys
  // would mean that the walk ended earlier than the script expects.
  void Run() {
    keys.Then([&] { EXPECT_EQ(At(7, 28, 20), " CREATE NEW NAME LIS") << ScreenDump(); });
    KeysToQuit();
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
    EXPECT_FALSE(Exists("ref/NAMES.TMP"));
  }
  const std::string a = NameRecord("1", "UG/L", "BENZENE", "B01", "71-43-2", "2");
  const std::string b = NameRecord("2", "MG/L", "TOLUENE", "T01", "108-88-3", "3");
  const std::string c = NameRecord("3", "NG/L", "XYLENE", "X01", "1330-20-7", "4");
  // Built from a, b and c, so it must stay declared after them: members are initialised in
  // declaration order.
  const std::string old = a + b + c;
};

TEST_F(FileMenuInsertDelete, KeepingEveryEntryRewritesTheSameList) {
  KeysToWalk();
  keys.Then([&] {
    EXPECT_EQ(At(6, 15, 13), "MATRIX: WATER");
    EXPECT_EQ(At(6, 50, 15), "COMPOUND NUMBER");
    EXPECT_EQ(At(17, 60, 9), "3 ENTRIES");
    EXPECT_EQ(At(8, 62, 3), " 1 ");
    EXPECT_EQ(At(13, 27, 7), "BENZENE");
    EXPECT_EQ(At(21, 22, 18), "Keep/Insert/Delete");
    EXPECT_EQ(AttrAt(21, 41), 0x78);
  });
  keys.Keys({'k', 'K', 'k'});
  keys.Then([&] {
    EXPECT_EQ(At(21, 11, 33), "No more records to process.      ");
    EXPECT_EQ(At(22, 11, 47), "Confirm all insertions/deletions correct (y/n) ");
  });
  keys.Key1('y');
  Run();
  EXPECT_EQ(Read("ref/NAMES.BNW"), old);
}

TEST_F(FileMenuInsertDelete, DeletingEveryEntryLeavesAnEmptyList) {
  KeysToWalk();
  keys.Keys({'d', 'D', 'd', 'Y'});
  Run();
  EXPECT_TRUE(Exists("ref/NAMES.BNW"));
  EXPECT_EQ(Read("ref/NAMES.BNW"), "");
}

// An insertion does not consume the shown entry, so TOLUENE needs its own k after both. Only four
// fields are typed each time; MG/L and 3 are taken from TOLUENE.
TEST_F(FileMenuInsertDelete, TwoInsertionsGoBeforeTheShownEntryInTypedOrder) {
  KeysToWalk();
  keys.Key1('k');  // BENZENE stays first
  keys.Key1('i');
  keys.Then([&] {
    EXPECT_EQ(At(8, 62, 3), " 2 ") << "the new entry's number in the new list";
    EXPECT_EQ(At(11, 44, 4), "MG/L") << "the shown entry's units stay visible";
    EXPECT_EQ(At(13, 27, 7), "       ");
  });
  keys.Line("0.5").Line("NEW ONE").Line("N01").Line("1-1");
  keys.Then([&] { EXPECT_EQ(At(13, 27, 7), "TOLUENE") << "the old entry is presented again"; });
  keys.Key1('I').Line("0.7").Line("NEW TWO").Line("N02").Line("2-2");
  keys.Keys({'k', 'd', 'y'});
  Run();
  EXPECT_EQ(Read("ref/NAMES.BNW"), a + NameRecord("0.5", "MG/L", "NEW ONE", "N01", "1-1", "3") +
                                       NameRecord("0.7", "MG/L", "NEW TWO", "N02", "2-2", "3") + b);
}

// The blank last line leaves the inserted entry's final field empty.
TEST_F(FileMenuInsertDelete, NoAtTheEndLeavesTheListByteForByte) {
  KeysToWalk();
  keys.Keys({'d', 'i'});
  keys.Line("9").Line("INSERTED").Line("I01").Line("");
  keys.Keys({'k', 'd', 'n'});
  Run();
  EXPECT_EQ(Read("ref/NAMES.BNW"), old);
}

}  // namespace
}  // namespace chemrep::testing
