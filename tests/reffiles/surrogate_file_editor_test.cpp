// The surrogate file dialogue called directly: what it asks again and the 3-byte records it writes.
#include <filesystem>

#include "reffiles/reffiles_lab.h"
#include "reffiles/surrogate_file_editor.h"

namespace chemrep::testing {
namespace {

class SurrogateFileEditor : public RefLab {
 protected:
  void SetUp() override {
    RefLab::SetUp();
    StartIn("ref/");
  }
  void Run() {
    EditSurrogateFile(p);
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  }
};

TEST_F(SurrogateFileEditor, AsksAgainUntilEachAnswerCanBeStored) {
  keys.Line("x").Line("").Line("g");         // only V, B or G, either case
  keys.Line("").Line("b").Line("gc");        // a code of two characters
  keys.Line("");                             // internal standards: blank is stored as blanks
  keys.Line("2");
  keys.Then([&] { EXPECT_EQ(At(15, 56, 3), " 1 "); });
  keys.Line("0").Line("abc").Line("15");     // an amount must be a number other than zero
  keys.Then([&] { EXPECT_EQ(At(15, 56, 3), " 2 "); });
  keys.Line("7.5");
  Run();
  EXPECT_EQ(keys.beeps, 3) << "the one-character code and the two amounts";
  EXPECT_EQ(p.sample.ListCode, "GC");
  EXPECT_EQ(Read("ref/SURROGAT.GC"), "G       2 157.5");
}

// A count or amount that does not read wholly as a number is refused with its reason on the bottom
// line and asked again; it never reaches the file (letters there would shift every compound).
TEST_F(SurrogateFileEditor, AnswersThatAreNoNumbersAreRefusedWithTheReason) {
  struct Case {
    size_t field;  // 0 internal standards, 1 surrogates, 2 the amount
    const char* typed;
    const char* reason;
  };
  const Case cases[] = {
      {0, "x", "A count is a whole number such as 3 - type it again."},
      {0, "1.5", "A count is a whole number such as 3 - type it again."},
      {1, "2x", "A count is a whole number such as 3 - type it again."},
      {2, "abc", "The surrogate amount is a number such as 50 - type it again."},
      {2, "1,5", "The surrogate amount is a number such as 50 - type it again."},
      {2, "0", "The surrogate amount cannot be 0 - type it again."},
  };
  const int rows[] = {10, 12, 17};
  const char* good[] = {"4", "1", "50"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("answer '") + c.typed + "'");
    keys.beeps = 0;
    keys.Line("v").Line("vo");
    for (size_t f = 0; f < 3; ++f) {
      if (f == c.field) {
        keys.Line(c.typed);
        keys.Then([&, f] {
          EXPECT_EQ(NoteLine(), c.reason) << ScreenDump();
          EXPECT_EQ(con.CursorRow() + 1, rows[f]) << "the same field is asked again";
        });
      }
      keys.Line(good[f]);
    }
    Run();
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(NoteLine(), "") << "the reason goes once the field is answered";
    EXPECT_EQ(Read("ref/SURROGAT.VO"), "V    4  1 50");
    std::filesystem::remove(dir / "ref/SURROGAT.VO");
  }
}

TEST_F(SurrogateFileEditor, NoSurrogatesWritesTheFirstThreeRecordsOnly) {
  for (const char* typed : {"0", "", "-3"}) {
    const std::string count = typed;
    SCOPED_TRACE("count '" + count + "'");
    keys.Line("v").Line("vo").Line("4").Line(count);
    Run();
    EXPECT_EQ(Read("ref/SURROGAT.VO"), "V    4" + std::string(3 - count.size(), ' ') + count);
    std::filesystem::remove(dir / "ref/SURROGAT.VO");
  }
}

TEST_F(SurrogateFileEditor, MoreSurrogatesThanTheTablesHoldAreAskedAgain) {
  keys.Line("B").Line("BN").Line("3").Line("21");
  keys.Then([&] {
    EXPECT_EQ(At(7, 18, 43), "At most 20 surrogate standards can be used.") << ScreenDump();
    EXPECT_EQ(p.windows.OpenCount(), 1);
  });
  keys.Key1(kEnter);
  keys.Then([&] {
    EXPECT_EQ(con.CursorRow() + 1, 12) << "the count is asked again";
    EXPECT_EQ(p.windows.OpenCount(), 0);
  });
  keys.Line("20");
  for (int k = 1; k <= 20; ++k) keys.Line(std::to_string(k * 5));
  Run();
  std::string expected = "B    3 20";
  for (int k = 1; k <= 20; ++k) expected += Cols(std::string(3 - std::to_string(k * 5).size(), ' ') +
                                                 std::to_string(k * 5), 3);
  EXPECT_EQ(Read("ref/SURROGAT.BN"), expected);
}

}  // namespace
}  // namespace chemrep::testing
