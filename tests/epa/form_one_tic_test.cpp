// The printed sheet of tentatively identified compounds: a volatile sample of three TICs against a
// golden page, and the title and label of each fraction.
#include "epa/form_one_tic.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "epa/epa_pages.h"
#include "support/golden.h"

namespace chemrep::testing {
namespace {

EpaFields VolatileWaterSheet() {
  EpaFields e = ContractHeader();
  e.EpaSampleNo = "MW3-1216     ";
  e.EpaMatrix = "WATER ";
  e.EpaSampleWtVol = "    5";
  e.EpaWtVolUnit = "ML  ";
  e.EpaLevel = "LOW   ";
  e.EpaMoistureNotDec = "    ";
  e.EpaColumn = "CAP   ";
  e.EpaLabSampleId = "L26-1216-03  ";
  e.EpaLabFileId = "VOA1216C.D ";
  e.EpaDateReceived = "12/14/26";
  e.EpaDateAnalysed = "12/16/26";
  e.EpaConcUnits = "UG/L ";
  e.EpaDilutionSample = "2.0     ";
  return e;
}

TEST(FormITic, AVolatileSampleOfThreeTics) {
  // The internal standards of the run SAMPLE1.VO, as its quan file gives them.
  const std::vector<InternalStandardPeak> standards = {{1, "BROMOCHLOROMETHANE", "6:42", 6.7, 236196, 50},
                                                       {2, "1,4-DIFLUOROBENZENE", "11:59", 11 + 59 / 60.0, 214047, 50},
                                                       {3, "CHLOROBENZENE-D5", "15:34", 15 + 34 / 60.0, 300727, 50}};
  // Diluted 2 times, so each estimate is area / standard's area x 50 x 2:
  //   cyclohexane at 5:10 elutes before every standard, so the first: 47239 / 236196 x 100 = 19.9999,
  //     20 by magnitude (whole numbers from 1 to 100);
  //   the unknown at 13:05 follows the second (11:59): 128428 / 214047 x 100 = 59.9999, 60;
  //   trimethylbenzene at 16.33 minutes follows the third (15:34): 451091 / 300727 x 100 = 150.0002,
  //     150 by magnitude (tens from 100 to 1000).
  // Q is JN for the two named with a CAS number, J for the unknown.
  const std::vector<TicResult> tics = EstimateTics({{"110-82-7", "Cyclohexane", "5:10", 47239},
                                                    {"", "Unknown hydrocarbon", "13:05", 128428},
                                                    {"95-63-6", "1,2,4-Trimethylbenzene", "16.33", 451091}},
                                                   standards, 2.0);
  ASSERT_EQ(tics.size(), 3u);
  EXPECT_EQ(tics[0].EstConc, 20);
  EXPECT_EQ(tics[1].EstConc, 60);
  EXPECT_EQ(tics[2].EstConc, 150);
  const EpaFields epa = VolatileWaterSheet();
  const PrinterCodeTable codes = DotMatrixCodes();
  const std::string fraction = "V", mask = "########";
  const std::string page = RenderFormITic({epa, fraction, tics, mask, codes});
  ExpectGolden("forms/form_one_tic_volatile_three.prn", page, std::filesystem::current_path().string());
}

TEST(FormITic, EachFractionHasItsFormNumberAndLabel) {
  const struct {
    const char* fraction;
    const char* number;  // at columns 31-32 of the number line
    const char* title;
    const char* label;
  } cases[] = {
      {"V", "1E", "VOLATILE ORGANICS ANALYSIS DATA SHEET", "FORM I VOA-TIC"},
      {"B", "1F", "SEMIVOLATILE ORGANICS ANALYSIS DATA SHEET", "FORM I SV-TIC"},
      {"G", "  ", "ORGANICS ANALYSIS DATA SHEET", "FORM I TIC"},
  };
  const EpaFields epa = VolatileWaterSheet();
  const PrinterCodeTable codes = DotMatrixCodes();
  const std::vector<TicResult> none;
  const std::string mask = "########";
  for (const auto& c : cases) {
    const DataSheetTitle title = FormITicTitle(c.fraction);
    EXPECT_EQ(title.numberLine.substr(30, 2), c.number) << c.fraction;
    EXPECT_EQ(title.numberLine.size(), 77u);
    EXPECT_NE(title.title.find(c.title), std::string::npos) << c.fraction;
    EXPECT_EQ(title.subtitle, "              TENTATIVELY IDENTIFIED COMPOUNDS");
    const std::string fraction = c.fraction;
    const std::string page = RenderFormITic({epa, fraction, none, mask, codes});
    EXPECT_NE(page.find(std::string(34, ' ') + c.label + "\r\n\f"), std::string::npos) << c.fraction;
    EXPECT_NE(page.find("Number TICs found: \x1B-\x01" "0  "), std::string::npos) << "a sheet of no TICs says so";
  }
}

}  // namespace
}  // namespace chemrep::testing
