// The spectrum listing of a tune run: the lines it takes, and each listing refused with its file and
// line before anything is checked or printed.
#include "lab/abundance_listing.h"

#include <gmock/gmock.h>

#include "lab/lab_fault.h"
#include "support/golden.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

// Feeds listings to the parser as raw bytes, together with the name that a refusal must quote.
// Good listings are compared as a map from nominal mass to abundance, two of them demo files read
// from the source tree. Bad ones must throw a LabFault whose first line gives the place and whose
// second gives the reason.
TEST(SpectrumListing, MassesAndAbundancesWithCommentsBlanksTabsAndDecimals) {
  const Spectrum s = ParseSpectrumListing(
      "# BFB tune, scan 312\r\n"
      "\r\n"
      "   50   21840\r\n"
      "75\t48260.5\n"
      "95.1 100000\r\n"  // a decimal m/z is its nominal mass
      "  # 96 left out\r\n"
      "173 0\r\n",
      "quan/BFB.TXT");
  // An abundance of 0 is a reading and keeps its entry, while the commented mass 96 leaves none.
  EXPECT_EQ(s, (Spectrum{{{50, 21840}, {75, 48260.5}, {95, 100000}, {173, 0}}}));
}

TEST(SpectrumListing, TheDemoListingsAreReadWhole) {
  EXPECT_EQ(ParseSpectrumListing(ReadSourceFile("demo/quan/BFB1216A.TXT"), "BFB1216A.TXT").abundance.at(176), 75630);
  EXPECT_EQ(ParseSpectrumListing(ReadSourceFile("demo/quan/DFT1219A.TXT"), "DFT1219A.TXT").abundance.at(442), 62150);
}

TEST(SpectrumListing, AListingThatIsNoSpectrumIsRefusedNamingFileAndLine) {
  std::string tenThousand;
  // The masses run 2 to 2000, then 1, five times over. Each is within range but repeated, so the
  // refusal for too many lines has to come before the one for a mass listed twice, and it names
  // the file without a line.
  for (int k = 1; k <= 10000; ++k) tenThousand += std::to_string(k % 2000 + 1) + " 100\r\n";
  struct Case {
    std::string bytes;
    std::string where;
    std::string what;
  };
  const Case cases[] = {
      {"50 21840\r\n75 lots\r\n", "quan/BFB.TXT line 2:", "\"75 lots\" is not an m/z and an abundance."},
      {"50 21840\r\nm/z abundance\r\n", "quan/BFB.TXT line 2:", "is not an m/z and an abundance"},
      {"50 21840 21.8\r\n", "quan/BFB.TXT line 1:", "is not an m/z and an abundance"},
      {"50\r\n", "quan/BFB.TXT line 1:", "is not an m/z and an abundance"},
      {"50,21840\r\n", "quan/BFB.TXT line 1:", "is not an m/z and an abundance"},
      {"50 nan\r\n", "quan/BFB.TXT line 1:", "is not an m/z and an abundance"},
      {"50 -3\r\n", "quan/BFB.TXT line 1:", "The abundance -3 is below 0."},
      {"0 100\r\n", "quan/BFB.TXT line 1:", "The m/z 0 is outside 1 to 2000."},
      {"2001 100\r\n", "quan/BFB.TXT line 1:", "The m/z 2001 is outside 1 to 2000."},
      {"95 100\r\n# again\r\n95.2 100\r\n", "quan/BFB.TXT line 3:", "Mass 95 is listed on line 1 already."},
      {"# nothing but a comment\r\n\r\n", "quan/BFB.TXT:", "The listing holds no mass and abundance."},
      {"", "quan/BFB.TXT:", "The listing holds no mass and abundance."},
      {tenThousand, "quan/BFB.TXT:", "The listing has 10000 lines of masses"},
  };
  for (const Case& c : cases) {
    try {
      ParseSpectrumListing(c.bytes, "quan/BFB.TXT");
      ADD_FAILURE() << "taken: " << c.bytes.substr(0, 40);
    } catch (const LabFault& fault) {
      // Stops here when the fault is too short, because the checks below index its first two
      // lines.
      ASSERT_GE(fault.lines.size(), 2u);
      EXPECT_EQ(fault.lines[0], c.where) << c.bytes.substr(0, 40);
      EXPECT_THAT(fault.lines[1], HasSubstr(c.what)) << c.bytes.substr(0, 40);
    }
  }
}

}  // namespace
}  // namespace chemrep::testing
