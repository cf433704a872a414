// The printed Form V of a tune: whole pages against golden files (a BFB that passes, one that fails on
// 176 against 174, a DFTPP whose 441 is not below 443) and a list of runs longer than a page.
#include "epa/form_five.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "epa/epa_pages.h"
#include "support/golden.h"

namespace chemrep::testing {
namespace {

// The criteria are parsed once, on the first call, and kept static, so the reference handed back
// does not depend on a local that ends with the call.
const TuneMethod& Method(const std::string& name) {
  static const TuneCriteria criteria = ParseTuneCriteria(ReadSourceFile("demo/TUNE.CFG"), "TUNE.CFG");
  return TuneMethodOf(criteria, name, "TUNE.CFG");
}

// Mass 95 holds 100000 counts, so the other counts read directly as percents of it: 21840 at mass
// 50 is 21.84%. Only 176 varies, and it is judged against the 78410 counts of 174.
Spectrum Bfb(double m176) {
  return Spectrum{{{50, 21840}, {75, 48260}, {95, 100000}, {96, 6590}, {173, 612}, {174, 78410}, {175, 5790},
                   {176, m176}, {177, 5020}}};
}

// Mass 198 is the 100000 count peak here. Only 441 varies, to be set against the fixed 12330
// counts of 443.
Spectrum Dftpp(double m441) {
  return Spectrum{{{51, 41260}, {68, 520}, {69, 44930}, {70, 410}, {127, 51960}, {197, 310}, {198, 100000},
                   {199, 6810}, {275, 23960}, {365, 3240}, {441, m441}, {442, 62150}, {443, 12330}}};
}

// The runs of an instrument as the results database would give them; the tune applies to those injected
// within 12 hours after it.
std::vector<AnalysedRun> RunsAfter(const std::string& date, const std::string& time,
                                   const std::vector<AnalysedRun>& instrument) {
  // The date and time must be ones InjectionSecond can read, because its result is dereferenced
  // without a check.
  return RunsWithinTwelveHours(*InjectionSecond(date, time), instrument);
}

// Looks up the criteria by the compound's section name, checks the spectrum and renders the form.
// The runs are passed on as given, so a caller that wants the twelve-hour window applies RunsAfter
// first.
std::string Page(TuneCompound compound, const TuneRunHeader& run, const Spectrum& spectrum,
                 const std::vector<AnalysedRun>& runs) {
  const TuneCheck check = CheckTune(Method(TuneSectionName(compound)), spectrum);
  const EpaFields epa = ContractHeader();
  const PrinterCodeTable codes = DotMatrixCodes();
  return RenderFormV({compound, run, check, runs, epa, codes});
}

std::string Keep() { return std::filesystem::current_path().string(); }

// Against a tune at 08:05 on 12/16/26 four of these six stay. YESTERDAY was injected before the
// tune, and TOOLATE at 20:05:00 is exactly twelve hours after it, which shows that the end of the
// window is excluded. The MS run has a four-digit year, dashes and no seconds, so the other
// spelling of date and time must be read too.
const std::vector<AnalysedRun> kDayOfMsd2 = {
    {"VBLK1216", "VBLK1216", "VBLK1216.D", "12/16/26", "09:12:40"},
    {"MW3-1216", "L26-1216-03", "VOA1216C.D", "12/16/26", "14:32:07"},
    {"YESTERDAY", "L26-1215-01", "VOA1215F.D", "12/15/26", "19:40:00"},
    {"MW5-1216MS", "L26-1216-05MS", "VOA1216D.D", "12-16-2026", "15:10"},
    {"MW5-1216MSD", "L26-1216-05MSD", "VOA1216E.D", "12/16/26", "15:48:30"},
    {"TOOLATE", "L26-1216-09", "VOA1216K.D", "12/16/26", "20:05:00"},
};

TEST(FormV, ABfbTuneThatPassesWithTheRunsOfItsTwelveHours) {
  const std::vector<AnalysedRun> runs = RunsAfter("12/16/26", "08:05", kDayOfMsd2);
  ASSERT_EQ(runs.size(), 4u);
  // 75630 of 78410 counts puts 176 at 96.5% of 174, above the 95.0 limit.
  const std::string page = Page(TuneCompound::Bfb, {"BFB1216A", "MSD-2", "12/16/26", "08:05"}, Bfb(75630), runs);
  ExpectGolden("forms/form_five_bfb_passes.prn", page, Keep());
}

TEST(FormV, ABfbTuneWhose176FailsAgainst174IsMarked) {
  // 72000 of 78410 counts is 91.8% of mass 174, below 95.0; 177 (5020) is 7.0% of it, still inside.
  const std::string page = Page(TuneCompound::Bfb, {"BFB1216B", "MSD-2", "12/16/26", "20:10"}, Bfb(72000), {});
  ExpectGolden("forms/form_five_bfb_fails_176.prn", page, Keep());
  EXPECT_NE(page.find("|    91.8 (1)*|"), std::string::npos) << "the percent of 174 marked as failed";
}

TEST(FormV, ADftppTuneWhose441IsNotBelow443) {
  const std::vector<AnalysedRun> runs = {{"SBLK1219", "SBLK1219", "BNA1219A.D", "12/19/26", "09:02"},
                                         {"MW3-1216", "L26-1216-03", "BNA1219B.D", "12/19/26", "16:48:20"}};
  // 12500 counts at 441 exceed the 12330 at 443. Both runs fall between 07:40 and 19:40, so the
  // window keeps them.
  const std::string page =
      Page(TuneCompound::Dftpp, {"DFT1219A", "MSD-1", "12/19/26", "07:40"}, Dftpp(12500), RunsAfter("12/19/26", "07:40", runs));
  ExpectGolden("forms/form_five_dftpp_441_not_below_443.prn", page, Keep());
}

TEST(FormV, RunsBeyondAPageGoOnOnAnotherWholeForm) {
  std::vector<AnalysedRun> runs;
  for (int k = 1; k <= 25; ++k)
    runs.push_back({"S" + std::to_string(k), "L" + std::to_string(k), "F" + std::to_string(k), "12/16/26", "09:00"});
  // A tune without runs still gets its form; 22 runs fill one page and the 23rd opens another.
  EXPECT_EQ(FormVPages(0), 1);
  EXPECT_EQ(FormVPages(22), 1);
  EXPECT_EQ(FormVPages(23), 2);
  // The 25 runs skip RunsAfter, so all reach the form: 22 on the first page, three on the second.
  const std::string pages = Page(TuneCompound::Bfb, {"BFB1216A", "MSD-2", "12/16/26", "08:05"}, Bfb(75630), runs);
  const std::vector<std::string> lines = SplitLines(pages);
  std::vector<std::string> labels;
  size_t formFeeds = 0, titles = 0;
  for (const std::string& line : lines) {
    // Cutting at FORM drops whatever stands before the label, so the comparison below is exact to
    // the end of the line.
    if (line.find("FORM V VOA") != std::string::npos) labels.push_back(line.substr(line.find("FORM")));
    if (line.find("BROMOFLUOROBENZENE (BFB)") != std::string::npos) ++titles;
    // Counts a form feed only when it is alone on its line.
    formFeeds += line == "\f";
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"FORM V VOA-1", "FORM V VOA-2"}));
  EXPECT_EQ(formFeeds, 2u);
  EXPECT_EQ(titles, 2u) << "each page is the whole form";
  EXPECT_NE(pages.find("  | 22 | S22 "), std::string::npos);
  EXPECT_NE(pages.find("  | 23 | S23 "), std::string::npos);
  EXPECT_NE(pages.find("  | 44 |               |"), std::string::npos) << "the second page's rows go on to 44";
  // Two pages of 22 rows end at 44, so a row 45 would mean a wrong page length.
  EXPECT_EQ(pages.find("  | 45 |"), std::string::npos);
}

}  // namespace
}  // namespace chemrep::testing
