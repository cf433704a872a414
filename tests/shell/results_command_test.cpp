// chemrep results and chemrep store import on a laboratory's results database: the conditions of a
// query, its three formats, hostile text found as text, and hold files kept once.
#include "shell/results_command.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <sstream>

#include "store/report_records.h"
#include "store/results_store.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

// Each test sends one argument list through the fixture's Results, which runs the command with
// string streams and hands back its exit code and both texts as an Outcome. The rows come from a
// database that SetUp fills with three reports, so the tests know every count beforehand. Exit
// codes carry meaning throughout: 0 for rows found, 1 for none found or no database, 2 for a
// refused argument. The last test runs the store's import instead and reads the kept files back
// through the store.
struct Outcome {
  int code;
  std::string out, err;
};

class ResultsCommand : public Lab {
 protected:
  // Three reports of eight rows each, on three days running, two under VO and one under BN; the
  // counts in the tests below depend on exactly this. The store is closed when db goes out of
  // scope, before a command opens the database itself.
  void SetUp() override {
    Lab::SetUp();
    const std::unique_ptr<ResultsStore> db = OpenResultsStore("", "");
    db->Store(QuanRecord("L26-1209-01", 8, "VO", "12/09/26"));
    db->Store(QuanRecord("L26-1210-02", 8, "VO", "12/10/26"));
    db->Store(QuanRecord("L26-1211-03", 8, "BN", "12/11/26"));
  }
  Outcome Results(std::vector<std::string> args) {
    // args is a copy, so adding the directory leaves the caller's list as it was.
    args.insert(args.end(), {"--files", dir.string()});
    std::ostringstream out, err;
    const int code = RunResultsCommand(args, out, err);
    return {code, out.str(), err.str()};
  }
  // Counts line ends, so a last row without one would be missed.
  static size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }
};

