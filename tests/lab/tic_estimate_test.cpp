// Tentatively identified compounds estimated against the internal standard eluting nearest before each,
// with the internal standards read from a quan file of either time format.
#include "lab/tic_estimate.h"

#include <gmock/gmock.h>

#include "lab/lab_fault.h"
#include "quan/quan_files.h"
#include "support/golden.h"

namespace chemrep::testing {
namespace {

using ::testing::ElementsAre;

TEST(TicEstimate, RetentionTimesInMinutesOrMinutesAndSeconds) {
  const struct {
    const char* text;
    std::optional<double> minutes;
  } cases[] = {
      {"12.34", 12.34}, {" 9.5 ", 9.5}, {"6:42", 6.7}, {"0:30", 0.5}, {"12:20.5", 12 + 20.5 / 60},
      {"0", std::nullopt}, {"-3.2", std::nullopt}, {"12:60", std::nullopt}, {"1e2", std::nullopt},
      {"12,34", std::nullopt}, {"", std::nullopt}, {":30", std::nullopt}, {"12:", std::nullopt},
      {"-1:30", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<double> read = RetentionMinutes(c.text);
    ASSERT_EQ(read.has_value(), c.minutes.has_value()) << c.text;
    if (read) {
      EXPECT_DOUBLE_EQ(*read, *c.minutes) << c.text;
    }
  }
}

TEST(TicEstimate, TheInternalStandardsOfADemoRunInTheOrderTheyElute) {
  const QuanTable table = ParseQuanFile(ReadSourceFile("demo/quan/SAMPLE1.VO"), {}, "SAMPLE1.VO");
  const std::vector<InternalStandardPeak> peaks = InternalStandardPeaks(table, 3);
  ASSERT_EQ(peaks.size(), 3u);
  EXPECT_EQ(peaks[0], (InternalStandardPeak{1, "BROMOCHLOROMETHANE", "6:42", 6.7, 236196, 50}));
  EXPECT_EQ(peaks[1].RetTime, "11:59");
  EXPECT_EQ(peaks[2], (InternalStandardPeak{3, "CHLOROBENZENE-D5", "15:34", 15 + 34 / 60.0, 300727, 50}));
}

TEST(TicEstimate, StandardsNotFoundOrOfNoResponseAreLeftOut) {
  // Compound 2 elutes first but is not found; 3 has no response; 4 is a surrogate, past the standards.
  const std::string quan = QuanReport({{1, "IS ONE", "50.0", "", "1047", "10.284", "200000"},
                                       {2, "IS TWO", ""},
                                       {3, "IS THREE", "40.0", "", "1100", "11.000", "0"},
                                       {4, "SURROGATE", "45.0", "", "900", "9.000", "150000"}});
  const std::vector<InternalStandardPeak> peaks = InternalStandardPeaks(ParseQuanFile(quan, {}, "Q"), 3);
  ASSERT_EQ(peaks.size(), 1u);
  EXPECT_EQ(peaks[0].number, 1);
  EXPECT_DOUBLE_EQ(peaks[0].minutes, 10.284);
}

TEST(TicEstimate, EachTicAgainstTheStandardNearestBeforeIt) {
  const std::vector<InternalStandardPeak> standards = {
      {1, "IS1", "6:42", 6.7, 200000, 50}, {2, "IS2", "11:59", 11.98, 100000, 50}, {3, "IS3", "15:34", 15.5, 400000, 25}};
  const std::vector<TicEntry> tics = {
      {"", "BEFORE EVERY STANDARD", "5.10", 40000},     // 40000 / 200000 x 50 = 10: the first to elute
      {"110-82-7", "AT THE FIRST", "6:42", 100000},     // at a standard's time: that standard, 25
      {"", "BETWEEN ONE AND TWO", "11.97", 100000},     // still the first: 25
      {"95-63-6", "AFTER TWO", "12.5", 12345},          // 12345 / 100000 x 50 = 6.1725, by magnitude 6
      {"", "AFTER THE LAST", "30:00", 1600000},         // 1600000 / 400000 x 25 = 100
  };
  const std::vector<TicResult> r = EstimateTics(tics, standards, 1.0);
  ASSERT_EQ(r.size(), 5u);
  std::vector<int> against;
  for (const TicResult& t : r) against.push_back(t.internalStandard);
  EXPECT_THAT(against, ElementsAre(1, 1, 1, 2, 3));
  EXPECT_DOUBLE_EQ(r[0].EstConc, 10);
  EXPECT_DOUBLE_EQ(r[1].EstConc, 25);
  EXPECT_DOUBLE_EQ(r[3].EstConc, 6);
  EXPECT_DOUBLE_EQ(r[4].EstConc, 100);
  // The Q column: JN for a TIC named with a CAS number, J otherwise.
  EXPECT_EQ(r[0].Q, "J");
  EXPECT_EQ(r[1].Q, "JN");
  EXPECT_EQ(r[3].Q, "JN");
  EXPECT_EQ(r[0].entry, tics[0]);
}

TEST(TicEstimate, TheFactorScalesEveryEstimate) {
  const std::vector<InternalStandardPeak> standards = {{1, "IS1", "6:42", 6.7, 200000, 50}};
  // A 5 times dilution of a soil of 20% moisture: 5 / 0.8 = 6.25; 10 x 6.25 = 62.5, by magnitude 63.
  const std::vector<TicResult> r = EstimateTics({{"", "X", "8.0", 40000}, {"", "Y", "8.0", 400}}, standards, 6.25);
  EXPECT_DOUBLE_EQ(r.at(0).EstConc, 63);
  EXPECT_DOUBLE_EQ(r.at(1).EstConc, 0.6) << "0.625 to a tenth";
}

TEST(TicEstimate, WithoutAnInternalStandardNothingIsEstimated) {
  EXPECT_THROW(EstimateTics({{"", "X", "8.0", 40000}}, {}, 1.0), LabFault);
  EXPECT_TRUE(EstimateTics({}, {}, 1.0).empty()) << "a sheet of no TICs needs no standard";
  EXPECT_THROW(EstimateTics({{"", "X", "soon", 40000}}, {{1, "IS1", "6:42", 6.7, 200000, 50}}, 1.0), LabFault);
}

}  // namespace
}  // namespace chemrep::testing
