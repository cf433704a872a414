// The QC summary table: its N column holds counts of any size, and an RPD has no lower limits.
#include <gtest/gtest.h>

#include <sstream>

#include "reports/qc_tables.h"

namespace chemrep {
namespace {

QcSeries Series(const char* name, int n) {
  QcSeries s;
  s.name = name;
  s.limits.n = n;
  s.limits.mean = 100;
  s.limits.sd = 5;
  s.limits.lowerWarning = 90, s.limits.upperWarning = 110, s.limits.lowerControl = 85, s.limits.upperControl = 115;
  s.limits.provisional = n < kRecoveriesForFinalLimits;
  return s;
}

TEST(QcTables, TheNColumnHoldsEveryCountWithinEightyColumns) {
  MatrixQc qc;
  qc.code = "VO";
  qc.matrix = "water";
  qc.samples = 66666;
  qc.series = {Series("1,2-Dichloroethane-d4 (surrogate)", 66666), Series("Toluene-d8", 6666), Series("BFB", 7)};
  const std::string table = SummaryTable(qc);
  std::istringstream lines(table);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    rows.push_back(line);
  }
  ASSERT_GE(rows.size(), 6u);
  EXPECT_EQ(rows[2].substr(0, 28), "SURROGATE                  N") << rows[2];
  // The names give up what the wider column takes, and the counts stand under the N.
  EXPECT_EQ(rows[3].substr(0, 28), "1,2-Dichloroethane-d4  66666") << rows[3];
  EXPECT_EQ(rows[4].substr(0, 28), "Toluene-d8              6666");
  EXPECT_EQ(rows[5].substr(0, 28), "BFB                  *     7");
  // Three digits keep the table as it always was.
  qc.series = {Series("Toluene-d8", 62)};
  EXPECT_NE(SummaryTable(qc).find("\nToluene-d8                62  100.0    5.0   90.0  110.0   85.0  115.0    0    0\n"),
            std::string::npos)
      << SummaryTable(qc);
}

TEST(QcTables, AnRpdHasUpperLimitsOnly) {
  MatrixQc qc;
  qc.kind = QcKind::Rpd;
  qc.code = "VO";
  qc.matrix = "water";
  QcSeries s = Series("Benzene", 25);
  s.limits.upperOnly = true;
  s.limits.lowerWarning = s.limits.lowerControl = 0;
  qc.series = {s};
  EXPECT_NE(SummaryTable(qc).find("Benzene                   25  100.0    5.0      -  110.0      -  115.0"),
            std::string::npos)
      << SummaryTable(qc);
  EXPECT_EQ(LimitsCsv(qc),
            "compound,n,mean,sd,lower warning,upper warning,lower control,upper control,provisional\r\n"
            "Benzene,25,100.0,5.0,,110.0,,115.0,no\r\n");
}

}  // namespace
}  // namespace chemrep
