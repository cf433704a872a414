// Frozen QC limits: which freeze judges a sample (a newer freeze, a sample analysed before it judged
// by the older one), values on and beyond the limits as the tables show them, and the outcome of a
// printed sample's surrogates and MS/MSD values.
#include <gtest/gtest.h>

#include "lab/frozen_limits.h"
#include "lab/qc_outcome.h"
#include "lab/spike_history.h"

namespace chemrep {
namespace {

// Builds one freeze of list VO for water with 30 values behind it, so a test names just what it
// varies: compound, kind, effective date, limits and time of freezing. To ask for another list or
// matrix, the tests change the lookup, not the freeze.
FrozenLimits Limits(const char* compound, QcKind kind, CalendarDate effective, double lcl, double ucl,
                    const char* at = "2026-01-02T09:00:00-05:00") {
  FrozenLimits f;
  f.listCode = "VO";
  f.matrix = "water";
  f.kind = kind;
  f.compound = compound;
  f.n = 30;
  f.lowerControl = lcl;
  f.upperControl = ucl;
  f.effective = effective;
  f.frozenAt = at;
  return f;
}

TEST(FrozenLimits, TheNewestFreezeInEffectOnTheDateAnalysedJudges) {
  // The order is deliberately not that of the effective dates: the March freeze stands after the
  // July ones, so taking the last entry that fits would give 130 for July instead of 114. The
  // spike recovery entry is effective from 2025, so a lookup that ignored the kind would find
  // limits for 2025-12-31, where none are expected.
  const std::vector<FrozenLimits> frozen = {
      Limits("Toluene-d8", QcKind::Surrogate, {2026, 1, 1}, 80, 120),
      Limits("Toluene-d8", QcKind::Surrogate, {2026, 7, 1}, 85, 115),
      // Frozen later again for the same day: it replaces the one before it.
      Limits("Toluene-d8", QcKind::Surrogate, {2026, 7, 1}, 86, 114, "2026-07-01T10:00:00-04:00"),
      Limits("Toluene-d8", QcKind::Surrogate, {2026, 3, 1}, 70, 130),  // effective earlier, frozen later
      Limits("Toluene-d8", QcKind::SpikeRecovery, {2025, 1, 1}, 1, 2),
  };
  const struct {
    CalendarDate analysed;
    // The upper limit alone tells which freeze was picked, since each surrogate entry has its own;
    // nullopt expects a null pointer.
    std::optional<double> ucl;
  } cases[] = {
      {{2025, 12, 31}, std::nullopt},  // before the first freeze: no limits yet
      {{2026, 1, 1}, 120},             // the day a freeze takes effect, it judges
      {{2026, 2, 28}, 120},
      {{2026, 3, 1}, 130},
      {{2026, 6, 30}, 130},  // analysed before the newest freeze: judged by the older one
      {{2026, 7, 1}, 114},
      {{2027, 1, 1}, 114},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CalendarDateText(c.analysed));
    // The list code in lower case and the compound in capitals between blanks must still match the
    // frozen "VO" and "Toluene-d8".
    const FrozenLimits* f = LimitsInEffect(frozen, "vo", "water", QcKind::Surrogate, " TOLUENE-D8 ", c.analysed);
    // An ASSERT, because a freeze found where none is expected would otherwise lead to reading an
    // empty optional below.
    ASSERT_EQ(f != nullptr, c.ucl.has_value());
    if (f) {
      EXPECT_EQ(f->upperControl, *c.ucl);
    }
  }
  // On this date the water freeze of list VO judges, so only the matrix here, and only the list
  // code in the next check, can make the result null.
  EXPECT_EQ(LimitsInEffect(frozen, "VO", "soil", QcKind::Surrogate, "Toluene-d8", {2027, 1, 1}), nullptr);
  EXPECT_EQ(LimitsInEffect(frozen, "BN", "water", QcKind::Surrogate, "Toluene-d8", {2027, 1, 1}), nullptr);
}

TEST(FrozenLimits, AValueIsJudgedAsTheTablesShowIt) {
  // Limits with a second decimal, so that rounding decides: 70.04 shows as 70.0 and 130.04 as
  // 130.0. A value of 69.96 also shows as 70.0 and is within, though it is below 70.04 unrounded;
  // 69.94 shows as 69.9 and is outside.
  const FrozenLimits recovery = Limits("X", QcKind::SpikeRecovery, {}, 70.04, 130.04);
  const FrozenLimits rpd = Limits("X", QcKind::Rpd, {}, 0, 24.3);
  const struct {
    const FrozenLimits* limits;
    double value;
    bool outside;
  } cases[] = {
      {&recovery, 70.0, false},   {&recovery, 69.96, false}, {&recovery, 69.94, true},
      {&recovery, 130.04, false}, {&recovery, 130.1, true},  {&rpd, 24.3, false},
      {&rpd, 24.36, true},        {&rpd, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(QcKindName(c.limits->kind)) + " " + std::to_string(c.value));
    EXPECT_EQ(OutsideFrozenLimits(c.value, *c.limits), c.outside);
  }
  EXPECT_EQ(FindingText({QcKind::SpikeRecovery, "Benzene", "MSD", 61, recovery, true}),
            "Benzene MSD recovery 61.0 outside 70.0-130.0");
  // An RPD has just an upper limit to exceed, so its text says "above" and gives no range; with an
  // empty run name the words close up without a double blank.
  EXPECT_EQ(FindingText({QcKind::Rpd, "Benzene", "", 31, rpd, true}), "Benzene RPD 31.0 above 24.3");
}

TEST(QcOutcome, SurrogatesAndSpikesOfAPrintedSample) {
  const std::vector<FrozenLimits> frozen = {
      Limits("Toluene-d8", QcKind::Surrogate, {2026, 1, 1}, 84.4, 114.9),
      Limits("Benzene", QcKind::SpikeRecovery, {2026, 1, 1}, 70.4, 130.1),
      Limits("Benzene", QcKind::Rpd, {2026, 1, 1}, 0, 24.3),
  };
  Results results;
  ResultEntry is, surrogate, unfrozen, target;
  is.kind = CompoundKind::InternalStandard;
  surrogate.kind = unfrozen.kind = CompoundKind::Surrogate;
  // Padded with blanks as a fixed-width name; the match with the freeze and the warning text below
  // must both do without the padding.
  surrogate.CompoundName = "Toluene-d8                    ";
  surrogate.Value = 131.2;
  // No freeze names this compound, so it gets no judgement at all, not even "within", however low
  // its recovery of 10 is.
  unfrozen.CompoundName = "4-Bromofluorobenzene";
  unfrozen.Value = 10;
  target.CompoundName = "Toluene-d8";  // a target of the same name is no surrogate
  target.Value = 500;
  results.compounds = {is, surrogate, unfrozen, target};
  const std::vector<JudgedValue> s = JudgeSurrogates(frozen, "VO", "W", "12/18/26", results);
  ASSERT_EQ(s.size(), 1u);
  // The entry is the position in results.compounds counted from 1, internal standard included: the
  // surrogate is second, hence the field names ending in ".2".
  EXPECT_EQ(s[0].entry, 2);
  EXPECT_TRUE(s[0].finding.outside);
  EXPECT_EQ(QcOutcomeFields(s), (std::vector<FormField>{{"QcLimits.2", "84.4-114.9"}, {"QcStatus.2", "outside"}}));
  EXPECT_EQ(QcWarningLines(s, "SAMPLE1.VO", 58),
            (std::vector<std::string>{"QC LIMITS EXCEEDED by SAMPLE1.VO:",
                                      "Toluene-d8 recovery 131.2 outside 84.4-114.9"}));
  EXPECT_TRUE(JudgeSurrogates(frozen, "VO", "S", "12/18/26", results).empty()) << "no soil limits";
  EXPECT_TRUE(JudgeSurrogates(frozen, "VO", "W", "12/18/25", results).empty()) << "analysed before the freeze";
  EXPECT_TRUE(JudgeSurrogates(frozen, "VO", "W", "", results).empty()) << "no date to judge by";

  // The figures of the first record agree with each other: 41 and 30 of 50 spiked are 82 and 60
  // percent, and their difference of 22 over the mean of 71 is an RPD of 31.
  const std::vector<SpikeRecord> spikes = {
      {12, "Benzene", "BNZ", 50, 0, 41, 30, 82, 60, 31, ""},
      {13, "Benzene", "BNZ", 50, 0, 0, 0, 0, 0, 0, "not found"},
  };
  const std::vector<JudgedValue> m = JudgeSpikes(frozen, "VO", "W", "12-18-2026", spikes);
  ASSERT_EQ(m.size(), 3u) << "MS, MSD and RPD of the first; the compound not found is not judged";
  // The suffix is the record's place in the list, 1, and not its compound number, 12. The two
  // recoveries share one limits field, while each has its own status.
  EXPECT_EQ(QcOutcomeFields(m),
            (std::vector<FormField>{{"QcRecoveryLimits.1", "70.4-130.1"},
                                    {"QcMsStatus.1", "within"},
                                    {"QcMsdStatus.1", "outside"},
                                    {"QcRpdLimit.1", "<= 24.3"},
                                    {"QcRpdStatus.1", "outside"}}));
  // The MS recovery of 82 is within its limits and so leaves no line here, though it has a status
  // field above.
  EXPECT_EQ(QcWarningLines(m, "MW5", 58),
            (std::vector<std::string>{"QC LIMITS EXCEEDED by MW5:", "Benzene MSD recovery 60.0 outside 70.4-130.1",
                                      "Benzene RPD 31.0 above 24.3"}));
  // A negative RPD (a larger MSD) is judged by its size.
  std::vector<SpikeRecord> negative = {spikes[0]};
  negative[0].rpd = -31;
  // Index 2 is the RPD, as the values of a compound come in the order MS, MSD, RPD.
  EXPECT_TRUE(JudgeSpikes(frozen, "VO", "W", "12-18-2026", negative)[2].finding.outside);
}

TEST(SpikeHistory, AListingOfSpikedSamplesAndItsBrokenLines) {
  const std::string text =
      "# spiked sample, date, matrix, amounts\r\n"
      "MW1 12/01/26 W 0.0 45.5 47.0 2.5 50 51\r\n"
      "\r\n"
      "MW2 12/02/26 W 0.0 45.5 47.0\r\n"
      "MW3 12/03/26 S 0.0 45.5 x 1 2 3\r\n"
      "MW4\t12/04/26\tS\t1 2 3 4 5 6\n";
  std::vector<std::string> problems;
  // The 2 is the number of compounds, so each line needs 2 x 3 = 6 amounts, in threes of sample,
  // MS and MSD. MW1 thus splits into 0.0 45.5 47.0 and 2.5 50 51.
  const std::vector<SpikedRuns> runs = ParseSpikeHistoryListing(text, 2, problems);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].sampleId, "MW1");
  EXPECT_EQ(runs[0].dateAnalysed, "12/01/26");
  EXPECT_EQ(runs[0].sample, (std::vector<float>{0.0f, 2.5f}));
  EXPECT_EQ(runs[0].msd, (std::vector<float>{47.0f, 51.0f}));
  EXPECT_EQ(runs[1].matrixCode, "S");
  EXPECT_EQ(runs[1].ms, (std::vector<float>{2, 5}));
  EXPECT_EQ(problems, (std::vector<std::string>{"line 4: 3 amounts, not 6", "line 5: \"x\" is no amount"}));
}

