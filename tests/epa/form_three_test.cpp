// The printed Form III: a whole page against a golden file (limits broken in both tables, a value on
// a limit, a compound without limits, an RPD that cannot be computed), the soil form's title and
// level, and spikes beyond a page.
#include "epa/form_three.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "epa/epa_pages.h"
#include "support/golden.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

// Renders Form III from spike results worked out on the spot and checks the page as text. Each
// test lists spiked compounds with the concentrations found; these are computed and judged against
// their limits, then rendered with a contract header and printer codes, so an expected cell
// depends on the arithmetic as well as the layout. One page is compared whole with a golden file,
// the others by lines, counts and positions.
SpikeLimits Limits(double low, double high, double rpd) { return {low, high, rpd}; }

// The name is a bare pointer, so the text behind it must outlive the call that reads it: a literal
// does, a built string has to be held by the test. Empty limits mean that the compound is not
// judged.
struct Spiked {
  const char* name;
  float added, sample, ms, msd;
  std::optional<SpikeLimits> limits;
};

FormIIIResults Judged(const std::vector<Spiked>& spiked) {
  std::vector<SpikeEntry> spikes;
  std::vector<float> sample, ms, msd;
  std::vector<std::optional<SpikeLimits>> limits;
  for (size_t k = 0; k < spiked.size(); ++k) {
    const Spiked& s = spiked[k];
    spikes.push_back({static_cast<int16_t>(k + 1), Pad(s.name, 30), "V" + std::to_string(k), s.added});
    sample.push_back(s.sample);
    ms.push_back(s.ms);
    msd.push_back(s.msd);
    limits.push_back(s.limits);
  }
  return JudgeFormIII(ComputeMsMsd(spikes, sample, ms, msd), limits);
}

std::string Page(const FormIIIResults& results, const std::string& fraction, const std::string& matrix) {
  EpaFields epa = ContractHeader();
  epa.EpaLevel = "LOW   ";
  const std::string sampleNo = "MW5";
  const PrinterCodeTable codes = DotMatrixCodes();
  return RenderFormIII({epa, sampleNo, fraction, matrix, results, codes});
}

std::string Keep() { return std::filesystem::current_path().string(); }

// The line of the page that holds text ("" when none does), without its CR LF.
std::string LineWith(const std::string& page, const std::string& text) {
  // The first match wins, so a compound standing in both tables gives its MS line unless the text
  // holds something found only in the MSD line.
  for (const std::string& line : SplitLines(page))
    if (line.find(text) != std::string::npos) return line;
  return "";
}

TEST(FormIII, LimitsBrokenInBothTablesAreMarkedAndCounted) {
  // Recovery is (found - sample) / added x 100, and the RPD is taken between the two recoveries,
  // not the concentrations: Trichloroethene gives (40 - 10) / 50 = 60 % and (50 - 10) / 50 = 80 %,
  // so 20 / 70 = 29 %, where the concentrations 40 and 50 would give 22 %.
  const FormIIIResults r = Judged({
      {"1,1-Dichloroethene", 50, 0, 45, 40, Limits(61, 145, 14)},  // 90 and 80 %, RPD 12: inside
      {"Trichloroethene", 50, 10, 40, 50, Limits(71, 120, 14)},    // MS 60 % below 71, RPD 29 above 14
      {"Benzene", 50, 1, 80, 79, Limits(76, 127, 11)},             // 158 and 156 %, both above 127
      {"Toluene", 50, 2, 40, 64.5f, Limits(76, 125, 13)},          // 76 and 125 % on the limits, RPD 49
      {"Chlorobenzene", 50, 0, 20, 10, std::nullopt},              // no limits: nothing marked
      {"1,1,2,2-Tetrachloroethane-d2 xx", 50, 0, 0, 0, Limits(70, 130, 20)},  // nothing found
  });
  const std::string page = Page(r, "V", "W");
  ExpectGolden("forms/form_three_limits_broken.prn", page, Keep());
  EXPECT_EQ(LineWith(page, "| Trichloroethene"),
            "  | Trichloroethene           |    50 |      10 |      40 |   60*| 71-120  |");
  EXPECT_EQ(LineWith(page, "  29*|"), "  | Trichloroethene           |    50 |      50 |   80 |  29*| 14   | 71-120  |");
  // The added and found columns are part of the search in order to reach the MSD line; in the MS
  // line the 50 is followed by the sample's 0.
  EXPECT_EQ(LineWith(page, "| Chlorobenzene             |    50 |      10"),
            "  | Chlorobenzene             |    50 |      10 |   20 |  67 |      |         |");
  // Four compounds have both limits and a computable RPD; Trichloroethene and Toluene are outside.
  // Five compounds with limits give ten recoveries, and five are outside: one of Trichloroethene,
  // two of Benzene and the two zeros of the last compound.
  EXPECT_NE(page.find("RPD: 2 out of 4 outside limits\r\n"), std::string::npos);
  EXPECT_NE(page.find("Spike Recovery: 5 out of 10 outside limits\r\n"), std::string::npos);
}

