// The recovery history read back from archived and current hold files: damaged lines (cut short, cut
// recoveries, unreadable dates, another surrogate count) noted and never misaligned, the order analysed,
// and the hold files and surrogate names found in a lab directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/name_list.h"
#include "lab/surrogate_history.h"
#include "reports/surrogate_history.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

// A hold line as the quantitation report appends it.
std::string HoldLine(const std::string& lab, const std::string& analysed, const std::string& time,
                     const std::string& matrix, const std::vector<int>& recoveries) {
  // The leading count covers six fixed fields (sample, date, time, a second date, file name,
  // matrix) plus the recoveries, so three recoveries give " 9 ," and four give " 10 ,". The
  // reader's check of a line against its own count rests on this sum.
  std::string line = " " + std::to_string(recoveries.size() + 6) + " ," + lab + "," + analysed + "," + time +
                     ",12-09-2026,VOA1209A.D," + matrix;
  // A minus sign takes the place of the leading blank: 98 is written as ", 98" and -3 as ",-3".
  for (int r : recoveries) line += "," + std::string(r < 0 ? "" : " ") + std::to_string(r);
  return line;
}

// Sample numbers in row order, so one comparison checks both which lines were kept and how they
// were sorted.
std::vector<std::string> Samples(const SurrogateHistory& h) {
  std::vector<std::string> names;
  for (size_t k = 0; k < h.size(); ++k) names.emplace_back(h[k].sampleNumber);
  return names;
}

// Lines of every kind of damage, with the rows and notes they give.
std::vector<std::string> DamagedLines() {
  // The position in this list, counted from 1, is the line number in the expected notes and
  // sources; a line put in the middle shifts all later ones. The hand-written lines start with 9,
  // that is three recoveries, whatever they really hold.
  return {
      HoldLine("GOOD-1", "12/01/26", "09:00:00", "water", {98, 103, 95}),
      " 9 ,CUT-SHORT,12/01/26,10:00:00,12-01-2026,VOA1201B.D,water, 98, 10",
      " 9 ,CUT-EARLY,12/01/26,10:30:00,12-0",
      HoldLine("FOUR-SURR", "12/01/26", "11:00:00", "water", {98, 103, 95, 90}),
      HoldLine("TWO-SURR", "12/01/26", "11:30:00", "water", {98, 103}),
      " 9 ,BIG,12/02/26,09:00:00,12-02-2026,VOA1202A.D,water,2345, 101, 97",
      " 9 ,WORD,12/02/26,09:30:00,12-02-2026,VOA1202B.D,water, 99,n/a, 97",
      " 9 ,NO-DATE,xx/yy/zz,09:45:00,12-02-2026,VOA1202C.D,water, 91, 92, 93",
      " 9 ,EXTRA,12/02/26,10:00:00,12-02-2026,VOA1202D.D,water, 91, 92, 93, 94",
      " 9 ,MUD,12/02/26,10:30:00,12-02-2026,VOA1202E.D,sludge, 91, 92, 93",
      "",
      "garbage",
      HoldLine("GOOD-2", "12/03/26", "09:00:00", "soil", {-3, 999, 88}),
  };
}

