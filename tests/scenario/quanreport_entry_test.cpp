// The quantitation report generator from the main menu: a sample is entered, reviewed and printed.
#include "scenario/quanreport_lab.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

// The method is set up under code BN, so the name lists, surrogate file and quan file must all
// carry that extension; a sample name ending in another one looks for other files.
class QuanReportEntry : public QuanRoad {
 protected:
  void SetUp() override {
    QuanRoad::SetUp();
    Begin();
    // The list holds one internal standard and two surrogates before the six targets, so the
    // targets are entries 4 to 9, and BENZENE, the sixth, is entry 9.
    WriteMethod(6, "BN");
    // Not found, below the cutoff, estimated, found, not found, found.
    WriteQuan("SAMPLE.BN", {"", "1.2", "3.25", "41.7", "", "20"}, ">BN0114A::D1");
  }
  // The name is typed in lower case although the file on disk is SAMPLE.BN, so each test using it
  // also relies on the program raising the case.
  SampleKeys Sample() const {
    SampleKeys s;
    s.name = "sample.bn";
    return s;
  }
};

TEST_F(QuanReportEntry, WaterSampleIsReviewedAndPrinted) {
  KeysToQuanReport();
  KeysForSample(Sample());
  // Checks queued with Then run between the keys, while RunProgramToEnd plays the script, so they
  // see the screen as it stands at that point.
  keys.Then([&] {
    EXPECT_EQ(At(2, 67, 12), "RESULT  FLAG") << ScreenDump();
    EXPECT_EQ(At(2, 32, 14), " L4501-03 MW-3");
    EXPECT_EQ(At(4, 16, 18), "BROMOCHLOROMETHANE");
    // Entry n stands on row n + 3 of the first page: entry 1 on row 4, entry 9 on row 12.
    EXPECT_EQ(At(12, 16, 7), "BENZENE");
  });
  keys.Key1(kEsc);
  keys.Then([&] {
    EXPECT_EQ(At(3, 20, 16), "QUAN FILE NAME :") << "the entry screen for the next sample";
    EXPECT_EQ(At(7, 37, 16), "LAKESIDE UTILITY");
  });
  KeysToLeave();
  const ProgramEnd end = RunProgramToEnd();
  EXPECT_THAT(end.farewell, HasSubstr("Done @ "));
  EXPECT_EQ(keys.KeysLeft(), 0u);

  EXPECT_EQ(Count("\f"), 1) << "one report page";
  EXPECT_THAT(printer.bytes, HasSubstr("LAKESHORE ENVIRONMENTAL LABORATORY"));
  EXPECT_THAT(Printed("CLIENT NAME :"), HasSubstr("LAKESIDE UTILITY"));
  EXPECT_THAT(Printed("PROTOCOL :"), HasSubstr("EPA 624"));
  // Targets have an MDL of 5: the missing amount and the 1.2 both print as 5 U, 3.25 prints
  // rounded with a J, and 41.7 rounds to 42.
  EXPECT_EQ(Printed("CHLOROMETHANE"), "5 U CHLOROMETHANE");
  EXPECT_EQ(Printed("VINYL CHLORIDE"), "5 U VINYL CHLORIDE");
  EXPECT_EQ(Printed("METHYLENE CHLORIDE"), "3 J METHYLENE CHLORIDE");
  EXPECT_EQ(Printed("ACETONE"), "42 ACETONE");
  EXPECT_EQ(Printed("BENZENE"), "20 BENZENE");
  // Surrogates print as percent recovery of the 50 spiked: 45 / 50 gives 90 and 52 / 50 gives 104.
  EXPECT_EQ(Printed("TOLUENE-D8"), "90 TOLUENE-D8");
  EXPECT_EQ(Printed("4-BROMOFLUOROBENZENE"), "104 4-BROMOFLUOROBENZENE");
  // The surrogate recoveries went to the hold file of the method.
  EXPECT_THAT(Read("ref/SURRHOLD.BN"), HasSubstr(",water, 90, 104\r\n"));
}

TEST_F(QuanReportEntry, BlankNameReturnsStraightToTheMainMenu) {
  KeysToQuanReport();
  keys.Line("");
  keys.Then([&] { EXPECT_EQ(At(3, 37, 10), "MAIN  MENU"); });
  keys.Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(printer.bytes, "\x12") << "no report, only the exit's 10cpi code";
}