TEST(FormIII, TheTitleAndLabelOfEachFractionAndMatrix) {
  const struct {
    const char* fraction;
    const char* matrix;
    const char* number;
    const char* title;
    const char* label;
  } cases[] = {
      {"V", "W", "3A", "WATER VOLATILE MATRIX SPIKE/MATRIX SPIKE DUPLICATE RECOVERY", "FORM III VOA"},
      {"V", "S", "3B", "SOIL VOLATILE MATRIX SPIKE/MATRIX SPIKE DUPLICATE RECOVERY", "FORM III VOA"},
      {"B", "W", "3C", "WATER SEMIVOLATILE MATRIX SPIKE/MATRIX SPIKE DUPLICATE RECOVERY", "FORM III SV"},
      {"B", "S", "3D", "SOIL SEMIVOLATILE MATRIX SPIKE/MATRIX SPIKE DUPLICATE RECOVERY", "FORM III SV"},
      {"V", "A", "3", "AIR VOLATILE MATRIX SPIKE/MATRIX SPIKE DUPLICATE RECOVERY", "FORM III VOA"},
      {"G", "W", "3", "WATER MATRIX SPIKE/MATRIX SPIKE DUPLICATE RECOVERY", "FORM III"},
  };
  for (const auto& c : cases) {
    const FormIIITitle t = FormIIITitleOf(c.fraction, c.matrix);
    EXPECT_EQ(t.number, c.number) << c.fraction << c.matrix;
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.label, c.label);
  }
  // A soil form heads its columns in ug/Kg and names the level of the contract header.
  const std::string soil = Page(Judged({{"Benzene", 50, 1, 49, 48, Limits(66, 142, 21)}}), "V", "S");
  EXPECT_EQ(LineWith(soil, "COMPOUND"), "  |         COMPOUND          |(ug/Kg)| (ug/Kg) | (ug/Kg) |REC # |  REC.   |");
  EXPECT_NE(LineWith(soil, "EPA Sample No.").find("Level: (low/med) \x1B-\x01LOW   \x1B-"), std::string::npos);
  EXPECT_EQ(LineWith(Page(Judged({}), "V", "W"), "EPA Sample No.").find("Level"), std::string::npos)
      << "a water form has no level";
}

TEST(FormIII, SpikesBeyondAPageGoOnOnAnotherWholeFormAndTheCountsEndTheLast) {
  std::vector<Spiked> spiked;
  // Each MS recovers 90 %, inside 61-145, and each MSD 40 %, outside, which makes 16 of 32
  // recoveries.
  for (int k = 1; k <= 16; ++k) spiked.push_back({"", 50, 0, 45, 20, Limits(61, 145, 14)});
  // Sized once and kept to the end of the test, since the compounds point into these strings;
  // growing the vector could move them and leave the pointers dangling.
  std::vector<std::string> names(16);
  for (int k = 0; k < 16; ++k) {
    names[k] = "Compound " + std::to_string(k + 1);
    spiked[k].name = names[k].c_str();
  }
  EXPECT_EQ(FormIIIPages(0), 1);
  EXPECT_EQ(FormIIIPages(15), 1);
  EXPECT_EQ(FormIIIPages(16), 2);
  const std::string pages = Page(Judged(spiked), "B", "W");
  const std::vector<std::string> lines = SplitLines(pages);
  std::vector<std::string> labels;
  std::vector<size_t> labelLines;
  size_t formFeeds = 0, titles = 0, counts = 0;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line.find("FORM III SV") != std::string::npos) {
      labels.push_back(line.substr(line.find("FORM")));
      labelLines.push_back(n);
    }
    titles += line.find("WATER SEMIVOLATILE MATRIX SPIKE") != std::string::npos;
    counts += line.rfind("Spike Recovery: 16 out of 32 outside limits", 0) == 0;
    formFeeds += line == "\f";
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"FORM III SV-1", "FORM III SV-2"}));
  ASSERT_EQ(labelLines.size(), 2u);
  // Counting lines from 0, page 1 has its label on line L and its form feed on L + 1, so page 2
  // starts at L + 2 and its label stands on 2L + 2, which is L + 2 further on.
  EXPECT_EQ(labelLines[1] - labelLines[0], labelLines[0] + 2) << "the label stands on the same line of each page";
  EXPECT_EQ(formFeeds, 2u);
  EXPECT_EQ(titles, 2u) << "each page is the whole form";
  EXPECT_EQ(counts, 1u) << "the counts of the whole form, on its last page";
  EXPECT_NE(pages.find("| Compound 15 "), pages.rfind("| Compound 15 ")) << "in both tables of page 1";
  EXPECT_LT(pages.find("FORM III SV-1"), pages.find("| Compound 16 ")) << "the 16th goes on page 2";
}

}  // namespace
}  // namespace chemrep::testing
