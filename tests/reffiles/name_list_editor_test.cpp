// The name list editor called directly: what create, add and edit mode ask for and what they write.
#include "reffiles/name_list_editor.h"
#include "reffiles/reffiles_lab.h"

namespace chemrep::testing {
namespace {

class NameListEditor : public RefLab {
 protected:
  void SetUp() override {
    RefLab::SetUp();
    StartIn("");
  }
  void Edit(NameListMode mode) {
    EditNameList(p, mode);
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  }
};

TEST_F(NameListEditor, CreateAsksUnitsAndMultiplierOnlyForTheFirstEntry) {
  KeysSelect("bn", "w");
  keys.Key1(kEnter);
  keys.Line("10").Line("UG/L").Line("BENZENE").Line("B01").Line("71-43-2 ");
  keys.Line("0").Line("").Line("x");  // a multiplier must be a number other than zero: asked again
  keys.Then([&] {
    EXPECT_EQ(con.CursorRow() + 1, 19) << "the multiplier is asked again";
    EXPECT_EQ(con.CursorCol() + 1, 27);
  });
  keys.Line("1");
  keys.Then([&] {
    EXPECT_EQ(At(8, 62, 3), " 2 ");
    EXPECT_EQ(At(11, 27, 7), "       ") << "the entry fields are cleared";
    EXPECT_EQ(At(17, 27, 11), "           ");
    EXPECT_EQ(At(11, 44, 4), "UG/L") << "units and multiplier stay on the screen";
    EXPECT_EQ(At(19, 27, 4), "1   ");
  });
  keys.Line("5").Line("TOLUENE").Line("T01").Line("108-88-3");
  keys.Line("abc");  // does not read as a number: refused with the reason
  keys.Then([&] {
    EXPECT_EQ(NoteLine(), "The MDL is a number such as 5 (0 or Enter alone ends) - type it again.");
  });
  keys.Line("");  // the end
  Edit(NameListMode::Create);
  EXPECT_EQ(keys.beeps, 4) << "three multipliers and an MDL refused";
  EXPECT_EQ(p.sample.ListCode, "BN");
  EXPECT_EQ(Read("NAMES.BNW"), NameRecord("10", "UG/L", "BENZENE", "B01", "71-43-2", "1") +
                                   NameRecord("5", "UG/L", "TOLUENE", "T01", "108-88-3", "1"));
}

TEST_F(NameListEditor, CreateAbortedByAnyOtherKeyKeepsTheOldList) {
  const std::string old = ListOf(2);
  Write("NAMES.BNS", old);
  KeysSelect("BN", "s");
  keys.Key1(kEsc);
  Edit(NameListMode::Create);
  EXPECT_EQ(Read("NAMES.BNS"), old);
  EXPECT_EQ(con.Shape(), CursorShape::Underline) << "the cursor is shown again";
}

TEST_F(NameListEditor, SelectionRefusesShortCodesAndOtherMatrixLetters) {
  // One character, or a path separator, cannot name the list: asked again with a beep.
  keys.Line("b").Line("b/").Line("bn");
  keys.Line("x").Line("").Line("s");  // only S or W
  keys.Then([&] { EXPECT_EQ(At(18, 14, 9), "NAMES.BNS"); });
  keys.Key1('n');  // abort the create
  Edit(NameListMode::Create);
  EXPECT_EQ(keys.beeps, 2);
  EXPECT_FALSE(Exists("NAMES.BNS"));
}

TEST_F(NameListEditor, BlankCodeReturnsAtOnce) {
  keys.Line("  ");
  Edit(NameListMode::Edit);
  EXPECT_EQ(keys.beeps, 0);
}

TEST_F(NameListEditor, AddToAnEmptyListAsksUnitsAndMultiplierAsCreateDoes) {
  Write("NAMES.PPW", "");
  KeysSelect("pp", "w");
  keys.Key1(kEnter);
  keys.Then([&] { EXPECT_EQ(At(8, 62, 3), " 1 "); });
  keys.Line("1").Line("PPB").Line("ALDRIN").Line("A1").Line("309-00-2").Line("0").Line("2");
  keys.Line("3").Line("DIELDRIN").Line("D1").Line("60-57-1");
  keys.Line("");
  Edit(NameListMode::Add);
  EXPECT_EQ(Read("NAMES.PPW"), NameRecord("1", "PPB", "ALDRIN", "A1", "309-00-2", "2") +
                                   NameRecord("3", "PPB", "DIELDRIN", "D1", "60-57-1", "2"));
}

TEST_F(NameListEditor, AddToAFullListEndsWithoutAskingAnything) {
  const std::string full = ListOf(120);
  Write("NAMES.FUW", full);
  KeysSelect("fu", "w");
  keys.Key1(kEnter);
  Edit(NameListMode::Add);
  EXPECT_EQ(At(8, 62, 3), "121");
  EXPECT_EQ(Read("NAMES.FUW"), full);
}

TEST_F(NameListEditor, EditReplacesWhatIsTypedAndKeepsTheRest) {
  const std::string second = NameRecord("4", "UG/L", "ANILINE", "A01", "62-53-3", "1");
  Write("NAMES.BNW", NameRecord("2", "UG/L", "PHENOL", "P01", "108-95-2", "10") + second);
  KeysSelect("bn", "w");
  keys.Key1(' ');
  keys.Line("3");  // above the count: refused with the range, asked again
  keys.Then([&] { EXPECT_EQ(NoteLine(), "Type an entry number from 1 to 2, or 0 to end."); });
  keys.Line("0.6");  // an entry number is whole
  keys.Line("1");
  keys.Keys({'x', kF1, 'y'});  // other keys are ignored
  keys.Then([&] { EXPECT_EQ(At(21, 18, 36), std::string(36, ' ')) << "the prompt is blanked"; });
  keys.Line("7.5").Line("MG/L").Line("AB").Line("").Line("50-00-0").Line("0");
  keys.Then([&] {
    EXPECT_EQ(At(13, 27, 6), "AB    ") << "typed over, the field shows what is stored";
    EXPECT_EQ(At(21, 18, 23), "EDIT (Yes/Next/Quit) : ");
  });
  keys.Key1('q');
  Edit(NameListMode::Edit);
  EXPECT_EQ(keys.beeps, 2);
  EXPECT_EQ(Read("NAMES.BNW"), NameRecord("7.5", "MG/L", "AB", "P01", "50-00-0", "10") + second);
}

// Each field shows, while it is typed and after Enter, exactly what is stored: typing over a longer
// value blanks the rest of it, Backspace back to nothing shows the value kept again.
TEST_F(NameListEditor, EveryEditedFieldShowsWhatIsStored) {
  Write("NAMES.VOW", NameRecord("10", "UG/L", "Vinyl Chloride", "VC01", "75-01-4", "1"));
  KeysSelect("vo", "w");
  keys.Key1(' ').Line("1").Key1('y');
  keys.Key1('2').Then([&] { EXPECT_EQ(At(11, 27, 7), "2      ") << "MDL 10 typed over with 2"; });
  keys.Key1(kEnter);
  keys.Key1('M').Key1(kBackspace).Then([&] { EXPECT_EQ(At(11, 44, 4), "UG/L") << "nothing typed: the kept value"; });
  keys.Key1(kEnter);
  keys.Type("VC").Then([&] { EXPECT_EQ(At(13, 27, 14), "VC            "); });
  keys.Key1(kEnter);
  keys.Line("").Line("").Line("").Then([&] {
    EXPECT_EQ(At(11, 27, 7), "2      ");
    EXPECT_EQ(At(13, 27, 14), "VC            ");
  });
  keys.Key1('q');
  Edit(NameListMode::Edit);
  EXPECT_EQ(Read("NAMES.VOW"), NameRecord("2", "UG/L", "VC", "VC01", "75-01-4", "1"));
}

// Letters in an entry number, an MDL or a multiplier of an existing entry are refused with a reason
// and asked again with the stored value shown; Enter alone and 0 still keep the stored value.
TEST_F(NameListEditor, EditRefusesAnswersThatAreNoNumbers) {
  const std::string stored = NameRecord("2", "UG/L", "PHENOL", "P01", "108-95-2", "10");
  Write("NAMES.BNW", stored);
  KeysSelect("bn", "w");
  keys.Key1(' ');
  keys.Line("ab").Then([&] { EXPECT_EQ(NoteLine(), "Type an entry number from 1 to 1, or 0 to end."); });
  keys.Line("1").Key1('y');
  keys.Line("abc").Then([&] {
    EXPECT_EQ(NoteLine(), "Type a number, or Enter alone to keep the value shown.");
    EXPECT_EQ(At(11, 27, 7), "2      ") << "the stored MDL shows again";
  });
  keys.Line("").Line("").Line("").Line("").Line("");
  keys.Line("1x").Then([&] { EXPECT_EQ(At(19, 27, 4), "10  "); }).Line("0");
  keys.Key1('q');
  Edit(NameListMode::Edit);
  EXPECT_EQ(keys.beeps, 3);
  EXPECT_EQ(Read("NAMES.BNW"), stored);
}

TEST_F(NameListEditor, AddingToAListLongerThanTheTablesIsRefused) {
  const std::string longList = ListOf(121);
  Write("NAMES.LOW", longList);
  KeysSelect("lo", "w");
  keys.Key1(kEnter);
  keys.Then([&] {
    EXPECT_EQ(At(7, 21, 37), "Name list has 121 entries - too many!") << ScreenDump();
    EXPECT_EQ(At(8, 35, 9), "NAMES.LOW");
    EXPECT_EQ(At(12, 27, 26), "Press any key to continue.");
    EXPECT_EQ(p.windows.OpenCount(), 1);
  });
  keys.Key1(kEnter);
  Edit(NameListMode::Add);
  EXPECT_EQ(p.windows.OpenCount(), 0);
  EXPECT_EQ(Read("NAMES.LOW"), longList);
}

// A list longer than the tables (written by an older editor) is of no use to a report until it is
// shortened, so edit mode still opens it: every entry, the last included, can be corrected.
TEST_F(NameListEditor, EditOpensAListLongerThanTheTables) {
  const std::string longList = ListOf(121);
  Write("NAMES.LOW", longList);
  KeysSelect("lo", "w");
  keys.Key1(kEnter);
  keys.Then([&] { EXPECT_EQ(At(17, 60, 11), "121 ENTRIES") << ScreenDump(); });
  keys.Line("121");
  keys.Then([&] { EXPECT_EQ(At(13, 27, 12), "COMPOUND 121"); });
  keys.Key1('y').Line("").Line("").Line("LAST ONE").Line("").Line("").Line("");
  keys.Key1('q');
  Edit(NameListMode::Edit);
  EXPECT_EQ(keys.beeps, 0);
  EXPECT_EQ(Read("NAMES.LOW"), longList.substr(0, 120 * 88) +
                                   NameRecord("121.5", "UG/L", "LAST ONE", "C121", "100-121", "1"));
}

}  // namespace
}  // namespace chemrep::testing
