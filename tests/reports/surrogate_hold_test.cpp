// The surrogate hold file: one line per printed sample, byte for byte.
#include "reports/surrogate_hold.h"

#include <filesystem>

#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

// Holds one prepared sample in p. The sample number, extraction date and run file are set with
// padding, a comma or a prefix, so the expected lines show what AppendSurrogateHold cleans and
// what it copies as is.
class HoldFile : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    BlankSample(p);
    p.settings.FilesDir = "files/";
    // The directory must exist before the append, which throws Failure for a missing one, as the
    // last test shows.
    std::filesystem::create_directories(dir / "files");
    Sample& s = p.sample;
    s.ListCode = "BN";
    s.MatrixCode = "W";
    s.LabSampleNumber = Pad("  A,12", 14);
    s.DateAnalysed = "06/11/24";
    s.AnalysisTime = "14:23:05";
    s.DateExtracted = Pad(" 06/10/24", 10);
    s.RunFileName = ">BN0611A::D1";
  }
  void Recoveries(const std::vector<double>& values) {
    p.quan.SurrogateCount = static_cast<int16_t>(values.size());
    // Five more results than surrogates, so a line that ran past SurrogateCount would show extra
    // recoveries.
    p.quan.ResultCount = static_cast<int16_t>(values.size() + 5);
    // The surrogates are the first results.
    for (size_t k = 0; k < values.size(); ++k) p.quan.ResultTable[k].Value = values[k];
  }
};

TEST_F(HoldFile, LineOfAWaterSampleWithThreeSurrogates) {
  Recoveries({95, 102, 88});
  AppendSurrogateHold(p);
  // The leading number counts the items after it, six fixed ones plus the recoveries: 6 + 3 = 9.
  // The comma in "A,12" becomes a period because commas separate the items.
  EXPECT_EQ(Read("files/SURRHOLD.BN"), " 9 ,A.12,06/11/24,14:23:05,06/10/24,>BN0611A::D1,water, 95, 102, 88\r\n");
  // The cleaned texts are what the report prints afterwards.
  EXPECT_EQ(p.sample.LabSampleNumber, "A.12");
  EXPECT_EQ(p.sample.DateExtracted, "06/10/24");
}

TEST_F(HoldFile, LinesAreAppendedOnePerPrintedSample) {
  Recoveries({95});
  AppendSurrogateHold(p);
  p.sample.MatrixCode = "S";
  p.sample.LabSampleNumber = Pad("24-1188", 14);
  p.sample.AnalysisTime = " ";  // a name-list fill
  Recoveries({101});
  AppendSurrogateHold(p);
  // Only the matrix changes; the number, blank time and recovery of 101 carry over from the second
  // sample.
  p.sample.MatrixCode = "A";
  AppendSurrogateHold(p);
  EXPECT_EQ(Read("files/SURRHOLD.BN"),
            " 7 ,A.12,06/11/24,14:23:05,06/10/24,>BN0611A::D1,water, 95\r\n"
            " 7 ,24-1188,06/11/24, ,06/10/24,>BN0611A::D1,soil, 101\r\n"
            " 7 ,24-1188,06/11/24, ,06/10/24,>BN0611A::D1,air, 101\r\n");
}

TEST_F(HoldFile, RecoveriesKeepTheirLastFourCharacters) {
  Recoveries({95, 100, 1234, 12345, 0, -5, 7.5});
  AppendSurrogateHold(p);
  // Each value is cut from the left to four characters after a leading blank: 95 gives " 95", 1234
  // loses the blank, and 12345 loses its first digit.
  EXPECT_EQ(Read("files/SURRHOLD.BN"),
            " 13 ,A.12,06/11/24,14:23:05,06/10/24,>BN0611A::D1,water, 95, 100,1234,2345, 0,-5, 7.5\r\n");
}

TEST_F(HoldFile, NothingIsWrittenWithoutSurrogateResults) {
  Recoveries({});
  AppendSurrogateHold(p);
  EXPECT_FALSE(Exists("files/SURRHOLD.BN"));
  // Surrogates declared, but the name list gave no results for them.
  p.quan.SurrogateCount = 3;
  // A result count of zero suppresses the line even though three surrogates are declared.
  p.quan.ResultCount = 0;
  AppendSurrogateHold(p);
  EXPECT_FALSE(Exists("files/SURRHOLD.BN"));
}

TEST_F(HoldFile, UnwritableDirectoryIsAFailure) {
  p.settings.FilesDir = "nosuchdir/";
  Recoveries({95});
  EXPECT_THROW(AppendSurrogateHold(p), Failure);
}

}  // namespace
}  // namespace chemrep::testing
