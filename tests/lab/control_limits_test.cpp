// Control limits of surrogate recoveries: known data sets with their mean, sample standard deviation and
// limits, the small and degenerate ones, and the flags of the recoveries against the limits and the mean.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "lab/control_limits.h"

namespace chemrep {
namespace {

std::vector<double> Consecutive(double from, int count) {
  std::vector<double> v;
  for (int i = 0; i < count; ++i) v.push_back(from + i);
  return v;
}

struct LimitsCase {
  const char* name;
  std::vector<double> values;
  double mean;
  std::optional<double> sd;
  double lowerWarning, upperWarning, lowerControl, upperControl;
  bool provisional;
};

TEST(ControlLimits, KnownDataSets) {
  // The sample variance of the whole numbers a .. a + n - 1 is n (n + 1) / 12.
  const double sd19 = std::sqrt(19.0 * 20 / 12), sd20 = std::sqrt(20.0 * 21 / 12);
  const std::vector<LimitsCase> cases = {
      {"three recoveries", {95, 100, 105}, 100, 5, 90, 110, 85, 115, true},
      // Sum of squared deviations 32 over 7 degrees of freedom: the n - 1 form, not the population one.
      {"lower limits below 0 are 0", {2, 4, 4, 4, 5, 5, 7, 9}, 5, std::sqrt(32.0 / 7), 5 - 2 * std::sqrt(32.0 / 7),
       5 + 2 * std::sqrt(32.0 / 7), 0, 5 + 3 * std::sqrt(32.0 / 7), true},
      {"a high recovery level loses no digits", {1000001, 1000002, 1000003}, 1000002, 1, 1000000, 1000004, 999999,
       1000005, true},
      {"all equal", {98, 98, 98, 98, 98}, 98, 0, 98, 98, 98, 98, true},
      {"19 recoveries are provisional", Consecutive(90, 19), 99, sd19, 99 - 2 * sd19, 99 + 2 * sd19, 99 - 3 * sd19,
       99 + 3 * sd19, true},
      {"20 recoveries are final", Consecutive(90, 20), 99.5, sd20, 99.5 - 2 * sd20, 99.5 + 2 * sd20, 99.5 - 3 * sd20,
       99.5 + 3 * sd20, false},
  };
  for (const LimitsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ControlLimits l = ComputeControlLimits(c.values);
    EXPECT_EQ(l.n, static_cast<int>(c.values.size()));
    EXPECT_NEAR(l.mean, c.mean, 1e-9);
    ASSERT_TRUE(l.HasLimits());
    EXPECT_NEAR(*l.sd, *c.sd, 1e-9);
    EXPECT_NEAR(l.lowerWarning, c.lowerWarning, 1e-9);
    EXPECT_NEAR(l.upperWarning, c.upperWarning, 1e-9);
    EXPECT_NEAR(l.lowerControl, c.lowerControl, 1e-9);
    EXPECT_NEAR(l.upperControl, c.upperControl, 1e-9);
    EXPECT_EQ(l.provisional, c.provisional);
  }
}

TEST(ControlLimits, OneValueOrNoneHasNoSpreadAndNoLimits) {
  const ControlLimits one = ComputeControlLimits({87});
  EXPECT_EQ(one.n, 1);
  EXPECT_EQ(one.mean, 87);
  EXPECT_FALSE(one.HasLimits());
  EXPECT_TRUE(one.provisional);
  const ControlLimits none = ComputeControlLimits({});
  EXPECT_EQ(none.n, 0);
  EXPECT_FALSE(none.HasLimits());
  // Without limits nothing is outside them.
  const std::vector<PointFlags> flags = FlagRecoveries({87}, one);
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_FALSE(flags[0].outsideWarning || flags[0].outsideControl);
}

TEST(ControlLimits, RecoveriesOutsideTheLimitsOnALimitIsInside) {
  ControlLimits l;
  l.n = 20;
  l.mean = 100;
  l.sd = 5;
  l.lowerWarning = 90, l.upperWarning = 110, l.lowerControl = 85, l.upperControl = 115;
  struct Case {
    double value;
    bool warning, control;
  };
  const std::vector<Case> cases = {{100, false, false}, {110, false, false}, {110.5, true, false},
                                   {89, true, false},   {85, true, false},   {84.9, true, true},
                                   {115, true, false},  {131, true, true}};
  std::vector<double> values;
  for (const Case& c : cases) values.push_back(c.value);
  const std::vector<PointFlags> flags = FlagRecoveries(values, l);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].value);
    EXPECT_EQ(flags[i].outsideWarning, cases[i].warning);
    EXPECT_EQ(flags[i].outsideControl, cases[i].control);
  }
}