// Damage to the shape of a line costs the whole row, because its recoveries could no longer be
// matched to their surrogates. Damage to a single value costs that value only. CUT-SHORT shows
// why: its last "10" may be the start of a longer number, so not even the two recoveries present
// are used.
TEST(SurrogateHistory, DamagedLinesAreNotedAndLeftOutNeverMisaligned) {
  const HoldSource hold{"SR30000.VO", DamagedLines()};
  const SurrogateHistory h = ReadSurrogateHistory({hold}, 3);
  ASSERT_EQ(Samples(h), (std::vector<std::string>{"GOOD-1", "BIG", "WORD", "NO-DATE", "GOOD-2"}));
  using R = std::vector<std::optional<double>>;
  EXPECT_EQ(h.Row(0).recoveries, (R{98, 103, 95}));
  // A cut recovery or a word leaves its own column empty; the others stay in theirs.
  EXPECT_EQ(h.Row(1).recoveries, (R{std::nullopt, 101, 97}));
  EXPECT_EQ(h.Row(2).recoveries, (R{99, std::nullopt, 97}));
  EXPECT_EQ(h.Row(3).recoveries, (R{91, 92, 93}));
  // An unreadable date empties only the date; the row and its three recoveries remain.
  EXPECT_FALSE(h.Row(3).date.has_value());
  // Negative recoveries and 999 pass unchanged; the limit that stopped 2345 starts at 1000.
  EXPECT_EQ(h.Row(4).recoveries, (R{-3, 999, 88}));
  EXPECT_EQ(h.Row(4).matrix, "soil");
  EXPECT_EQ(h.Row(4).source, "SR30000.VO line 13");
  const std::vector<std::string> notes = {
      "SR30000.VO line 2 (CUT-SHORT): cut short, 2 of 3 recoveries; left out",
      "SR30000.VO line 3 (CUT-EARLY): cut short before its matrix; left out",
      "SR30000.VO line 4 (FOUR-SURR): holds 4 surrogates, the method has 3; left out",
      "SR30000.VO line 5 (TWO-SURR): holds 2 surrogates, the method has 3; left out",
      "SR30000.VO line 6 (BIG): recovery of surrogate 1 \"2345\" is 1000 percent or more, perhaps cut to its "
      "last 4 digits; left out",
      "SR30000.VO line 7 (WORD): recovery of surrogate 2 \"n/a\" is no number; left out",
      "SR30000.VO line 8 (NO-DATE): date analysed \"xx/yy/zz\" cannot be read; kept after the line printed "
      "before it",
      "SR30000.VO line 9 (EXTRA): 4 recoveries where its count says 3; left out",
      "SR30000.VO line 10 (MUD): matrix \"sludge\" is not water, soil or air; left out",
      "SR30000.VO line 12: no item count at its start; left out",
  };
  EXPECT_EQ(h.notes, notes);
}

TEST(SurrogateHistory, AHoldFileGivenWholeReadsAsItsLinesDo) {
  const std::vector<std::string> lines = DamagedLines();
  // Every line end a text file may have, and the end-of-file mark an old editor leaves.
  const char* ends[] = {"\r\n", "\n", "\r"};
  std::string text;
  // The ends rotate by index, so the blank line (index 10) ends in LF and follows a line ending in
  // CR LF. After a line ending in a bare CR, that LF would read as the second half of one line
  // end, the blank line would vanish and later line numbers would differ.
  for (size_t k = 0; k < lines.size(); ++k) text += lines[k] + ends[k % 3];
  text += "\x1a";
  // Here the lines stay empty and the third member carries the file's bytes, leaving the splitting
  // to the reader.
  HoldSource whole{"SR30000.VO", {}, text};
  const SurrogateHistory byLines = ReadSurrogateHistory({HoldSource{"SR30000.VO", lines}}, 3);
  const SurrogateHistory byText = ReadSurrogateHistory({whole}, 3);
  ASSERT_EQ(Samples(byText), Samples(byLines));
  for (size_t k = 0; k < byLines.size(); ++k) {
    const HistoryRow a = byLines.Row(k), b = byText.Row(k);
    EXPECT_EQ(b.recoveries, a.recoveries) << k;
    EXPECT_EQ(b.source, a.source) << k;
    EXPECT_EQ(b.date, a.date) << k;
    EXPECT_EQ(b.analysisTime, a.analysisTime) << k;
  }
  // The notes quote line numbers, so equal notes also show that the mark after the last line end
  // adds no line of its own.
  EXPECT_EQ(byText.notes, byLines.notes);
}

// Two-digit years must sort across the century: 12/30/99 comes before 01/03/00, and both before
// 2026. Dates with slashes and with dashes name the same day, so TIE-1 and TIE-2 tie at 10:00 and
// keep the order of their sources. NO-TIME was printed right after TIE-1 and therefore stays
// between them.
TEST(SurrogateHistory, OrderedByDateAndTimeAnalysedTiesInPrintedOrder) {
  // Archives oldest first, then the current hold file; a later archive may hold an earlier sample.
  const HoldSource first{"SR111111.VO", {
      HoldLine("NOV-B", "11/20/26", "14:00:00", "water", {90, 91, 92}),
      HoldLine("NOV-A", "11/20/26", "09:00:00", "water", {90, 91, 92}),
      HoldLine("NOV-UNDATED", "", " ", "water", {90, 91, 92}),
      HoldLine("Y2K-AFTER", "01/03/00", "08:00:00", "water", {90, 91, 92}),
  }};
  const HoldSource second{"SR222222.VO", {
      HoldLine("Y2K-BEFORE", "12/30/99", "08:00:00", "water", {90, 91, 92}),
      HoldLine("TIE-1", "12-01-2026", "10:00:00", "water", {90, 91, 92}),
      HoldLine("NO-TIME", "12-01-2026", " ", "water", {90, 91, 92}),
  }};
  const HoldSource current{"SURRHOLD.VO", {
      HoldLine("TIE-2", "12/01/26", "10:00:00", "soil", {90, 91, 92}),
      HoldLine("OCT", "10/15/26", "10:00:00", "water", {90, 91, 92}),
  }};
  const SurrogateHistory h = ReadSurrogateHistory({first, second, current}, 3);
  // A row whose date or time cannot be read stays right after the line printed before it (NOV-A,
  // analysed before NOV-B but printed after it).
  EXPECT_EQ(Samples(h), (std::vector<std::string>{"Y2K-BEFORE", "Y2K-AFTER", "OCT", "NOV-A", "NOV-UNDATED", "NOV-B",
                                                   "TIE-1", "NO-TIME", "TIE-2"}));
  // The start date is inclusive: NOV-A and NOV-B, analysed on that very day, stay, while OCT and
  // the two Y2K rows go. NOV-UNDATED has no date to compare and stays with NOV-A.
  const SurrogateHistory since = ReadSurrogateHistory({first, second, current}, 3, CalendarDate{2026, 11, 20});
  EXPECT_EQ(Samples(since), (std::vector<std::string>{"NOV-A", "NOV-UNDATED", "NOV-B", "TIE-1", "NO-TIME", "TIE-2"}));
}

