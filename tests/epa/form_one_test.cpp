// The cells of a Form I table row: the walls of the table stand in the same columns on every row.
#include <gtest/gtest.h>

#include <string>

#include "epa/form_one.h"

namespace chemrep {
namespace {

TEST(FormICells, CasAndNameCellsKeepTheirWidths) {
  struct Case {
    std::string cas, name;
    std::string casCell, nameCell;
  };
  const Case cases[] = {
      {"    75-09-2", "Methylene Chloride            ", "75-09-2---------", "Methylene Chloride___________"},
      // A 30-character name loses its last character.
      {"  1330-20-7", "1,1,2,2-Tetrachloroethane-d2xy", "1330-20-7-------", "1,1,2,2-Tetrachloroethane-d2x"},
      // A CAS number longer than the cell is cut; none at all still fills the cell.
      {"123456789-12-3", "", "123456789-12-3--", "_____________________________"},
      {"           ", "Xylene (total)", "--------------- ", "Xylene (total)_______________"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormICasCell(c.cas), c.casCell) << c.cas;
    EXPECT_EQ(FormINameCell(c.name), c.nameCell) << c.name;
  }
}

}  // namespace
}  // namespace chemrep
