// The surrogate hold line of a printed sample, byte for byte, and the header the hold file keeps.
#include "lab/hold_line.h"

#include <filesystem>

#include "shell/sample_printing.h"
#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

Sample WaterSample() {
  Sample s;
  s.ListCode = "BN";
  s.MatrixCode = "W";
  s.LabSampleNumber = Pad("  A,12", 14);
  s.DateAnalysed = "06/11/24";
  s.AnalysisTime = "14:23:05";
  s.DateExtracted = Pad(" 06/10/24", 10);
  s.RunFileName = ">BN0611A::D1";
  return s;
}

// Results whose surrogates recovered these percentages, followed by five targets.
Results Recoveries(const std::vector<double>& values) {
  Results r;
  r.SurrogateCount = static_cast<int>(values.size());
  auto add = [&r](CompoundKind kind, double value) {
    ResultEntry& e = r.compounds.emplace_back();
    e.kind = kind;
    e.Value = value;
  };
  for (double v : values) add(CompoundKind::Surrogate, v);
  for (int k = 0; k < 5; ++k) add(CompoundKind::Target, 1);
  return r;
}

std::string LineOf(const Sample& s, const Results& r) { return HoldLine(CleanedForHold(s), r); }

TEST(HoldLine, LineOfAWaterSampleWithThreeSurrogates) {
  EXPECT_EQ(LineOf(WaterSample(), Recoveries({95, 102, 88})),
            " 9 ,A.12,06/11/24,14:23:05,06/10/24,>BN0611A::D1,water, 95, 102, 88\r\n");
  // The cleaned texts are what the report of such a sample prints.
  const Sample cleaned = CleanedForHold(WaterSample());
  EXPECT_EQ(cleaned.LabSampleNumber, "A.12");
  EXPECT_EQ(cleaned.DateExtracted, "06/10/24");
  EXPECT_EQ(cleaned.ClientName, WaterSample().ClientName);
}

// Texts from a hostile batch record or quan file (a line end, an end-of-file mark, a comma) never split
// the line, end the file or shift its items.
TEST(HoldLine, ControlBytesAndCommasInAnyTextKeepOneLineOfItsItems) {
  Sample s = WaterSample();
  s.LabSampleNumber = Pad("L1\r\n 19\x1a", 14);
  s.DateAnalysed = "06/11,24";
  s.AnalysisTime = "14:23\n05";
  s.RunFileName = "RUN,1\r";
  const std::string line = LineOf(s, Recoveries({95, 102}));
  EXPECT_EQ(line, " 8 ,L1   19,06/11.24,14:23 05,06/10/24,RUN.1 ,water, 95, 102\r\n");
  EXPECT_EQ(CleanedForHold(s).LabSampleNumber, "L1   19") << "the report prints the lab number as held";
}

TEST(HoldLine, MatrixWordsAndATimeFromANameListFill) {
  Sample s = WaterSample();
  s.LabSampleNumber = Pad("24-1188", 14);
  s.AnalysisTime = " ";  // a name-list fill
  const struct {
    const char* matrix;
    const char* word;
  } cases[] = {{"S", "soil"}, {"A", "air"}, {"W", "water"}, {"s", "soil"}, {"X", ""}};
  for (const auto& c : cases) {
    s.MatrixCode = c.matrix;
    const std::string expected = std::string(" 7 ,24-1188,06/11/24, ,06/10/24,>BN0611A::D1,") + c.word + ", 101\r\n";
    EXPECT_EQ(LineOf(s, Recoveries({101})), expected) << c.matrix;
  }
}

TEST(HoldLine, RecoveriesKeepTheirLastFourCharacters) {
  EXPECT_EQ(LineOf(WaterSample(), Recoveries({95, 100, 1234, 12345, 0, -5, 7.5})),
            " 13 ,A.12,06/11/24,14:23:05,06/10/24,>BN0611A::D1,water, 95, 100,1234,2345, 0,-5, 7.5\r\n");
}

TEST(HoldLine, NoLineWithoutSurrogateResults) {
  EXPECT_EQ(LineOf(WaterSample(), Recoveries({})), "");
  // Surrogates declared, but the name list gave no results for them.
  Results declared;
  declared.SurrogateCount = 3;
  EXPECT_FALSE(LeavesHoldLine(declared));
  EXPECT_EQ(LineOf(WaterSample(), declared), "");
}

class HoldFile : public Lab {};

// The line is appended once the report has printed; a hold file that cannot be written is a failure.
TEST_F(HoldFile, AppendedAfterThePrintAndAFailureWhenItCannotBeWritten) {
  WriteConfig();
  StartUpOnly();
  BlankSample(p);
  p.HeaderLoaded = true;
  p.settings.FilesDir = "files/";
  std::filesystem::create_directories(dir / "files");
  p.sample = WaterSample();
  p.quan.surrogates.SurrogateCount = 1;
  p.quan.results = Recoveries({95});
  PrintSampleAndHoldLine(p);
  EXPECT_EQ(Read("files/SURRHOLD.BN"), " 7 ,A.12,06/11/24,14:23:05,06/10/24,>BN0611A::D1,water, 95\r\n");
  EXPECT_NE(printer.bytes.find("LAB REFERENCE NUMBER : A.12\r\n"), std::string::npos);
  p.settings.FilesDir = "nosuchdir/";
  EXPECT_THROW(PrintSampleAndHoldLine(p), Failure);
}

}  // namespace
}  // namespace chemrep::testing