// A stored report is matched to a hold line by sample, date and time analysed, with outer blanks
// ignored: " 09:00:00" and "S-1 " still find S-1. The stored recoveries have decimals and the hold
// lines whole numbers, so each expected row shows which of the two it came from.
TEST(SurrogateHistory, StoredReportsGiveTheirRecoveriesAndTheLastPrintedCounts) {
  const HoldSource hold{"SR30000.VO", {
      HoldLine("S-1", "12/01/26", "09:00:00", "water", {90, 91, 92}),
      HoldLine("S-2", "12/02/26", "09:00:00", "soil", {80, 81, 82}),
      HoldLine("S-1", "12/01/26", "09:00:00", "water", {70, 71, 72}),  // the same analysis held twice
  }};
  auto stored = [](const std::string& sample, const std::string& date, const std::string& time, int report,
                   std::vector<std::optional<double>> recoveries) {
    HistoryRow row;
    row.sampleNumber = sample;
    row.dateAnalysed = date;
    row.analysisTime = time;
    row.date = ReadCalendarDate(date);
    // An unreadable date would sort as the default date; the dates given below can all be read.
    row.sortDate = row.date.value_or(CalendarDate{});
    row.matrix = "water";
    row.source = "CHEMREP.DB report " + std::to_string(report);
    row.recoveries = std::move(recoveries);
    return row;
  };
  const std::vector<HistoryRow> reports = {
      stored("S-1", "12/01/26", " 09:00:00", 1, {90.25, 91.5, std::nullopt}),
      stored("S-1 ", "12/01/26", "09:00:00", 2, {90.5, 91.25, 92.75}),  // printed again: this one counts
      stored("S-3", "12/01/26", "10:00:00", 3, {60.5, 61.5}),          // of another method's surrogates
      stored("NEW", "11/30/26", "10:00:00", 4, {100.5, 101.5, 102.5}), // no hold line has it
      stored("OLD", "11/01/26", "10:00:00", 5, {50.5, 51.5, 52.5}),
  };
  // The hold lines are read without a start date; the cut-off of 11/15 is given here and removes
  // OLD, analysed on 11/01.
  const SurrogateHistory h =
      WithStoredRecoveries(ReadSurrogateHistory({hold}, 3), reports, 3, CalendarDate{2026, 11, 15});
  using R = std::vector<std::optional<double>>;
  ASSERT_EQ(Samples(h), (std::vector<std::string>{"NEW", "S-1", "S-1", "S-2"})) << "ordered by date analysed";
  EXPECT_EQ(h.Row(0).recoveries, (R{100.5, 101.5, 102.5}));
  EXPECT_EQ(h.Row(0).source, "CHEMREP.DB report 4");
  EXPECT_EQ(h.Row(1).recoveries, (R{90.5, 91.25, 92.75}));
  // The source changes together with the recoveries, so the row names the report its numbers came
  // from.
  EXPECT_EQ(h.Row(1).source, "CHEMREP.DB report 2");
  EXPECT_EQ(h.Row(2).recoveries, (R{70, 71, 72})) << "the first hold line of an analysis takes the stored one";
  EXPECT_EQ(h.Row(2).source, "SR30000.VO line 3");
  EXPECT_EQ(h.Row(3).recoveries, (R{80, 81, 82}));
  // No stored report matches S-2, so it keeps the recoveries and matrix of its hold line.
  EXPECT_EQ(h.Row(3).matrix, "soil");
  // Only the report with the wrong surrogate count is noted. Report 1, replaced by the later
  // printing, and OLD, before the start date, drop out silently.
  EXPECT_EQ(h.notes, (std::vector<std::string>{"CHEMREP.DB report 3: 2 surrogates, not 3"}));
}