TEST(ControlLimits, SevenInARowOnOneSideOfTheMeanAreATrend) {
  ControlLimits l = ComputeControlLimits({90, 110});  // mean 100
  struct Case {
    const char* name;
    std::vector<double> values;
    std::vector<Trend> trend;
  };
  const Trend n = Trend::None, a = Trend::Above, b = Trend::Below;
  const std::vector<Case> cases = {
      {"six above are no trend", {101, 102, 103, 101, 102, 103, 99}, {n, n, n, n, n, n, n}},
      {"seven below, every one marked", {95, 98, 99, 97, 96, 94, 99, 101}, {b, b, b, b, b, b, b, n}},
      {"a recovery on the mean ends the run", {101, 102, 103, 100, 101, 102, 103, 104}, {n, n, n, n, n, n, n, n}},
      {"a run of nine after a point across", {99, 101, 101, 101, 101, 101, 101, 101, 101, 101},
       {n, a, a, a, a, a, a, a, a, a}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PointFlags> flags = FlagRecoveries(c.values, l);
    ASSERT_EQ(flags.size(), c.trend.size());
    for (size_t i = 0; i < flags.size(); ++i) EXPECT_EQ(flags[i].trend, c.trend[i]) << "point " << i;
  }
}

}  // namespace
}  // namespace chemrep

namespace chemrep {
namespace {

// Limits of mean 100 and sd 5: warning 90-110, control 85-115, 1 sd 95-105.
ControlLimits Mean100Sd5() {
  ControlLimits l;
  l.n = 30;
  l.mean = 100;
  l.sd = 5;
  l.lowerWarning = 90;
  l.upperWarning = 110;
  l.lowerControl = 85;
  l.upperControl = 115;
  l.provisional = false;
  return l;
}

// Each series against mean 100, sd 5: the rules named at each point, "" where none, points joined by
// "|". Every rule fires at the point that completes its pattern, never one point early.
TEST(ControlRules, EachRuleFiresWhereItsPatternIsComplete) {
  const struct {
    const char* what;
    std::vector<double> values;
    std::string rules;
  } cases[] = {
      {"1-3s beyond 3 sd, not on it", {115, 115.1, 84.9}, "|1-3s 2-2s|1-3s R-4s"},
      {"2-2s: the second beyond the same warning limit", {111, 100, 111}, "||2-2s"},
      {"2-2s needs the same side", {111, 100, 89}, "||"},
      {"2-2s: two of three, the third one apart is too far", {111, 100, 100, 111}, "|||"},
      {"2-2s on the warning limit is within", {110, 110, 111}, "||"},
      {"R-4s: a range of more than 4 sd", {89, 111}, "|R-4s"},
      {"R-4s: a range of exactly 4 sd is not", {90, 110}, "|"},
      {"4-1s: the fourth beyond the same 1 sd", {106, 106, 106, 106, 106}, "|||4-1s|4-1s"},
      {"4-1s broken by one within", {106, 106, 105, 106, 106}, "||||"},
      {"4-1s below", {94, 94, 94, 94}, "|||4-1s"},
      {"7x: the seventh on one side and each after it", {101, 101, 101, 101, 101, 101, 101, 101},
       "||||||7x|7x"},
      {"7x: the mean itself ends the run", {101, 101, 101, 100, 101, 101, 101, 101}, "|||||||"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string named;
    const std::vector<PointFlags> flags = FlagRecoveries(c.values, Mean100Sd5());
    for (size_t i = 0; i < flags.size(); ++i) {
      if (i > 0) named += "|";
      for (size_t r = 0; r < flags[i].rules.size(); ++r)
        named += (r ? " " : "") + std::string(ControlRuleName(flags[i].rules[r]));
    }
    EXPECT_EQ(named, c.rules);
  }
  // Without limits (fewer than two points) only a run on one side can be judged.
  EXPECT_TRUE(FlagRecoveries({150}, ControlLimits{}).front().rules.empty());
}

// An RPD is judged from above only: its lower limits are 0, nothing below the mean breaks a rule, and the
// range rule (a spread to both sides) is not judged.
TEST(ControlRules, UpperLimitsOnlyJudgeWhatLiesAbove) {
  ControlLimits l = Mean100Sd5();
  l.upperOnly = true;
  l.lowerWarning = l.lowerControl = 0;
  const struct {
    const char* what;
    std::vector<double> values;
    std::string rules;
  } cases[] = {
      {"1-3s above only", {116, 84, 80}, "1-3s||"},
      {"2-2s above only", {89, 89, 111, 111}, "|||2-2s"},
      {"no R-4s", {89, 111}, "|"},
      {"4-1s above only", {94, 94, 94, 94, 106, 106, 106, 106}, "|||||||4-1s"},
      {"7x above only", {99, 99, 99, 99, 99, 99, 99, 101, 101, 101, 101, 101, 101, 101}, "|||||||||||||7x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string named;
    const std::vector<PointFlags> flags = FlagRecoveries(c.values, l);
    for (size_t i = 0; i < flags.size(); ++i) {
      if (i > 0) named += "|";
      for (size_t r = 0; r < flags[i].rules.size(); ++r)
        named += (r ? " " : "") + std::string(ControlRuleName(flags[i].rules[r]));
    }
    EXPECT_EQ(named, c.rules);
  }
  const std::vector<PointFlags> low = FlagRecoveries({0, 84}, l);
  EXPECT_FALSE(low[0].outsideControl || low[0].outsideWarning || low[1].outsideWarning);
  const ControlLimits rpd = ComputeUpperControlLimits({95, 100, 105});
  EXPECT_TRUE(rpd.upperOnly);
  EXPECT_EQ(rpd.lowerControl, 0);
  EXPECT_EQ(rpd.lowerWarning, 0);
  EXPECT_NEAR(rpd.upperControl, 115, 1e-9);
}

}  // namespace
}  // namespace chemrep
