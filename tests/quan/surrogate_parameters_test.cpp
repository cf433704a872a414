// The surrogate parameters of a method: fraction type, counts and spiked amounts.
#include "quan/surrogate_parameters.h"

#include <filesystem>
#include <optional>

#include "quan/quan_files.h"
#include "reffiles/surrogate_file_editor.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

// Each test writes a surrogate file, calls LoadSurrogateParameters and checks what it left in the
// shared program state p. The records are, in order, the fraction type, the internal standard
// count, the surrogate count and one amount per surrogate. The tests cover plain reading, rounding
// of the counts, a file made by the dialogue, and the two failures: a missing file and counts out
// of range. In both failures the values of the previous load must survive, so those tests load a
// good file first.
class SurrogateParameters : public Lab {
 protected:
  // The spiked amount of surrogate k, counted from 1 as the surrogate file lists them.
  double Spike(int k) const { return p.quan.surrogates.SurrogateSpike[static_cast<size_t>(k - 1)]; }
  // The directory and the list code are set once start-up has run. Together they select the file
  // to load: "files/" and "VO" give files/SURROGAT.VO.
  void SetUp() override {
    Lab::SetUp();
    WriteConfig();
    StartUpOnly();
    p.settings.FilesDir = "files/";
    p.sample.ListCode = "VO";
  }
};

TEST_F(SurrogateParameters, ReadsFractionCountsAndSpikes) {
  Write("files/SURROGAT.VO", SurrogateFile({"V", "2", "3", "50", "7.5", "100"}));
  LoadSurrogateParameters(p);
  EXPECT_EQ(p.sample.FractionType, "V");
  EXPECT_EQ(p.quan.surrogates.InternalStdCount, 2);
  EXPECT_EQ(p.quan.surrogates.SurrogateCount, 3);
  EXPECT_DOUBLE_EQ(Spike(1), 50);
  EXPECT_DOUBLE_EQ(Spike(2), 7.5);
  EXPECT_DOUBLE_EQ(Spike(3), 100);
}

// Counts are rounded as the surrogate file dialogue rounds the count it writes amounts for (a half
// goes up), so a file always reads back with as many amounts as were written.
TEST_F(SurrogateParameters, CountsAreRoundedToTheNearestWholeNumberWithAHalfGoingUp) {
  // The same text is used for both counts. "2.5" must give 3, which rounding halves to even would
  // turn into 2, while "-.4" rounds to 0 and is not refused as negative. Blank text and text that
  // is no number count as 0.
  struct Case {
    const char* text;
    int count;
  } cases[] = {{"1.4", 1}, {"2.5", 3}, {"3.5", 4}, {" .5", 1}, {"-.4", 0}, {" 3 ", 3}, {"abc", 0}, {"", 0},
               {"20", 20}};
  for (const Case& c : cases) {
    std::vector<std::string> records = {"B", c.text, c.text};
    // The amounts run from 10 upwards, so the last one is the count plus 9: a count of 3 writes
    // 10, 11 and 12.
    for (int k = 0; k < c.count; ++k) records.push_back(std::to_string(k + 10));
    Write("files/SURROGAT.VO", SurrogateFile(records));
    LoadSurrogateParameters(p);
    EXPECT_EQ(p.quan.surrogates.InternalStdCount, c.count) << c.text;
    EXPECT_EQ(p.quan.surrogates.SurrogateCount, c.count) << c.text;
    // With a count of 0 there is no last amount, and Spike(0) would index outside the vector.
    if (c.count > 0) {
      EXPECT_DOUBLE_EQ(Spike(c.count), c.count + 9);
    }
  }
}

// A file made by the surrogate file dialogue reads back with every amount the dialogue asked for.
TEST_F(SurrogateParameters, FileWrittenByTheDialogueReadsBackWithAllItsAmounts) {
  std::filesystem::create_directories(dir / "files");
  keys.Line("B").Line("VO").Line("2").Line(" 3").Line("50").Line("60").Line("70");
  EditSurrogateFile(p);
  ASSERT_EQ(Read("files/SURROGAT.VO"), "B    2  3 50 60 70");
  LoadSurrogateParameters(p);
  EXPECT_EQ(p.quan.surrogates.InternalStdCount, 2);
  EXPECT_EQ(p.quan.surrogates.SurrogateCount, 3);
  EXPECT_DOUBLE_EQ(Spike(3), 70);
}