TEST_F(QuanReportEntry, GcEntryTakesTheResultsFromTheReviewScreen) {
  KeysToQuanReport();
  SampleKeys s = Sample();
  s.name = "gc.bn";  // no quan file: the name list with zero amounts
  KeysForSample(s);
  keys.Then([&] { EXPECT_EQ(At(12, 67, 9), "       0 ") << ScreenDump(); });
  // Up brings the cursor to entry 1, the fixed point from which the Downs are counted.
  keys.Key1(kUp);
  for (int i = 0; i < 8; ++i) keys.Key1(kDown);  // entry 9, BENZENE
  keys.Key1(kF1);
  keys.Line("25");
  // A changed amount asks for its reason, so this key has to come before the Esc that ends the
  // review.
  keys.Key1(kF3);  // the reason
  keys.Key1(kEsc);
  KeysToLeave();
  RunProgramToEnd();
  EXPECT_EQ(Printed("BENZENE"), "25 BENZENE");
  EXPECT_EQ(Printed("ACETONE"), "5 U ACETONE");
}

TEST_F(QuanReportEntry, InvalidNameAndMissingQuanFileAreAskedAgain) {
  KeysToQuanReport();
  keys.Line("sample");
  keys.Then([&] { EXPECT_EQ(At(10, 32, 16), "Invalid filename"); });
  keys.Key1(' ');
  // The form of this name is accepted, but only the BN quan file was written, so the second
  // message appears instead of the first.
  keys.Line("sample.vo");
  keys.Then([&] { EXPECT_THAT(ScreenDump(), HasSubstr("Quan file quan/SAMPLE.VO does not exist!")); });
  keys.Key1(' ');
  KeysForSample(Sample());
  keys.Key1(kEsc);
  KeysToLeave();
  RunProgramToEnd();
  EXPECT_EQ(Count("\f"), 1);
  EXPECT_EQ(Printed("BENZENE"), "20 BENZENE");
}

TEST_F(QuanReportEntry, SoilAndAirFactorsScaleThePrintedValues) {
  KeysToQuanReport();
  SampleKeys soil = Sample();
  soil.matrix = "s";
  soil.window = {"20"};
  soil.dilution = "2";  // 2 / (1 - 0.2) = 2.5
  KeysForSample(soil);
  keys.Key1(kEsc);
  SampleKeys air = Sample();
  air.matrix = "a";
  // Units and matrix are left blank; only the size feeds the factor, and 20 x 2 gives the 40
  // expected below.
  air.window = {"", "500", ""};  // 1000 / 500 = 2
  KeysForSample(air);
  keys.Key1(kEsc);
  KeysToLeave();
  RunProgramToEnd();
  EXPECT_EQ(Count("\f"), 2);
  EXPECT_EQ(Printed("BENZENE", 1), "50 BENZENE");
  EXPECT_EQ(Printed("ACETONE", 1), "100 ACETONE") << "41.7 x 2.5 = 104.25, rounded to tens";
  EXPECT_EQ(Printed("BENZENE", 2), "40 BENZENE");
  EXPECT_THAT(printer.bytes, HasSubstr("total nanograms"));
}

TEST_F(QuanReportEntry, YesToChangesWithABlankNameReportsTheAcceptedSampleOnce) {
  KeysToQuanReport();
  SampleKeys first = Sample();
  first.dilution = "4";
  keys.Line(first.name);
  // The fields are typed here one by one because KeysForSample would end with the 'n' that accepts
  // the sample.
  for (const std::string& text : first.texts) keys.Line(text);
  keys.Line(first.matrix).Line(first.protocol).Line(first.dilution).Line(first.surrogates);
  keys.Key1('y');
  // Second pass: the name stays, the client changes, everything else is kept.
  keys.Line("");
  keys.Line("").Line("harbor authority");
  // Of the eight texts the first two are answered above, so six bare Enters remain, then four for
  // matrix, protocol, dilution and surrogates.
  for (int i = 0; i < 6; ++i) keys.Line("");
  keys.Line("").Line("").Line("").Line("");
  keys.Key1('n');
  keys.Key1(kEsc);
  KeysToLeave();
  RunProgramToEnd();
  EXPECT_EQ(Count("\f"), 1);
  EXPECT_THAT(Printed("CLIENT NAME :"), HasSubstr("HARBOR AUTHORITY"));
  // 20 x 4 = 80 shows that the dilution of the first pass survived the bare Enters of the second.
  EXPECT_EQ(Printed("BENZENE"), "80 BENZENE");
}

}  // namespace
}  // namespace chemrep::testing
