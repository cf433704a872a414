// The QC summary table: its N column holds counts of any size, and an RPD has no lower limits. The
// points' CSV: every text field as the program's CSV files write it, however it is handed out.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "reports/qc_tables.h"
#include "text/csv.h"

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

// A figure is the value's exact decimal rounded to one place, as "%.1f" writes it: values read with one
// decimal, halves that round to even or away as their binary value lies, signs of zero, the very large.
TEST(QcTables, AFigureIsTheValueRoundedToOneDecimal) {
  std::vector<double> values = {0.0,  -0.0, 95.3, -12.4, 0.05, 0.15, 0.25, 2.25, 1e-8, -1e-8, -0.04, 99.95,
                                1e14, 1e15, 123456789012345.6, 1e300, -1e300, 1.0 / 3, 1e-320};
  for (int k = -200000; k <= 200000; k += 7) values.push_back(k / 10.0);
  for (int k = -20000; k <= 20000; k += 3) values.push_back(k / 100.0);
  for (int k = 0; k < 2000; ++k) values.push_back(100.0 + k * 0.0123);
  for (const double v : values) {
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.1f", v);
    ASSERT_EQ(QcFigure(v), expected) << v;
  }
}

TEST(QcTables, ThePointsCsvWritesEveryTextAsTheProgramsCsvFilesDo) {
  // Samples a spreadsheet would take for a formula, with separators or quotes, in code page 437, blank.
  const std::vector<std::string> samples = {"L26-1209-01", "=SUM(A1)", "+1", "-12", "-x", "@x", "A,B",  "Q\"T",
                                            "\x81" "ber", "",         " 7", "\t9", "a\rb"};
  const std::vector<std::string> dates = {"12-09-2026", "xx/yy,zz"};
  MatrixQc qc;
  qc.code = "VO";
  qc.matrix = "water";
  qc.series = {Series("Toluene-d8", 0), Series("1,2-Dichloroethane-d4", 0)};
  std::string expected = "sample,date analysed,surrogate,recovery,outside warning,outside control,trend,rules\r\n";
  for (const QcSeries& s : qc.series) {
    for (size_t k = 0; k < samples.size(); ++k) {
      expected += CsvField(Cp437ToUtf8(samples[k])) + "," + CsvField(dates[k % 2]) + "," + CsvField(s.name) + "," +
                  QcFigure(-0.25 + static_cast<double>(k)) + ",no,no,,\r\n";
    }
  }
  for (const std::string& sample : samples) qc.AddPointText(sample, dates[qc.pointTexts.size() % 2]);
  for (QcSeries& s : qc.series)
    for (size_t k = 0; k < samples.size(); ++k)
      s.points.push_back({-0.25 + static_cast<double>(k), static_cast<uint32_t>(k), QcRun::None, {}});
  EXPECT_EQ(PointsCsv(qc), expected);
}

TEST(QcTables, ThePointsOfALongHistoryGoOutInPiecesThatMakeTheWholeText) {
  MatrixQc qc;
  qc.kind = QcKind::SpikeRecovery;
  qc.series = {Series("Benzene", 0)};
  const std::string sample = "L26-1209-01", date = "12-09-2026";
  PointFlags flagged;
  flagged.outsideWarning = flagged.outsideControl = true;
  flagged.trend = Trend::Above;
  flagged.rules = {ControlRule::OneThreeS, ControlRule::SevenX};
  qc.AddPointText(sample, date);
  for (int k = 0; k < 40000; ++k)
    qc.series[0].points.push_back(
        {static_cast<double>(100 + k % 7), 0, k % 2 ? QcRun::Msd : QcRun::Ms, k % 5 ? PointFlags{} : flagged});
  std::vector<size_t> pieces;
  std::string whole;
  WritePointsCsv(qc, [&](std::string_view piece) {
    pieces.push_back(piece.size());
    whole += piece;
  });
  EXPECT_GT(pieces.size(), 1u) << "more than a megabyte goes out in pieces";
  for (const size_t size : pieces) EXPECT_LE(size, (1u << 20) + 4096);
  EXPECT_EQ(whole, PointsCsv(qc));
  EXPECT_EQ(whole.substr(0, whole.find("\r\n", whole.find("\r\n") + 2) + 2),
            "sample,run,date analysed,compound,recovery,outside warning,outside control,trend,rules\r\n"
            "L26-1209-01,MS,12-09-2026,Benzene,100.0,yes,yes,above mean,1-3s 7x\r\n");
}

}  // namespace
}  // namespace chemrep