// A Form III printed from the same runs as an MS/MSD page is one analysis: the page's row is kept.
TEST(SpikeHistory, OneRowPerSpikedSampleInTheOrderAnalysed) {
  auto row = [](const char* id, const char* date, CalendarDate day, bool formIII) {
    SpikeHistoryRow r;
    r.sampleNumber = id;
    r.dateAnalysed = date;
    r.sortDate = day;
    r.matrix = "water";
    r.formIII = formIII;
    return r;
  };
  // "MW2" and "mw2" of the same date are one spiked sample in spite of the letter case. The Form
  // III row comes first here, so keeping whichever row is met first would keep the wrong one.
  const std::vector<SpikeHistoryRow> kept = OnePerSpikedSample({row("MW2", "12/02/26", {2026, 12, 2}, true),
                                                                row("MW1", "12/03/26", {2026, 12, 3}, false),
                                                                row("mw2", "12/02/26", {2026, 12, 2}, false),
                                                                row("MW3", "12/01/26", {2026, 12, 1}, true)});
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].sampleNumber, "MW3") << "a Form III alone is kept";
  EXPECT_EQ(kept[1].sampleNumber, "mw2");
  EXPECT_FALSE(kept[1].formIII);
  // MW1 is last because the rows are ordered by sortDate, not by sample number.
  EXPECT_EQ(kept[2].sampleNumber, "MW1");
}

}  // namespace
}  // namespace chemrep
