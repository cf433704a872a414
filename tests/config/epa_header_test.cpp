// The EPA contract header file: its one line of ten fixed-width values, and loading it.
#include <string>

#include "config/epa_header.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

// Checks the header line in both directions: EpaHeaderLine turns ten values into one
// comma-separated line of fixed widths, and LoadEpaHeader fills p.epa from CHEMREP.EPA in the
// directory that FilesDir names. Sample holds short values and kLine the line they must give, a
// known pair the tests share. Loading keeps the padding, which is why the expected values end in
// blanks.
class EpaHeaderFile : public Lab {
 protected:
  static EpaFields Sample() {
    EpaFields e;
    e.EpaLabName = "ENVIRO LABS";
    e.EpaContract = "68-D1-0001";
    e.EpaLabCode = "ENVLAB";
    e.EpaCaseNo = "12345";
    e.EpaSasNo = "9876";
    e.EpaSdgNo = "AB12";
    e.EpaLevel = "LOW";
    e.EpaColumn = "CAP";
    e.EpaExtraction = "SEPF";
    e.EpaGpcCleanup = "N";
    return e;
  }
  // The line as the file holds it, built here column by column.
  static constexpr const char* kLine =
      "ENVIRO LABS              ,68-D1-0001 ,ENVLAB ,12345 ,9876   ,AB12  ,LOW   ,CAP   ,SEPF,N  \r\n";
};

TEST_F(EpaHeaderFile, TheLineIsNinetyCharactersAndReadsBack) {
  const std::string line = EpaHeaderLine(Sample());
  EXPECT_EQ(line, kLine);
  // The widths 25, 11, 7, 6, 7, 6, 6, 6, 4 and 3 add up to 81, and nine commas make 90.
  EXPECT_EQ(line.size(), 92u) << "90 characters and CRLF";
  EXPECT_EQ(EpaHeaderLine(EpaFields{}), std::string(25, ' ') + "," + std::string(11, ' ') + "," +
                                            std::string(7, ' ') + "," + std::string(6, ' ') + "," +
                                            std::string(7, ' ') + "," + std::string(6, ' ') + "," +
                                            std::string(6, ' ') + "," + std::string(6, ' ') + "," +
                                            std::string(4, ' ') + "," + std::string(3, ' ') + "\r\n");

  p.settings.FilesDir = "files/";
  Write("files/CHEMREP.EPA", kLine);
  LoadEpaHeader(p);
  EXPECT_EQ(p.epa.EpaLabName, "ENVIRO LABS              ");
  EXPECT_EQ(p.epa.EpaContract, "68-D1-0001 ");
  EXPECT_EQ(p.epa.EpaLabCode, "ENVLAB ");
  EXPECT_EQ(p.epa.EpaCaseNo, "12345 ");
  EXPECT_EQ(p.epa.EpaSasNo, "9876   ");
  EXPECT_EQ(p.epa.EpaSdgNo, "AB12  ");
  EXPECT_EQ(p.epa.EpaLevel, "LOW   ");
  EXPECT_EQ(p.epa.EpaColumn, "CAP   ");
  EXPECT_EQ(p.epa.EpaExtraction, "SEPF");
  EXPECT_EQ(p.epa.EpaGpcCleanup, "N  ");
  // Values already at full width must gain no further padding when written again.
  EXPECT_EQ(EpaHeaderLine(p.epa), kLine);
}

TEST_F(EpaHeaderFile, ItemsArePaddedOrCutAndMissingOnesAreBlank) {
  // Only three of the ten items are given, ended by a bare LF; the first has 34 characters for a
  // width of 25.
  Write("CHEMREP.EPA", "A VERY LONG LABORATORY NAME INDEED,C1,L\n");
  // A leftover value, so that the blanks expected below prove that loading also overwrites items
  // the line lacks.
  p.epa.EpaSdgNo = "OLDSDG";
  LoadEpaHeader(p);
  EXPECT_EQ(p.epa.EpaLabName, "A VERY LONG LABORATORY NA");
  EXPECT_EQ(p.epa.EpaContract, "C1         ");
  EXPECT_EQ(p.epa.EpaLabCode, "L      ");
  EXPECT_EQ(p.epa.EpaSdgNo, "      ");
  EXPECT_EQ(p.epa.EpaGpcCleanup, "   ");
}

TEST_F(EpaHeaderFile, WithoutTheFileEveryValueIsBlanksOfItsWidth) {
  p.epa = Sample();
  p.settings.FilesDir = "nowhere/";
  // The header is looked for in the files directory only: one in the current directory is not it.
  Write("CHEMREP.EPA", kLine);
  LoadEpaHeader(p);
  EXPECT_EQ(EpaHeaderLine(p.epa), EpaHeaderLine(EpaFields{}));
  // The comparison of lines cannot tell an empty value from a blank one, since EpaHeaderLine pads
  // both alike, so the widths are checked on the values themselves.
  EXPECT_EQ(p.epa.EpaLabName, std::string(25, ' '));
  EXPECT_EQ(p.epa.EpaExtraction, std::string(4, ' '));
  EXPECT_EQ(p.epa.EpaGpcCleanup, std::string(3, ' '));
  EXPECT_EQ(p.windows.OpenCount(), 0) << "a missing header is no failure";
}

}  // namespace
}  // namespace chemrep::testing