TEST_F(ResultsCommand, EveryConditionNarrowsTheRowsFound) {
  // Both date bounds include their own day: from 12-10-2026 two reports remain, 2 x 8 = 16 rows,
  // and the same day as both bounds leaves one report, of which Target 6 is one row.
  const struct {
    std::vector<std::string> args;
    size_t rows;
  } cases[] = {
      {{}, 24},
      {{"--sample", "L26-1210-02"}, 8},
      {{"--client-sample", "MW-5 L26-1209-01"}, 8},
      {{"--compound", "target 5"}, 3},  // any letter case
      {{"--compound", "75-43-2"}, 3},   // a CAS number
      {{"--code", "bn"}, 8},
      {{"--since", "12-10-2026"}, 16},
      {{"--until", "12-10-2026"}, 16},
      {{"--since", "12-10-2026", "--until", "12-10-2026", "--compound", "Target 6"}, 1},
      {{"--sample", "L26-0000-00"}, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--format", "csv"});
    const Outcome o = Results(args);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // Finding nothing is exit code 1, yet the CSV header is still written, so the line count is
    // rows + 1 even for 0 rows.
    EXPECT_EQ(o.code, c.rows > 0 ? 0 : 1) << o.err;
    EXPECT_EQ(Lines(o.out), c.rows + 1) << o.out;  // the header row
  }
}

TEST_F(ResultsCommand, TableCsvAndJsonOfTheSameRows) {
  const Outcome table = Results({"--sample", "L26-1209-01", "--compound", "Target 6"});
  ASSERT_EQ(table.code, 0) << table.err;
  EXPECT_EQ(table.out.substr(0, table.out.find('\n')),
            "LAB SAMPLE     ANALYSED   CODE COMPOUND                       RESULT    FLAG UNITS            STATUS");
  EXPECT_THAT(table.out, HasSubstr("L26-1209-01    12/09/26   VO   Target 6"));
  // The line end in the expected text pins the status as the last column, with no padding after
  // it.
  EXPECT_THAT(table.out, HasSubstr("  not reviewed\n")) << "no one has signed the results yet";

  const Outcome csv = Results({"--sample", "L26-1209-01", "--compound", "Target 6", "--format", "csv"});
  EXPECT_THAT(csv.out, HasSubstr("report,kind,printed_at,lab_sample_number,"));
  // Numbers at full precision: 0.1 x 6 + 1/3 read, 0.1 x 6 + 0.2 reported.
  EXPECT_THAT(csv.out, HasSubstr(",6,target,76-43-2,Target 6,0.9333333333333333,0.9333333333333333,6,0.8,J,"));

  const Outcome json = Results({"--sample", "L26-1209-01", "--format", "json"});
  Write("rows.json", json.out);
  // rows.json is opened by its bare name, so the working directory must be the one Write uses. A
  // failed assert, or no python3 at all, gives a non-zero status and fails the test. Index 5 is
  // the sixth row, so the order of the compounds counts too.
  const std::string check = "python3 -c \"import json,sys; rows=json.load(open('rows.json')); "
                            "assert len(rows)==8 and rows[5]['compound']=='Target 6' and rows[5]['reported']==0.8, rows\"";
  EXPECT_EQ(std::system(check.c_str()), 0) << json.out;
}

TEST_F(ResultsCommand, HostileTextIsFoundAsTextAndChangesNothing) {
  // Spliced into the query unescaped, the quote would end the string and the rest would run as a
  // statement. The full query afterwards must still give 24 rows and the header.
  const Outcome o = Results({"--compound", "x'); DROP TABLE report;--", "--format", "csv"});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(Lines(o.out), 1u);
  EXPECT_EQ(Lines(Results({"--format", "csv"}).out), 25u) << "every report still there";
}

TEST_F(ResultsCommand, RefusedLinesAndMissingDatabases) {
  EXPECT_EQ(Results({"--format", "xml"}).code, 2);
  EXPECT_EQ(Results({"--since", "12/40/2026"}).code, 2);
  EXPECT_EQ(Results({"--bogus"}).code, 2);
  std::ostringstream out, err;
  // Called directly, because Results would add a second --files naming the directory that does
  // have a database.
  EXPECT_EQ(RunResultsCommand({"--files", (dir / "elsewhere").string()}, out, err), 1);
  EXPECT_THAT(err.str(), HasSubstr("there is no results database"));
  EXPECT_FALSE(Exists("elsewhere/CHEMREP.DB")) << "a query never makes a database";
}

TEST_F(ResultsCommand, ArchivedHoldFilesAreKeptOnce) {
  Write("SR000001.VO", " 7 ,L1,12/01/26,09:00:00,12-01-2026,A.D,water, 95, 96\r\n");
  Write("SR000002.VO", " 7 ,L2,12/02/26,09:00:00,12-02-2026,B.D,water, 91, 92\r\n 7 ,L3,12/02/26,10:00:00,12-02-2026,C.D,soil, 90, 99\r\n");
  Write("SURRHOLD.VO", " 7 ,L4,12/03/26,09:00:00,12-03-2026,D.D,water, 88, 89\r\n");
  // Every import must exit with 0, also the second one, which finds nothing new to keep.
  auto import = [&] {
    std::ostringstream out, err;
    const int code = RunStoreCommand({"import", "--files", dir.string()}, out, err);
    EXPECT_EQ(code, 0) << err.str();
    return out.str();
  };
  // One line from SR000001.VO and two from SR000002.VO make the 3; SURRHOLD.VO adds none.
  EXPECT_THAT(import(), HasSubstr("2 hold files with 3 lines newly kept"));
  EXPECT_THAT(import(), HasSubstr("0 hold files with 0 lines newly kept"));
  const std::vector<HoldSource> kept = OpenResultsStore("", "")->ImportedHoldFiles("VO");
  ASSERT_EQ(kept.size(), 2u) << "the hold file still being filled is not kept";
  // The second entry is SR000002.VO, the file with two lines, so this also checks the order in
  // which kept files come back.
  EXPECT_EQ(kept[1].lines.size(), 2u);
}

}  // namespace
}  // namespace chemrep::testing
