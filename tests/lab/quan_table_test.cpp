// The quan file read into a table that held another run: the same table as one read anew.
#include "lab/quan_table.h"

#include <gtest/gtest.h>

#include "quan/quan_files.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep::testing {
namespace {

bool SameTable(const QuanTable& a, const QuanTable& b) {
  if (a.header.RunFileName != b.header.RunFileName || a.header.DateAnalysed != b.header.DateAnalysed ||
      a.header.AnalysisTime != b.header.AnalysisTime || a.header.QuanSampleName != b.header.QuanSampleName ||
      a.count != b.count || a.compoundLines != b.compoundLines || a.entries.size() != b.entries.size())
    return false;
  for (size_t i = 0; i < a.entries.size(); ++i) {
    const QuanEntry &x = a.entries[i], &y = b.entries[i];
    if (x.Number != y.Number || x.Code != y.Code || x.Name != y.Name || x.Scan != y.Scan || x.RetTime != y.RetTime ||
        x.Response != y.Response || x.Amount != y.Amount || x.Qualifier != y.Qualifier ||
        x.ChangedOnReview != y.ChangedOnReview)
      return false;
    // The numbers read with the texts are those of the texts, never those of an earlier run.
    if (x.Number.value() != Val(x.Number.text()) || x.Amount.value() != Val(x.Amount.text()) ||
        y.Number.value() != Val(y.Number.text()) || y.Amount.value() != Val(y.Amount.text()))
      return false;
  }
  return true;
}

TEST(QuanTableRead, IntoATableOfAnEarlierRunLeavesNothingOfIt) {
  std::vector<ReportCompound> many;
  for (int n = 1; n <= 40; ++n) many.push_back({n, "Compound " + std::to_string(n), "1" + std::to_string(n), ""});
  const std::string big = QuanReport(many);
  const std::string small = QuanReport({{1, "*Naphthalene-d8", "40.0", ""}, {2, "Phenol", "2.5", ""}});
  const std::string none = "Quantitation Report\r\n06/12/24 09:15:00\r\n";
  // Cut short: three compounds named, the amount of the third missing.
  const std::string whole = QuanReport({{1, "*Naphthalene-d8", "40.0", ""}, {2, "Phenol", "2.5", ""}, {3, "Isophorone", "7.5", ""}});
  const std::string cut = whole.substr(0, whole.rfind("\r\n", whole.size() - 3) + 2);
  ASSERT_TRUE(ParseQuanFile(cut, QuanMatch{}, "CUT.VO").CutShort());
  for (const std::string* earlier : {&big, &small, &none, &cut}) {
    for (const std::string* bytes : {&big, &small, &none, &cut}) {
      QuanTable table = ParseQuanFile(*earlier, QuanMatch{}, "EARLIER.VO");
      table.entries[0].ChangedOnReview = !table.entries.empty();  // reviewed
      ParseQuanFileInto(table, *bytes, QuanMatch{}, "RUN.VO");
      EXPECT_TRUE(SameTable(table, ParseQuanFile(*bytes, QuanMatch{}, "RUN.VO")))
          << earlier->size() << " then " << bytes->size();
    }
  }
}

// Files from other systems end their lines with LF alone or with a lone CR: each reads as the CR LF one
// does, header lines included, and nothing after a 0x1A byte is read.
TEST(QuanTableRead, EveryLineEndReadsTheSameTable) {
  std::vector<ReportCompound> run = {{1, "*Naphthalene-d8", "40.0", ""}, {2, "Phenol", "2.5", ""}, {3, "Isophorone", "", ""}};
  ReportOptions o;
  o.sample = "MW-7";
  const std::string crlf = QuanReport(run, o);
  const QuanTable expected = ParseQuanFile(crlf, QuanMatch{}, "RUN.VO");
  ASSERT_EQ(expected.count, 3);
  ASSERT_TRUE(expected.header.QuanSampleName.has_value());
  o.eol = "\n";
  const std::string lf = QuanReport(run, o);
  o.eol = "\r";
  const std::string cr = QuanReport(run, o);
  ASSERT_EQ(cr.find('\n'), std::string::npos);
  for (const std::string& bytes : {lf, cr, crlf + "\x1a" + lf}) {
    const QuanTable table = ParseQuanFile(bytes, QuanMatch{}, "RUN.VO");
    EXPECT_TRUE(SameTable(table, expected)) << bytes.substr(0, 60);
  }
}

// The headings, "%TOT", the ratio table and the header keys are found in any case of letters: a file
// written in lower case reads the same compounds, numbers and amounts, and the same header.
TEST(QuanTableRead, KeysAreFoundInAnyCaseOfLetters) {
  std::vector<ReportCompound> run = {{1, "*Naphthalene-d8", "40.0", ""}, {2, "Phenol", "2.5", ""},
                                     {3, "Isophorone", "1.5", ""}, {4, "Fluorene", "7.25", ""}};
  ReportOptions o;
  o.sample = "MW-7";
  std::string bytes = QuanReport(run, o);
  // After the amounts the ratio table, whose rows are not amounts of the run.
  const size_t lastRow = bytes.rfind("\r\n", bytes.size() - 3) + 2;
  bytes += "Ion Ratio Report\r\n" + bytes.substr(lastRow);
  std::string lower = bytes;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const QuanTable expected = ParseQuanFile(bytes, QuanMatch{}, "RUN.VO");
  const QuanTable table = ParseQuanFile(lower, QuanMatch{}, "RUN.VO");
  ASSERT_EQ(expected.count, 4);
  ASSERT_EQ(expected.amountLines, 4);  // the ratio table's row is not read
  ASSERT_EQ(table.count, expected.count);
  ASSERT_EQ(table.amountLines, expected.amountLines);
  for (size_t i = 0; i < table.entries.size(); ++i) {
    EXPECT_EQ(table.entries[i].Number, expected.entries[i].Number) << i;
    EXPECT_EQ(table.entries[i].Amount, expected.entries[i].Amount) << i;
    EXPECT_EQ(table.entries[i].Amount.value(), expected.entries[i].Amount.value()) << i;
  }
  EXPECT_EQ(table.entries[3].Amount.value(), 7.25);
  ASSERT_TRUE(table.header.QuanSampleName && table.header.RunFileName && table.header.DateAnalysed);
  EXPECT_EQ(Upper(*table.header.QuanSampleName), *expected.header.QuanSampleName);
  EXPECT_EQ(Upper(*table.header.RunFileName), *expected.header.RunFileName);
}

}  // namespace
}  // namespace chemrep::testing
