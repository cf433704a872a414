// The MS/MSD page as values, without a program: the recoveries and RPD of a spiked compound as a table
// of cases and the faults where they cannot be computed, the amount masks, the amounts of a run from
// its quan table, the page's lines and comment, and the rendered page against the golden streams.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "lab/lab_fault.h"
#include "lab/ms_msd.h"
#include "reports/ms_msd_report.h"
#include "support/golden.h"
#include "support/letterhead_fixture.h"

namespace chemrep::testing {
namespace {

// Recovery is 100 x (run - sample) / spike, and the RPD divides the MS - MSD difference by the
// average of the two after the sample is subtracted. In the second row 40 and 50 less 10 leave 30
// and 40, so -10 / 35 gives -29 percent.
TEST(SpikeRecovery, RecoveriesRpdAndCommentTableOfCases) {
  struct Row {
    const char* what;
    float spike, sample, ms, msd;
    SpikeRecovery expected;
  };
  // Three equal amounts would make the RPD 0 / 0 or hide a missing compound, so they get a comment
  // and an RPD of 0. Identical wins over NotFound when all three are 0. Recoveries are still
  // computed beside a comment: 0 found with 5 in the sample is -10 percent of 50.
  const Row rows[] = {
      {"MS 45, MSD 40 of 50 spiked into nothing", 50, 0, 45, 40, {90, 80, 12, SpikeComment::None}},
      {"a larger MSD than MS: a negative RPD", 50, 10, 40, 50, {60, 80, -29, SpikeComment::None}},
      {"not found in the MS: no RPD", 50, 5, 0, 40, {-10, 70, 0, SpikeComment::NotFound}},
      {"not found in the MSD", 50, 0, 45, 0, {90, 0, 0, SpikeComment::NotFound}},
      {"the same amount in all three runs", 50, 12, 12, 12, {0, 0, 0, SpikeComment::Identical}},
      {"three runs without the compound count as identical", 50, 0, 0, 0, {0, 0, 0, SpikeComment::Identical}},
      // 92.4 and 88.2 percent, 2.1 / 45.15 = 4.65 percent.
      {"a sample amount below its MDL is subtracted as found", 50, 0.852f, 47.052f, 44.952f,
       {92, 88, 5, SpikeComment::None}},
      // 89.0 and 81.6 percent of 5, 0.37 / 4.265 = 8.7 percent.
      {"a spike of 5", 5, 0.42f, 4.87f, 4.5f, {89, 82, 9, SpikeComment::None}},
      {"halves go up: -2.5 percent is -2", 100, 10, 7.5f, 7.5f, {-2, -2, 0, SpikeComment::None}},
      {"and 12.5 percent is 13", 100, 0, 12.5f, 12.5f, {13, 13, 0, SpikeComment::None}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A fault is caught within the loop, so one bad row is reported under its own trace and the
    // remaining rows still run.
    try {
      const SpikeRecovery got = ComputeSpikeRecovery(r.spike, r.sample, r.ms, r.msd);
      EXPECT_EQ(got.msRecovery, r.expected.msRecovery);
      EXPECT_EQ(got.msdRecovery, r.expected.msdRecovery);
      EXPECT_EQ(got.rpd, r.expected.rpd);
      EXPECT_EQ(got.comment, r.expected.comment);
    } catch (const LabFault& f) {
      ADD_FAILURE() << "fault: " << f.detail;
    }
  }
}

TEST(SpikeRecovery, FaultsWhereItCannotDivideOrOverflows) {
  struct Row {
    const char* what;
    float spike, sample, ms, msd;
    LabFault::Kind kind;
  };
  // A spike of 0 faults even when all three amounts are 0, so it takes precedence over the
  // Identical comment. In the third row 5 and 15 average 10, which less the sample's 10 leaves
  // nothing to divide by. In the last, 3e30 / 1e-9 is 3e39, past the single precision limit of
  // about 3.4e38.
  const Row rows[] = {
      {"a spike of 0", 0, 0, 45, 40, LabFault::Kind::DivisionByZero},
      {"a spike of 0 with nothing found", 0, 0, 0, 0, LabFault::Kind::DivisionByZero},
      {"MS and MSD average the sample amount", 50, 10, 5, 15, LabFault::Kind::DivisionByZero},
      {"recoveries beyond single precision", 1e-9f, 0, 3e30f, 2e30f, LabFault::Kind::Overflow},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    try {
      ComputeSpikeRecovery(r.spike, r.sample, r.ms, r.msd);
      // Reached only when nothing was thrown. It records a failure without leaving the loop.
      ADD_FAILURE() << "no fault";
    } catch (const LabFault& f) {
      EXPECT_EQ(f.kind, r.kind) << f.detail;
    }
  }
}

TEST(SpikeRecovery, AmountMaskFollowsTheFirstSpike) {
  // Each limit belongs to the larger range: 10 and up has no decimals, 1 up to 10 one, 0.1 up to 1
  // two, and anything smaller three. Every mask is five characters wide, so the choice does not
  // move the columns.
  const std::pair<float, const char*> cases[] = {
      {1000.0f, "#####"}, {10.0f, "#####"}, {9.99f, "###.#"}, {1.0f, "###.#"}, {0.99f, "##.##"},
      {0.1f, "##.##"},    {0.09f, "#.###"}, {0.0f, "#.###"},  {5000.0f, "#####"},  // above 1000: still whole numbers
  };
  for (const auto& [spike, mask] : cases) EXPECT_EQ(AmountMaskFor(spike), mask) << spike;
}

// A quan table of a run with the amount text of the given entry numbers; the entries between are
// blank, as the compound lines the file did not hold.
QuanTable RunTable(const std::map<int, std::string>& amounts) {
  QuanTable t;
  for (const auto& [number, amount] : amounts) {
    // Entry number n sits at index n - 1, and the map is walked in ascending order, so the table
    // only grows. Numbers 3, 4 and 6 give six entries, with 1, 2 and 5 left as default entries.
    if (t.entries.size() < static_cast<size_t>(number)) t.entries.resize(static_cast<size_t>(number));
    QuanEntry& e = t.entries[static_cast<size_t>(number - 1)];
    // Right-aligned in 3, and the amount below in 9. Longer text would make the unsigned padding
    // length wrap round, so the cases must stay within these widths.
    e.Number = std::string(3 - std::to_string(number).size(), ' ') + std::to_string(number);
    e.Amount = std::string(9 - amount.size(), ' ') + amount;
  }
  // The count takes in the blank entries between, so it equals the highest number given.
  t.count = static_cast<int>(t.entries.size());
  return t;
}

SpikeEntry Spike(int16_t number, const std::string& name, float concentration) {
  // The name is blank-padded to 30 and must not be longer. The code is the same for every spike,
  // so no test can tell entries apart by it.
  return {number, name + std::string(30 - name.size(), ' '), "T001", concentration};
}

TEST(MsMsdPage, SpikeAmountsAreTheEntriesAmountsTimesTheFactorInSinglePrecision) {
  // Entry 5 exists but its amount is blanks, while 7 and 120 lie past the six entries. Each must
  // come out as 0 instead of being read beyond the table. RunTable sets no names, so the amounts
  // can only be found by entry number.
  const QuanTable run = RunTable({{3, "0.852"}, {4, "8.41"}, {5, "   "}, {6, "1.73"}});
  const std::vector<SpikeEntry> spikes = {Spike(4, "TRICHLOROETHENE", 50), Spike(3, "1,1-DICHLOROETHENE", 50),
                                          Spike(5, "BENZENE", 50), Spike(7, "CHLOROBENZENE", 50),
                                          Spike(120, "PAST THE FILLED ENTRIES", 50)};
  // In file order of the spikes, not of the table; blank and unfilled entries are not found.
  EXPECT_EQ(SpikeAmounts(run, spikes, 1.0f), (std::vector<float>{8.41f, 0.852f, 0.0f, 0.0f, 0.0f}));
  // Doubling is exact in binary floating point, so these literals can be compared for equality
  // without a tolerance.
  EXPECT_EQ(SpikeAmounts(run, spikes, 2.0f), (std::vector<float>{16.82f, 1.704f, 0.0f, 0.0f, 0.0f}));
  // The amount is single precision before it is scaled: 0.90000004, where 0.3 x 3 in double precision
  // would give 0.9.
  EXPECT_EQ(SpikeAmounts(RunTable({{1, "0.3"}}), {Spike(1, "A", 1)}, 3.0f), std::vector<float>{0.3f * 3.0f});
  EXPECT_TRUE(SpikeAmounts(run, {}, 1.0f).empty());
}

TEST(MsMsdPage, LinesCarryTheAmountsTheLastCommentAndTheFirstSpikesMask) {
  const std::vector<SpikeEntry> spikes = {Spike(3, "FIRST", 5), Spike(4, "SECOND", 50), Spike(5, "THIRD", 50)};
  struct Row {
    const char* what;
    std::vector<float> sample, ms, msd;
    SpikeComment comment;
  };
  // Each vector holds one amount per spike, in spike order. The last entry that has a comment
  // decides the page's comment, and an entry without one never clears it. In the second row the
  // first spike is NotFound, the second Identical and the third has none, which leaves Identical.
  const Row rows[] = {
      {"no comment", {0, 0, 0}, {4.5f, 45, 45}, {4, 40, 40}, SpikeComment::None},
      {"not found, then identical: identical", {0, 12, 0}, {0, 12, 45}, {4, 12, 40}, SpikeComment::Identical},
      {"identical, then not found: not found", {12, 0, 0}, {12, 45, 45}, {12, 0, 40}, SpikeComment::NotFound},
      {"a comment before entries without one stays", {0, 0, 0}, {0, 45, 45}, {4, 40, 40}, SpikeComment::NotFound},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const MsMsdResults got = ComputeMsMsd(spikes, r.sample, r.ms, r.msd);
    EXPECT_EQ(got.comment, r.comment);
    EXPECT_EQ(got.amountMask, "###.#") << "the first spike, 5, gives one decimal";
    // An assertion, not an expectation, because the loop below indexes the lines by spike and
    // would run past a shorter list.
    ASSERT_EQ(got.lines.size(), spikes.size());
    for (size_t k = 0; k < spikes.size(); ++k) {
      const SpikeLine& l = got.lines[k];
      EXPECT_EQ(l.entry.CompoundName, spikes[k].CompoundName);
      EXPECT_EQ(l.sample, r.sample[k]);
      EXPECT_EQ(l.ms, r.ms[k]);
      EXPECT_EQ(l.msd, r.msd[k]);
      // This checks only that each line passes its own spike and amounts in the right order; the
      // figures themselves are pinned by the table of cases for ComputeSpikeRecovery.
      EXPECT_EQ(l.recovery, ComputeSpikeRecovery(spikes[k].SpikeConcentration, r.sample[k], r.ms[k], r.msd[k]));
    }
  }
  const MsMsdResults none = ComputeMsMsd({}, {}, {}, {});
  EXPECT_TRUE(none.lines.empty());
  EXPECT_EQ(none.amountMask, "#.###") << "without spikes the mask is that of a spike of 0";
}

TEST(MsMsdPage, AnEntryThatCannotBeComputedFaultsThePage) {
  // The first spike computes normally, so the fault has to come from the second and must stop the
  // whole page, not just its own line.
  const std::vector<SpikeEntry> spikes = {Spike(3, "FIRST", 50), Spike(4, "SPIKED AT 0", 0)};
  try {
    ComputeMsMsd(spikes, {0, 0}, {45, 45}, {40, 40});
    ADD_FAILURE() << "no fault for a spike of 0";
  } catch (const LabFault& f) {
    EXPECT_EQ(f.kind, LabFault::Kind::DivisionByZero);
  }
  // The MS list is one amount short. The second spike is still 0, so the missing amount has to be
  // noticed before the division is tried.
  EXPECT_THROW(ComputeMsMsd(spikes, {0, 0}, {45}, {40, 40}), std::out_of_range) << "an amount missing";
}

// The codes of the dot-matrix printer the scripted tests configure.
PrinterCodeTable DotMatrixCodes() {
  // Value-initialised, so codes not assigned below keep their default.
  PrinterCodeTable c{};
  c[kCodeBell] = "\x07";
  c[kCodeLineFeed] = "\n";
  c[kCodeFormFeed] = "\x0c";
  c[kCodeCompressed] = "\x0f";
  c[kCodeDoubleWidth] = "\x1bW\x01";
  c[kCodeUnderlineOn] = "\x1b-\x01";
  // The length is given because the code ends in a zero byte, at which a plain literal would be
  // cut to two bytes.
  c[kCodeUnderlineOff] = std::string("\x1b-\0", 3);
  // The literal is split because E, like F below, is a hexadecimal digit and would otherwise be
  // read as part of the \x escape.
  c[kCodeEmphasizedOn] = "\x1b" "E";
  c[kCodeEmphasizedOff] = "\x1b" "F";
  c[kCode10cpi] = "\x12";
  c[kCodeReset] = "\x1b@";
  return c;
}

// The letterhead as loaded: the city and ZIP cut after their first blank.
ReportHeader Letterhead() { return ReportHeaderOf(FormatReportHeader(GreatLakesLetterhead())); }

// What the driver sends before the page: 10cpi (the readiness check) and a line feed code.
std::string Printed(const MsMsdPage& page, const PrinterCodeTable& codes) {
  return codes[kCode10cpi] + codes[kCodeLineFeed] + RenderMsMsdReport(page, Letterhead(), codes);
}

TEST(MsMsdPage, VolatileWaterPageByteForByte) {
  // Benzene, entry 5, is in none of the three tables, so it counts as identical at 0 and sets the
  // page's comment. Chlorobenzene lies past the sample's six entries and is subtracted as 0: 47.65
  // of 50 is 95 percent. Entry 6 is filled in but not spiked, so it is never asked for.
  const std::vector<SpikeEntry> spikes = {Spike(3, "1,1-DICHLOROETHENE", 50), Spike(4, "TRICHLOROETHENE", 50),
                                          Spike(5, "BENZENE", 50), Spike(7, "CHLOROBENZENE", 50)};
  const QuanTable sample = RunTable({{3, "0.852"}, {4, "8.41"}, {6, "1.73"}});
  const QuanTable ms = RunTable({{3, "47.052"}, {4, "60.46"}, {6, "51.28"}, {7, "47.65"}});
  const QuanTable msd = RunTable({{3, "44.952"}, {4, "63.06"}, {6, "52.93"}, {7, "46.55"}});
  const MsMsdPage page{"V", "WATER", "L26-1218-05   ", "12-23-2026", "12/18/26",
                       ComputeMsMsd(spikes, SpikeAmounts(sample, spikes, 1), SpikeAmounts(ms, spikes, 1),
                                    SpikeAmounts(msd, spikes, 1))};
  ExpectGolden("reports/ms_msd_volatile.prn", Printed(page, DotMatrixCodes()), ::testing::TempDir());
}

TEST(MsMsdPage, SemivolatileSoilPageWithoutDoubleWidthByteForByte) {
  // With the factor of 2, phenol's 41.6 becomes 83.2 of 100, or 83 percent. 2-Chlorophenol is
  // missing from the MS only, so the page's comment is NotFound. The first spike of 100 gives
  // whole-number amounts for every line, pyrene's 50 included.
  const std::vector<SpikeEntry> spikes = {Spike(3, "PHENOL", 100), Spike(4, "2-CHLOROPHENOL", 100),
                                          Spike(5, "PYRENE", 50)};
  const QuanTable sample = RunTable({{4, "3.1"}, {5, "24.5"}});
  const QuanTable ms = RunTable({{3, "41.6"}, {5, "46.2"}});
  const QuanTable msd = RunTable({{3, "38.35"}, {4, "44.4"}, {5, "47.9"}});
  // Diluted 2 times.
  const MsMsdPage page{"B", "SOIL/SEDIMENT/SOLIDS", "L26-1220-09   ", "12-23-2026", "12/20/26",
                       ComputeMsMsd(spikes, SpikeAmounts(sample, spikes, 2), SpikeAmounts(ms, spikes, 2),
                                    SpikeAmounts(msd, spikes, 2))};
  PrinterCodeTable codes = DotMatrixCodes();
  codes[kCodeDoubleWidth] = "NONE";
  ExpectGolden("reports/ms_msd_semivolatile.prn", Printed(page, codes), ::testing::TempDir());
}

// The lines of printed bytes from the one holding `from` up to the first empty line after it.
std::vector<std::string> LinesFrom(const std::string& bytes, const std::string& from) {
  std::vector<std::string> out;
  for (const std::string& line : SplitLines(bytes)) {
    // An empty result doubles as the sign that the starting line has not been met; if it never is,
    // the result stays empty.
    if (out.empty() && line.find(from) == std::string::npos) continue;
    // A line can still carry a line feed, as the bare comment line expected below does, so a blank
    // line may be either form.
    if (!out.empty() && (line.empty() || line == "\n")) break;
    out.push_back(line);
  }
  return out;
}

TEST(MsMsdPage, CommentLinesAndTitles) {
  // The results are empty, so the page has no compound lines. The loops below change this one page
  // in place and render it again.
  MsMsdPage page{"V", "AIR", "L26", "12-23-2026", "12-18-2026", {}};
  const std::string comments = std::string(9, ' ') + "COMMENTS : ";
  struct Row {
    SpikeComment comment;
    std::vector<std::string> lines;
  };
  // With no comment the label is still printed, alone on its line.
  const Row rows[] = {
      {SpikeComment::None, {comments + "\n"}},
      {SpikeComment::NotFound, {comments + "  Spike compound(s) not found in MS or MSD run."}},
      // The second and third lines start at column 22.
      {SpikeComment::Identical,
       {comments + "  Results for some compounds are identical in ",
        std::string(21, ' ') + "sample, MS and MSD.  Cannot compute RPD for", std::string(21, ' ') + "those compounds."}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.comment));
    page.results.comment = r.comment;
    const std::string bytes = RenderMsMsdReport(page, Letterhead(), DotMatrixCodes());
    EXPECT_EQ(LinesFrom(bytes, "COMMENTS : "), r.lines);
  }
  // The leading blanks are part of the expected titles, in addition to the 26 common to all. An
  // unknown fraction gives an empty title rather than a fault.
  const std::pair<const char*, const char*> titles[] = {
      {"B", "GC/MS SEMI-VOLATILE ORGANICS"}, {"V", "  GC/MS VOLATILE ORGANICS"}, {"G", "       GC ORGANICS"}, {"X", ""}};
  for (const auto& [fraction, title] : titles) {
    page.fractionType = fraction;
    const std::string bytes = RenderMsMsdReport(page, Letterhead(), DotMatrixCodes());
    // The page is rendered directly and not through Printed, so its first line opens with the
    // emphasized code and not with the driver's 10cpi and line feed.
    EXPECT_EQ(SplitLines(bytes).front(), "\x1b" "E" + std::string(26, ' ') + title) << fraction;
  }
}

}  // namespace
}  // namespace chemrep::testing
