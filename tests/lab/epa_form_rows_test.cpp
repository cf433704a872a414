// The CSV file names of the EPA forms, and the rows of a sheet of TICs.
#include "lab/epa_form_rows.h"

#include <gtest/gtest.h>

namespace chemrep {
namespace {

TEST(EpaFormRows, CsvFileNamesKeepOnlyPlainCharacters) {
  const struct {
    std::string form, name, file;
  } cases[] = {
      {"FORMV", "BFB1216A.D", "FORMV-BFB1216A.D.csv"},
      {"FORMITIC", " MW3-1216  ", "FORMITIC-MW3-1216.csv"},
      {"FORMITIC", "../../etc/x", "FORMITIC-_.._etc_x.csv"},  // never a path
      {"FORMV", "   ", "FORMV.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormCsvFileName(c.form, c.name), c.file) << c.name;
}

TEST(EpaFormRows, ASheetOfTicsIsARowPerCompound) {
  CompoundRecord tic;
  tic.entry = 1;
  tic.kind = CompoundKind::Tic;
  tic.casNumber = "91-20-3";
  tic.name = "Naphthalene, 1-methyl-";
  tic.ticRetentionTime = "12:20";
  tic.reportedText = "12";
  tic.flag = "JN";
  tic.units = "UG/L";
  EXPECT_EQ(FormITicCsv("MW3-1216 ", "L26-1216-03", {tic}),
            "epa_sample_no,lab_sample_id,number,cas_number,compound,retention_time,estimated_concentration,q,units\r\n"
            "MW3-1216,L26-1216-03,1,91-20-3,\"Naphthalene, 1-methyl-\",12:20,12,JN,UG/L\r\n");
}

}  // namespace
}  // namespace chemrep