TEST_F(SurrogateParameters, NoSurrogatesReadsNoAmounts) {
  p.quan.surrogates.SurrogateSpike = {77};  // of an earlier sample
  // The amount 50 after a count of 0 must be ignored, and the 77 left from before must go.
  Write("files/SURROGAT.VO", SurrogateFile({"G", "1", "0", "50"}));
  LoadSurrogateParameters(p);
  EXPECT_EQ(p.quan.surrogates.SurrogateCount, 0);
  EXPECT_EQ(p.sample.FractionType, "G");
  EXPECT_TRUE(p.quan.surrogates.SurrogateSpike.empty());
}

TEST_F(SurrogateParameters, MissingFileIsReportedAndTheLastParametersStay) {
  Write("files/SURROGAT.VO", SurrogateFile({"V", "2", "1", "50"}));
  LoadSurrogateParameters(p);
  p.sample.ListCode = "ZZ";
  // The check runs while the message is on the screen, before Enter dismisses it. The missing file
  // is named with the changed list code, ZZ.
  keys.Then([&] {
        EXPECT_NE(ScreenDump().find("An CHEMREP file is missing!"), std::string::npos) << ScreenDump();
        EXPECT_NE(ScreenDump().find("files/SURROGAT.ZZ"), std::string::npos);
      })
      .Keys({kEnter});
  LoadSurrogateParameters(p);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(p.sample.FractionType, "V");
  EXPECT_EQ(p.quan.surrogates.InternalStdCount, 2);
  EXPECT_EQ(p.quan.surrogates.SurrogateCount, 1);
  EXPECT_EQ(p.windows.OpenCount(), 0);
}

TEST_F(SurrogateParameters, CountsOutOfRangeAreRefusedBeforeAnythingChanges) {
  Write("files/SURROGAT.VO", SurrogateFile({"V", "2", "1", "50"}));
  LoadSurrogateParameters(p);
  // Each pair has one count in range and one outside it. 21 is just above the largest surrogate
  // count accepted, and 9E9 does not even fit a 32-bit integer.
  struct Case {
    const char* standards;
    const char* surrogates;
  } cases[] = {{"1", "-1"}, {"-2", "1"}, {"1", "21"}, {"999", "1"}, {"1", "9E9"}, {"-1E9", "0"}};
  for (const Case& c : cases) {
    std::vector<std::string> records = {"B", c.standards, c.surrogates};
    // 25 amounts are enough even for a count of 21, so that case cannot fail merely because the
    // amounts run out.
    for (int k = 0; k < 25; ++k) records.push_back("10");
    Write("files/SURROGAT.VO", SurrogateFile(records));
    std::optional<Failure> refusal;
    try {
      LoadSurrogateParameters(p);
      ADD_FAILURE() << c.standards << " " << c.surrogates;
    } catch (const Failure& f) {
      refusal = f;
    }
    EXPECT_EQ(p.sample.FractionType, "V");
    EXPECT_EQ(p.quan.surrogates.InternalStdCount, 2);
    EXPECT_EQ(p.quan.surrogates.SurrogateCount, 1);
    EXPECT_DOUBLE_EQ(Spike(1), 50);
    // This stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->number, kSubscriptOutOfRange);
    ASSERT_GE(refusal->lines.size(), 2u);
    EXPECT_EQ(refusal->lines[0], "Surrogate file counts are out of range!");
    EXPECT_EQ(refusal->lines[1], "files/SURROGAT.VO");
  }
}

TEST_F(SurrogateParameters, TwentySurrogatesFit) {
  std::vector<std::string> records = {"B", "3", "20"};
  // The amounts are multiples of 5, so the twentieth is 100.
  for (int k = 1; k <= 20; ++k) records.push_back(std::to_string(k * 5));
  Write("files/SURROGAT.VO", SurrogateFile(records));
  LoadSurrogateParameters(p);
  EXPECT_EQ(p.quan.surrogates.SurrogateCount, 20);
  EXPECT_DOUBLE_EQ(Spike(20), 100);
}

}  // namespace
}  // namespace chemrep::testing