class SurrogateHistoryFiles : public Lab {};

TEST_F(SurrogateHistoryFiles, ArchivesOldestFirstThenTheCurrentHoldFile) {
  const auto now = std::filesystem::file_time_type::clock::now();
  // Each file holds the same date and time analysed, so only the file's own time can order the
  // archives. It is set after the write, which would otherwise reset it to now.
  auto archive = [&](const std::string& name, int daysAgo) {
    Write("ref/" + name, HoldLine(name, "12/01/26", "09:00:00", "water", {90, 91, 92}) + "\r\n");
    std::filesystem::last_write_time(dir / "ref" / name, now - std::chrono::hours(24 * daysAgo));
  };
  // The older file has the higher number, so sorting by name would give the wrong order.
  archive("SR900000.VO", 30);
  archive("SR100000.VO", 20);
  archive("sr555.vo", 10);
  archive("SR123456.BN", 5);     // another method
  archive("SRVO0050.WKS", 5);    // the report's worksheet
  archive("SR12X4.VO", 5);       // not an archive name
  Write("ref/SURRHOLD.VO", HoldLine("CURRENT", "12/02/26", "09:00:00", "water", {90, 91, 92}) + "\r\n");
  // At 40 days this is the oldest file of all, yet it must come last: the current hold file
  // follows the archives whatever its time.
  std::filesystem::last_write_time(dir / "ref" / "SURRHOLD.VO", now - std::chrono::hours(24 * 40));
  // The method is given in lower case and still finds both SR900000.VO and sr555.vo; the names
  // come back as they are on disk.
  const std::vector<HoldSource> sources = ReadHoldSources("ref/", "vo");
  std::vector<std::string> names;
  for (const HoldSource& s : sources) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"SR900000.VO", "SR100000.VO", "sr555.vo", "SURRHOLD.VO"}));
  // The closing CR LF ends the only line and does not start an empty second one.
  ASSERT_EQ(sources.back().lines.size(), 1u);
  EXPECT_NE(sources.back().lines[0].find("CURRENT"), std::string::npos);
  EXPECT_TRUE(ReadHoldSources("ref/", "AB").empty());
}

// Position in the name list decides the role: with one internal standard, the first entry is
// skipped and the next two are the surrogates. The soil list ends after the first surrogate, so
// the second gets the substitute name "SS 2". Air takes its names from the same list as water.
TEST_F(SurrogateHistoryFiles, SurrogateNamesFromTheNameListOfTheMatrix) {
  // One internal standard, two surrogates; the soil list is one entry short.
  Write("SURROGAT.VO", "V    1  2 50 50");
  auto entry = [](const std::string& name) {
    NameListEntry e;
    e.Mdl = "5", e.Units = "ug/L", e.CompoundName = name, e.CompoundCode = "V1", e.CasNumber = "1-1-1",
    e.BaseMultiplier = "1";
    return FormatNameListEntry(e);
  };
  Write("NAMES.VOW", entry("Bromochloromethane") + entry("Toluene-d8") + entry("4-Bromofluorobenzene"));
  Write("NAMES.VOS", entry("Bromochloromethane") + entry("TOLUENE-D8 (SOIL)"));
  struct Case {
    const char* matrix;
    std::vector<std::string> names;
  };
  for (const Case& c : std::vector<Case>{{"water", {"Toluene-d8", "4-Bromofluorobenzene"}},
                                         {"air", {"Toluene-d8", "4-Bromofluorobenzene"}},
                                         {"soil", {"TOLUENE-D8 (SOIL)", "SS 2"}}}) {
    SCOPED_TRACE(c.matrix);
    const std::optional<MethodSurrogates> m = ReadMethodSurrogates("", "VO", c.matrix);
    // Stops the test here if nothing was found, because the next lines dereference the result.
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->names, c.names);
    EXPECT_EQ(m->title, "GC/MS VOLATILE ORGANICS ANALYSIS");
  }
  // This test writes no files for BN, and the result is then empty rather than a set of substitute
  // names.
  EXPECT_FALSE(ReadMethodSurrogates("", "BN", "water").has_value());
}

}  // namespace
}  // namespace chemrep::testing
