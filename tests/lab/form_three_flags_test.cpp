// A Form III's spiked compounds judged against their QC limits: the RPD the form defines, the "*" of
// each recovery and RPD (on a limit is inside), the footer's counts, and the limits found by name for
// the sample's matrix.
#include "lab/form_three_flags.h"

#include <gtest/gtest.h>

#include "text/fixed.h"

namespace chemrep::testing {
namespace {

SpikeLimits Limits(double low, double high, double rpd) { return {low, high, rpd}; }

TEST(FormIIIFlags, RecoveriesAndRpdsAgainstTheirLimits) {
  const std::optional<SpikeLimits> dce = Limits(61, 145, 14);
  const std::optional<SpikeLimits> decimals = Limits(61.5, 145, 14.5);
  const std::optional<SpikeLimits> rpdOnly = SpikeLimits{std::nullopt, std::nullopt, 20.0};
  const std::optional<SpikeLimits> none;
  const struct {
    float value;
    const std::optional<SpikeLimits>& limits;
    bool recoveryOutside, rpdOutside;
  } cases[] = {
      {61, dce, false, true},     // on the low limit: inside; an RPD of 61 is far above 14
      {145, dce, false, true},    // on the high limit
      {60, dce, true, true},      // one below
      {146, dce, true, true},     // one above
      {14, dce, true, false},     // an RPD on its maximum is inside
      {15, dce, true, true},      // one above it
      {0, dce, true, false},      // nothing recovered
      {-4, dce, true, false},     // less in the spike than in the sample
      {61, decimals, true, true}, // a limit of 61.5 leaves a whole 61 outside
      {62, decimals, false, true},
      {14, decimals, true, false},
      {15, decimals, true, true},
      {200, rpdOnly, false, true},  // no recovery limits: never outside
      {20, rpdOnly, false, false},
      {500, none, false, false},    // no limits at all
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecoveryOutside(c.value, c.limits), c.recoveryOutside) << c.value;
    EXPECT_EQ(RpdOutside(c.value, c.limits), c.rpdOutside) << c.value;
  }
  EXPECT_FALSE(RpdOutside(std::nullopt, dce)) << "an RPD not computed is judged by nobody";
}

TEST(FormIIIFlags, TheRpdIsTheAbsoluteDifferenceOfTheRecoveriesOverTheirMean) {
  const struct {
    float sample, ms, msd;
    std::optional<float> rpd;
  } cases[] = {
      {0, 45, 40, 12},     // |90 - 80| / 85 = 11.8 %
      {10, 40, 50, 29},    // a larger MSD: the lab's page prints -29, the form 29
      {10, 50, 40, 29},    // the same the other way round
      {0, 45, 45, 0},      // the two agree
      {0, 0, 45, 200},     // the spike missing from the MS
      {1, 47.2f, 45.1f, 5},  // the demo's 1,1-dichloroethene
      {0, 8.5f, 7.5f, 13},   // 12.5 % rounds up
      {0, 0, 0, std::nullopt},    // nothing recovered in either: no mean to divide by
      {10, 5, 15, std::nullopt},  // recoveries of -10 and 10 average 0
      {20, 10, 12, 22},           // both below the sample: |-20 - -16| / 18, still a size
  };
  for (const auto& c : cases) EXPECT_EQ(FormIIIRpd(c.sample, c.ms, c.msd), c.rpd) << c.sample << " " << c.ms << " " << c.msd;
}

TEST(FormIIIFlags, TheFooterCountsOnlyWhatHasLimits) {
  const std::vector<SpikeEntry> spikes = {{1, "Inside", "", 50.0f},   {2, "MsLow RpdHigh", "", 50.0f},
                                          {3, "NoLimits", "", 50.0f}, {4, "NothingFound", "", 50.0f},
                                          {5, "RpdOnly", "", 50.0f}};
  const MsMsdResults page = ComputeMsMsd(spikes, {0, 10, 0, 0, 0}, {45, 40, 5, 0, 45}, {40, 50, 90, 0, 20});
  const FormIIIResults r = JudgeFormIII(
      page, {Limits(61, 145, 14), Limits(71, 120, 14), std::nullopt, Limits(70, 130, 20),
             SpikeLimits{std::nullopt, std::nullopt, 10.0}});
  ASSERT_EQ(r.rows.size(), 5u);
  const struct {
    bool ms, msd, rpd;
  } flags[] = {{false, false, false}, {true, false, true}, {false, false, false}, {true, true, false},
               {false, false, true}};
  for (size_t k = 0; k < r.rows.size(); ++k) {
    EXPECT_EQ(r.rows[k].msOutside, flags[k].ms) << k;
    EXPECT_EQ(r.rows[k].msdOutside, flags[k].msd) << k;
    EXPECT_EQ(r.rows[k].rpdOutside, flags[k].rpd) << k;
  }
  EXPECT_FALSE(r.rows[3].rpd) << "no RPD where nothing was found";
  // RPDs of entries 1, 2 and 5 have a maximum (4 has no RPD); recoveries of 1, 2 and 4 have limits.
  EXPECT_EQ(r.rpdsJudged, 3);
  EXPECT_EQ(r.rpdsOutside, 2);
  EXPECT_EQ(r.recoveriesJudged, 6);
  EXPECT_EQ(r.recoveriesOutside, 3);
  EXPECT_EQ(r.comment, SpikeComment::Identical) << "the page's comment is the form's";
  EXPECT_THROW(JudgeFormIII(page, {}), std::out_of_range) << "a limit for every line";
}

TEST(FormIIIFlags, LimitsAreFoundByNameForTheSamplesMatrix) {
  AnalysisMethod vo;
  vo.water.spikeLimits["1,1-DICHLOROETHENE"] = Limits(61, 145, 14);
  vo.soil.spikeLimits["1,1-DICHLOROETHENE"] = Limits(59, 172, 22);
  const std::vector<SpikeEntry> spikes = {{1, Pad("1,1-Dichloroethene", 30), "V008", 50.0f},
                                          {2, Pad("Vinyl Acetate", 30), "V099", 50.0f}};
  const MsMsdResults page = ComputeMsMsd(spikes, {0, 0}, {45, 45}, {40, 40});
  const auto water = SpikeLimitsOfPage(page, &vo, "W");
  ASSERT_EQ(water.size(), 2u);
  EXPECT_EQ(water[0], Limits(61, 145, 14)) << "the file's name, padded, matched ignoring case";
  EXPECT_FALSE(water[1]) << "a compound the method sets no limits for";
  EXPECT_EQ(SpikeLimitsOfPage(page, &vo, "S")[0], Limits(59, 172, 22));
  EXPECT_FALSE(SpikeLimitsOfPage(page, &vo, "A")[0]) << "no limits for air";
  EXPECT_FALSE(SpikeLimitsOfPage(page, nullptr, "W")[0]) << "no METHODS.CFG section";

  EXPECT_EQ(RecoveryLimitText(Limits(61, 145, 14)), "61-145");
  EXPECT_EQ(RecoveryLimitText(Limits(61.5, 145, 14)), "61.5-145");
  EXPECT_EQ(RpdLimitText(Limits(61, 145, 14.5)), "14.5");
  EXPECT_EQ(RecoveryLimitText(std::nullopt), "");
  EXPECT_EQ(RpdLimitText(SpikeLimits{61.0, 145.0, std::nullopt}), "");
}

}  // namespace
}  // namespace chemrep::testing
