// chemrep qc on the demo laboratory's season of volatile hold files: the summary against a fixture, the
// CSV files read back by Python's csv module with the summary's figures, the chart pages with their
// outliers labelled, runs that never replace an earlier one, damaged hold lines, and nothing to chart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/audit_log.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "shell/command_line.h"
#include "shell/qc_command.h"
#include "store/results_store.h"
#include "support/golden.h"
#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

// Runs the qc command in-process on a fresh copy of the demo laboratory and checks the exit code,
// both output streams and the files left behind. Tests shape the input first, by rewriting hold
// files or filling the results database, and then go through the fixture's Run; the test of frozen
// limits calls RunQcCommandAt instead, which takes a clock and a user name, so its stamps can be
// compared exactly. A run does not overwrite earlier output, so a second run in one directory is
// looked for under the suffix -2. The read-back test needs outside tools and is skipped without
// them.
bool Have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

struct Outcome {
  // 0 is a run that did its work, even with warnings; 1 a valid line that could not be carried
  // out, such as a missing directory or nothing to chart; 2 a command line that is refused.
  int code;
  std::string out, err;
};

// For each surrogate of the limits file: its figures, how many of its points the points file has outside
// the warning and the control limits, and whether each sample outside the control limits is named on
// the surrogate's chart page (the pages are in the order of the limits file).
const char* kReadBack = R"(import csv, subprocess, sys
limits, points, chart = sys.argv[1:4]
with open(limits, newline='') as f:
    rows = list(csv.DictReader(f))
with open(points, newline='') as f:
    marks = list(csv.DictReader(f))
for page, row in enumerate(rows, 1):
    mine = [m for m in marks if m['surrogate'] == row['surrogate']]
    text = subprocess.run(['pdftotext', '-f', str(page), '-l', str(page), chart, '-'], capture_output=True,
                          text=True).stdout
    outliers = [m['sample'] for m in mine if m['outside control'] == 'yes']
    named = all(sample in text for sample in outliers)
    figures = [row[k] for k in ('n', 'mean', 'sd', 'lower warning', 'upper warning', 'lower control',
                                'upper control')]
    print('|'.join([row['surrogate'], *figures, str(sum(m['outside warning'] == 'yes' for m in mine)),
                    str(len(outliers)), 'provisional' if row['provisional'] == 'yes' else 'final',
                    'named' if named else 'not named', str(len(mine))]))
)";

class QcCommand : public Lab {
 protected:
  // The demo files are copied for each test because tests rewrite, move and delete them. The copy
  // puts the contents of demo straight into dir, not into a demo folder inside it, so SURRHOLD.VO
  // needs no path.
  void SetUp() override {
    Lab::SetUp();
    std::filesystem::copy(std::filesystem::path(CHEMREP_SOURCE_DIR) / "demo", dir,
                          std::filesystem::copy_options::recursive);
  }

  Outcome Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunQcCommand(args, out, err);
    return {code, out.str(), err.str()};
  }

  // The same lines from the summary table: the surrogate rows under each heading.
  static std::string SummaryFigures(const std::string& summary) {
    // Each row becomes a line in the form the Python script prints, so that the two texts can be
    // compared whole. The last two values are not read from the table but demanded of the files:
    // "named" requires the outliers to appear on the chart page, and the repeated n requires as
    // many points in the points file as the summary counted.
    std::string figures;
    std::istringstream lines(summary);
    bool inTable = false;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("SURROGATE ", 0) == 0) {
        inTable = true;
        continue;
      }
      // A blank line, a note starting with an asterisk or a "written:" line ends the table, and
      // text outside a table is passed over until the next heading.
      if (!inTable || line.empty() || line[0] == '*' || line.rfind("written:", 0) == 0) {
        inTable = false;
        continue;
      }
      // Rows are cut by column: the name in the first 24 characters, the provisional mark in the
      // 25th, the figures after it. A row must reach that far, since substr(25) throws on a
      // shorter line.
      std::string name = Trim(line.substr(0, 24));
      const bool provisional = line[24] == '*';
      std::istringstream cells(line.substr(25));
      std::vector<std::string> v;
      for (std::string cell; cells >> cell;) v.push_back(cell);
      // The nine are n, mean, sd, the two warning limits, the two control limits and the counts
      // outside each pair. A blank cell would shift the figures after it unnoticed, so the count
      // is checked. The message is returned in place of the figures, which makes the comparison
      // fail and shows the row.
      if (v.size() != 9) return "a summary row of " + std::to_string(v.size()) + " figures: " + line;
      figures += name;
      for (const std::string& cell : v) figures += "|" + cell;
      figures += std::string("|") + (provisional ? "provisional" : "final") + "|named|" + v[0] + "\n";
    }
    return figures;
  }

  std::string Shell(const std::string& command) {
    // The output goes through a file because system() gives back only the exit status. The command
    // runs in the current directory, the laboratory's, so relative names reach the files under
    // test.
    const std::string full = command + " > shell.out 2>/dev/null";
    EXPECT_EQ(std::system(full.c_str()), 0) << command;
    return Read("shell.out");
  }
};

TEST_F(QcCommand, TheDemoSeasonSummarised) {
  const Outcome o = Run({"VO"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err, "");
  ExpectGolden("reports/qc_summary_vo.txt", o.out, oldCwd.string());
  std::istringstream lines(o.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  for (const char* name : {"QCLIMITS-VO-water.csv", "QCPOINTS-VO-water.csv", "QCCHART-VO-water.pdf",
                           "QCLIMITS-VO-soil.csv", "QCPOINTS-VO-soil.csv", "QCCHART-VO-soil.pdf"})
    EXPECT_TRUE(Exists(name)) << name;
  // Without --matrix a matrix that has no samples is passed over in silence; asking for air by
  // name is an error, as the refused lines further down show.
  EXPECT_FALSE(Exists("QCLIMITS-VO-air.csv"));
}

TEST_F(QcCommand, CsvFilesAndChartsHoldTheFiguresOfTheSummary) {
  if (!Have("python3") || !Have("pdftotext")) GTEST_SKIP() << "python3 or pdftotext is not installed";
  // The list code is in lower case here, while the files are looked for under -VO-, so either case
  // must lead to the same names.
  const Outcome o = Run({"vo", "-o", "out"});
  ASSERT_EQ(o.code, 1) << "an output directory that does not exist is refused";
  // The command does not make the output directory itself: the same line that was refused succeeds
  // once the directory is there.
  std::filesystem::create_directory(dir / "out");
  const Outcome written = Run({"vo", "-o", "out"});
  ASSERT_EQ(written.code, 0) << written.err;
  Write("read_back.py", kReadBack);
  std::string fromFiles;
  // Water before soil, as in the summary: the two texts are compared as a whole, so the order
  // counts.
  for (const char* matrix : {"water", "soil"}) {
    const std::string tail = std::string("-VO-") + matrix;
    fromFiles += Shell("python3 read_back.py out/QCLIMITS" + tail + ".csv out/QCPOINTS" + tail +
                       ".csv out/QCCHART" + tail + ".pdf");
  }
  EXPECT_EQ(fromFiles, SummaryFigures(written.out));
  // One chart page per surrogate; the title names the method, the matrix, the dates and n.
  EXPECT_NE(Shell("pdfinfo out/QCCHART-VO-water.pdf").find("Pages:           3\n"), std::string::npos);
  const std::string page1 = Shell("pdftotext -f 1 -l 1 out/QCCHART-VO-water.pdf -");
  for (const char* text : {"VO GC/MS VOLATILE ORGANICS ANALYSIS - water", "Toluene-d8",
                           "analysed 09-01-2026 to 12-09-2026", "n = 62", "UCL", "LWL", "mean"})
    EXPECT_NE(page1.find(text), std::string::npos) << text << " not in\n" << page1;
  // The soil limits rest on 20 samples; none of the air.
  EXPECT_NE(Shell("pdftotext -f 1 -l 1 out/QCCHART-VO-soil.pdf -").find("n = 20"), std::string::npos);
}

// The points file holds lab numbers as the spreadsheet shows them: code page 437 letters in UTF-8, and
// a lab number that would be a formula kept as text.
TEST_F(QcCommand, PointsFileLabNumbersAreUtf8AndNeverFormulas) {
  // The literal is broken after \x81 because a hex escape takes in all the hex digits that follow
  // it, and the 1 of the lab number would become part of the escape.
  Write("SURRHOLD.VO", Read("SURRHOLD.VO") +
                           " 9 ,L26-1216-\x81" "1,12/16/26,09:14:52,12-16-2026,VOA1216A.D,water, 98, 103, 95\r\n"
                           " 9 ,=1+1,12/16/26,10:14:52,12-16-2026,VOA1216B.D,water, 99, 101, 96\r\n");
  const Outcome o = Run({"VO", "--matrix", "water"});
  ASSERT_EQ(o.code, 0) << o.err;
  const std::string points = Read("QCPOINTS-VO-water.csv");
  EXPECT_NE(points.find("\nL26-1216-\xC3\xBC" "1,"), std::string::npos) << "u with diaeresis in UTF-8";
  // The converted letter is the bytes C3 BC, so an 81 found in the file could only be a code page
  // byte written through unchanged.
  EXPECT_EQ(points.find('\x81'), std::string::npos);
  // The apostrophe before the equals sign is what makes a spreadsheet take the cell as text.
  EXPECT_NE(points.find("\n'=1+1,"), std::string::npos);
}

TEST_F(QcCommand, ARunNeverReplacesAnEarlierOne) {
  ASSERT_EQ(Run({"VO", "--matrix", "water"}).code, 0);
  const std::string limits = Read("QCLIMITS-VO-water.csv"), chart = Read("QCCHART-VO-water.pdf");
  // A later run with a new sample goes beside the first one, under one suffix for all its files.
  std::filesystem::remove(dir / "QCPOINTS-VO-water.csv");
  // A recovery of 150 is far from the others, so it shifts the mean and sd and makes the new
  // limits file differ from the old one. It also lies outside both pairs of limits, which gives
  // the yes,yes looked for below.
  Write("SURRHOLD.VO", Read("SURRHOLD.VO") + " 9 ,L26-1211-01,12/11/26,09:00:00,12-11-2026,VOA1211A.D,water, 150, "
                                             "99, 100\r\n");
  const Outcome second = Run({"VO", "--matrix", "water"});
  ASSERT_EQ(second.code, 0) << second.err;
  // The first run's points file was deleted, so its plain name is free again. The new one must
  // take -2 all the same, or the plain names would mix the limits and chart of one run with the
  // points of another.
  EXPECT_NE(second.out.find("written: ./QCLIMITS-VO-water-2.csv\nwritten: ./QCPOINTS-VO-water-2.csv\n"
                            "written: ./QCCHART-VO-water-2.pdf\n"),
            std::string::npos)
      << second.out;
  EXPECT_EQ(Read("QCLIMITS-VO-water.csv"), limits);
  EXPECT_EQ(Read("QCCHART-VO-water.pdf"), chart);
  EXPECT_NE(Read("QCLIMITS-VO-water-2.csv"), limits);
  EXPECT_NE(Read("QCPOINTS-VO-water-2.csv").find("L26-1211-01,12-11-2026,Toluene-d8,150.0,yes,yes,"),
            std::string::npos);
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A disk that fills on the chart leaves none of the matrix's three files: never limits without their
// points and chart.
TEST_F(QcCommand, TheFilesOfAMatrixAreWrittenAllOrNone) {
  std::filesystem::create_directory(dir / "out");
  // A full run first, only to learn how large the three files are.
  ASSERT_EQ(Run({"VO", "--matrix", "water", "-o", "out"}).code, 0);
  // The larger table is taken, not the sum of both, as suits a limit that counts for each file by
  // itself. With tables of 400 and 9000 bytes the limit set below would be 9001.
  const uintmax_t csvs = std::max(std::filesystem::file_size(dir / "out/QCLIMITS-VO-water.csv"),
                                  std::filesystem::file_size(dir / "out/QCPOINTS-VO-water.csv"));
  // If the chart were no larger than the limit, the second run would succeed and show nothing
  // about a full disk, so the test stops here.
  ASSERT_LT(csvs + 1, std::filesystem::file_size(dir / "out/QCCHART-VO-water.pdf"));
  // Emptied so that whatever is found after the failed run was left by that run.
  std::filesystem::remove_all(dir / "out");
  std::filesystem::create_directory(dir / "out");
  DiskFullAfter(csvs + 1);  // both tables fit, the chart does not
  const Outcome full = Run({"VO", "--matrix", "water", "-o", "out"});
  // Lifted before the checks, so that the limit holds for the command alone.
  DiskHasRoom();
  EXPECT_EQ(full.code, 1);
  EXPECT_NE(full.err.find("chemrep qc: "), std::string::npos) << full.err;
  EXPECT_TRUE(std::filesystem::is_empty(dir / "out")) << "no file of the matrix is left";
}

TEST_F(QcCommand, DamagedHoldLinesAreReportedAndTheRestCharted) {
  Write("SURRHOLD.VO",
        " 9 ,L26-1211-01,12/11/26,09:00:00,12-11-2026,VOA1211A.D,water, 98, 9\r\n"
        " 10 ,L26-1211-02,12/11/26,09:30:00,12-11-2026,VOA1211B.D,water, 98, 99, 100, 101\r\n"
        " 9 ,L26-1211-03,12/11/26,10:00:00,12-11-2026,VOA1211C.D,water,2345, 99, 100\r\n"
        " 9 ,L26-1211-04,12/1x/26,10:30:00,12-11-2026,VOA1211D.D,water, 97, 98, 99\r\n");
  // The date keeps the archived hold files of the season out, which leaves only the lines written
  // above to count.
  const Outcome o = Run({"VO", "--matrix", "water", "--since", "12-01-2026"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err,
            "chemrep qc: SURRHOLD.VO line 1 (L26-1211-01): cut short, 2 of 3 recoveries; left out\n"
            "chemrep qc: SURRHOLD.VO line 2 (L26-1211-02): holds 4 surrogates, the method has 3; left out\n"
            "chemrep qc: SURRHOLD.VO line 3 (L26-1211-03): recovery of surrogate 1 \"2345\" is 1000 percent or "
            "more, perhaps cut to its last 4 digits; left out\n"
            "chemrep qc: SURRHOLD.VO line 4 (L26-1211-04): date analysed \"12/1x/26\" cannot be read; kept after "
            "the line printed before it\n");
  const std::string points = Read("QCPOINTS-VO-water.csv");
  EXPECT_EQ(points.find("L26-1211-01"), std::string::npos);
  EXPECT_EQ(points.find("L26-1211-02"), std::string::npos);
  EXPECT_EQ(points.find("L26-1211-03,12-11-2026,Toluene-d8"), std::string::npos);
  // Only the doubtful value of the third line is dropped. The recoveries stand in the order of the
  // method's surrogates, so 99 still belongs to the second one although the first is missing.
  EXPECT_NE(points.find("L26-1211-03,12-11-2026,4-Bromofluorobenzene,99.0,"), std::string::npos);
  // The unreadable date is written as it stood in the hold line, not replaced by the date borrowed
  // for sorting. The name is in quotes because it has a comma of its own.
  EXPECT_NE(points.find("L26-1211-04,12/1x/26,\"1,2-Dichloroethane-d4\",99.0,"), std::string::npos);
  // Since December the archived season is left out; the undated sample goes by the date of the line printed before it.
  EXPECT_NE(o.out.find("2 samples, analysed 12-11-2026 to 12-11-2026\n"), std::string::npos) << o.out;
}

TEST_F(QcCommand, TheFilesOfCHEMREPCFGOrOfFiles) {
  std::filesystem::create_directory(dir / "lab");
  // CHEMREP.CFG stays behind because the command reads it from the current directory; the lab
  // folder is no regular file and so is not moved into itself.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file() && e.path().filename() != "CHEMREP.CFG")
      std::filesystem::rename(e.path(), dir / "lab" / e.path().filename());
  Settings s;
  s.FilesDir = "lab/";
  WriteConfig(s);
  EXPECT_EQ(Run({"VO", "--matrix", "soil"}).code, 0);
  // FilesDir says where the input is read; the output still goes to the current directory.
  EXPECT_TRUE(Exists("QCCHART-VO-soil.pdf"));
  std::filesystem::remove(dir / "CHEMREP.CFG");
  // With the configuration gone the command looks in the current directory again, where the
  // method's files no longer are.
  EXPECT_EQ(Run({"VO", "--matrix", "soil"}).code, 1);
  EXPECT_EQ(Run({"VO", "--matrix", "soil", "--files", "lab"}).code, 0);
  // The suffix is 2, not 3, because the failed run in between wrote no chart.
  EXPECT_TRUE(Exists("QCCHART-VO-soil-2.pdf"));
}

TEST_F(QcCommand, NothingToChartAndRefusedLines) {
  std::filesystem::create_directory(dir / "empty");
  // With its surrogate file present VO is a known method, so the command gets past the "no method
  // here" error and reaches the one about missing hold files.
  Write("empty/SURROGAT.VO", Read("SURROGAT.VO"));
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;  // the first line of standard error
  };
  const std::vector<Case> cases = {
      {{"XY"}, 1, "chemrep qc: no surrogate file SURROGAT.XY in the current directory: XY is no method here"},
      {{"VO", "--files", "empty"}, 1,
       "chemrep qc: no surrogate hold files of VO in empty/ (SURRHOLD.VO or SR<digits>.VO); nothing to chart"},
      {{"VO", "--matrix", "air"}, 1, "chemrep qc: no air samples of VO in the hold files; nothing to chart"},
      {{"VO", "--since", "01-01-2027"}, 1,
       "chemrep qc: no samples of VO in the hold files since 01-01-2027; nothing to chart"},
      {{}, 2, "chemrep qc: no list code named (the two letters of a method, such as VO)"},
      {{"VOX"}, 2, "chemrep qc: a list code is two letters or digits, not VOX"},
      {{"VO", "BN"}, 2, "chemrep qc: one list code at a time (VO and BN)"},
      {{"VO", "--matrix", "mud"}, 2, "chemrep qc: --matrix is water, soil or air, not mud"},
      {{"VO", "--since", "2026-12-01"}, 2, "chemrep qc: --since needs a date MM-DD-YYYY, not 2026-12-01"},
      {{"VO", "--since"}, 2, "chemrep qc: --since needs a date MM-DD-YYYY"},
      {{"VO", "--colour"}, 2, "chemrep qc: unknown option --colour"},
  };
  for (const Case& c : cases) {
    // back() must not be called on an empty list, so the case without arguments gets a name of its
    // own.
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.code, c.code);
    // Only the first line is compared. Without a line end find gives npos, and substr then takes
    // the whole text.
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), c.err);
    EXPECT_EQ(o.out, "");
  }
  EXPECT_FALSE(Exists("QCLIMITS-VO-water.csv"));
}

TEST_F(QcCommand, IsASubcommandNamedInTheHelp) {
  const Subcommand* qc = FindSubcommand({"qc", "VO"});
  ASSERT_NE(qc, nullptr);
  EXPECT_EQ(qc->run, &RunQcCommand);
  std::ostringstream out, err;
  EXPECT_EQ(AnswerCommandLine(ParseCommandLine({"--help"}), out, err), 0);
  EXPECT_NE(out.str().find("chemrep qc CODE [--matrix water|soil|air] [--since MM-DD-YYYY] [-o DIR]"),
            std::string::npos);
}

// A printed report kept in the results database: its recoveries at full precision where its hold line
// has four characters, and a report whose hold line is in no file counts all the same.
TEST_F(QcCommand, RecoveriesOfKeptReportsComeFromTheDatabase) {
  auto surrogateReport = [](const std::string& sample, const std::string& date, const std::string& time,
                            std::vector<double> recoveries) {
    ReportRecord r;
    r.report.kind = ReportKind::QuantitationReport;
    r.report.printedAt = "2026-12-22T14:30:05-05:00";
    r.report.printedSha256 = std::string(64, 'a');
    r.sample.header.LabSampleNumber = sample;
    r.sample.header.DateAnalysed = date;
    r.sample.header.AnalysisTime = time;
    r.sample.header.ListCode = "VO";
    r.sample.header.MatrixCode = "W";
    for (size_t k = 0; k < recoveries.size(); ++k) {
      CompoundRecord& c = r.compounds.emplace_back();
      c.entry = static_cast<int>(k) + 2;
      c.kind = CompoundKind::Surrogate;
      // The names are not those of the method, yet the points come out under Toluene-d8: a kept
      // recovery is matched to its surrogate by its place, not by its name.
      c.name = "S" + std::to_string(k);
      c.recovery = recoveries[k];
    }
    return r;
  };
  {
    // The block closes the store before the command opens the same database for itself.
    const std::unique_ptr<ResultsStore> db = OpenResultsStore("", "");
    db->Store(surrogateReport("L26-0901-01", "09/01/26", "11:50:36", {95.27, 96.0, 104.0}));
    db->Store(surrogateReport("L26-1220-07", "12/20/26", "09:00:00", {88.04, 101.0, 99.0}));
  }
  const Outcome o = Run({"VO", "--matrix", "water"});
  ASSERT_EQ(o.code, 0) << o.err;
  const std::string points = Read("QCPOINTS-VO-water.csv");
  // 95.27 is written as 95.3, while the hold line of the same sample can only give 95.0, so the
  // decimal shows which source was used.
  EXPECT_NE(points.find("L26-0901-01,09-01-2026,Toluene-d8,95.3,"), std::string::npos) << points;
  EXPECT_NE(points.find("L26-1220-07,12-20-2026,Toluene-d8,88.0,"), std::string::npos) << points;
  // Without the database the same hold line gives its four characters.
  const Outcome holdOnly = Run({"VO", "--matrix", "water", "--database", "none"});
  ASSERT_EQ(holdOnly.code, 0) << holdOnly.err;
  EXPECT_NE(Read("QCPOINTS-VO-water-2.csv").find("L26-0901-01,09-01-2026,Toluene-d8,95.0,"), std::string::npos);
  // This sample is in the database alone, so it must vanish when the database is left out.
  EXPECT_EQ(Read("QCPOINTS-VO-water-2.csv").find("L26-1220-07"), std::string::npos);
}

// An MS/MSD report as the results database keeps it: the spiked sample, its date and matrix, and per
// spiked compound its recoveries and RPD.
ReportRecord MsMsdReport(const std::string& sample, const std::string& date, const std::string& matrix,
                         std::vector<SpikeRecord> spikes, ReportKind kind = ReportKind::MsMsdReport) {
  ReportRecord r;
  r.report.kind = kind;
  // The reports made here share one print time and one hash. The tests rely on the store keeping
  // them as separate reports all the same.
  r.report.printedAt = "2026-12-22T14:30:05-05:00";
  r.report.printedSha256 = std::string(64, 'b');
  r.sample.header.LabSampleNumber = sample;
  r.sample.header.DateAnalysed = date;
  r.sample.header.ListCode = "VO";
  r.sample.header.MatrixCode = matrix;
  r.spikes = std::move(spikes);
  return r;
}

SpikeRecord Spike(const char* name, double ms, double msd, double rpd, const char* comment = "") {
  // The fields are filled by position, so a change in the order of SpikeRecord must be followed
  // here.
  return {1, name, "", 50, 0, 0, 0, ms, msd, rpd, comment};
}

// The MS/MSD reports kept give each spiked compound's recovery limits from its MS and MSD recoveries and
// its RPD limit from above only; a compound not found leaves no value, and a Form III of the same
// analysis as an MS/MSD page counts once.
TEST_F(QcCommand, SpikeRecoveryAndRpdLimitsFromTheKeptMsMsdReports) {
  {
    const std::unique_ptr<ResultsStore> db = OpenResultsStore("", "");
    db->Store(MsMsdReport("MW1", "12/01/26", "W", {Spike("Benzene", 90, 100, -10.5), Spike("Toluene", 95, 97, 2)}));
    // Toluene's zeros come with "not found" and are no recoveries. Taken as such they would make n
    // 4 and the mean (95 + 97 + 0 + 0) / 4 = 48 instead of 96.
    db->Store(MsMsdReport("MW2", "12/02/26", "W", {Spike("Benzene", 100, 110, -9.5), Spike("Toluene", 0, 0, 0, "not found")}));
    // The same sample and date as the page above, with figures chosen to stand out: if counted,
    // Benzene would have n 8 instead of 6 and recoveries of 1.0 among its points.
    db->Store(MsMsdReport("MW2", "12/02/26", "W", {Spike("Benzene", 1, 1, 99)}, ReportKind::FormIII));
    db->Store(MsMsdReport("MW3", "12/03/26", "W", {Spike("Benzene", 80, 120, 40)}));
    db->Store(MsMsdReport("SB1", "12/03/26", "S", {Spike("Benzene", 70, 75, 7)}));
  }
  // Warning limits lie two sd from the mean and control limits three. Benzene's mean 100 and sd
  // 14.14 give 71.7 to 128.3 and 57.6 to 142.4; its RPDs, with upper limits only, give 20 + 2 x
  // 17.33 = 54.7 and 20 + 3 x 17.33 = 72.0. Toluene has a single RPD and thus no sd, so its limits
  // stay empty.
  const Outcome o = Run({"VO", "--matrix", "water"});
  ASSERT_EQ(o.code, 0) << o.err;
  for (const char* tail : {"", "-spike", "-rpd"})
    for (const char* file : {"QCLIMITS-VO-water", "QCPOINTS-VO-water"})
      EXPECT_TRUE(Exists(std::string(file) + tail + ".csv")) << file << tail;
  EXPECT_TRUE(Exists("QCCHART-VO-water-spike.pdf"));
  EXPECT_TRUE(Exists("QCCHART-VO-water-rpd.pdf"));
  EXPECT_FALSE(Exists("QCLIMITS-VO-soil-spike.csv")) << "only the matrix asked for";
  // Benzene: 90 100 100 110 80 120, mean 100, sd sqrt(1000 / 5); Toluene 95 97.
  EXPECT_EQ(Read("QCLIMITS-VO-water-spike.csv"),
            "compound,n,mean,sd,lower warning,upper warning,lower control,upper control,provisional\r\n"
            "Benzene,6,100.0,14.1,71.7,128.3,57.6,142.4,yes\r\n"
            "Toluene,2,96.0,1.4,93.2,98.8,91.8,100.2,yes\r\n");
  // The RPDs by their size: 10.5 9.5 40, mean 20, sd sqrt(600.5 / 2) = 17.3.
  EXPECT_EQ(Read("QCLIMITS-VO-water-rpd.csv"),
            "compound,n,mean,sd,lower warning,upper warning,lower control,upper control,provisional\r\n"
            "Benzene,3,20.0,17.3,,54.7,,72.0,yes\r\n"
            "Toluene,1,2.0,,,,,,yes\r\n");
  const std::string points = Read("QCPOINTS-VO-water-spike.csv");
  EXPECT_EQ(points.substr(0, points.find('\r')),
            "sample,run,date analysed,compound,recovery,outside warning,outside control,trend,rules");
  EXPECT_NE(points.find("MW3,MSD,12-03-2026,Benzene,120.0,no,no,,"), std::string::npos) << points;
  EXPECT_EQ(points.find(",1.0,"), std::string::npos) << "the Form III of MW2 counted again";
  // The three are MW1, MW2 and MW3: the Form III adds no fourth, and the soil sample SB1 belongs
  // to another matrix.
  EXPECT_NE(o.out.find("VO water  MS/MSD RPD  GC/MS VOLATILE ORGANICS ANALYSIS\n3 samples"), std::string::npos)
      << o.out;
}

// Freezing keeps the limits of now with who froze them and when; a newer freeze takes effect on its
// date, --limits lists both, and freezing needs the database.
TEST_F(QcCommand, LimitsFrozenAndTheirHistory) {
  {
    const std::unique_ptr<ResultsStore> db = OpenResultsStore("", "");
    db->Store(MsMsdReport("MW1", "12/01/26", "W", {Spike("Benzene", 90, 100, 10)}));
    db->Store(MsMsdReport("MW2", "12/02/26", "W", {Spike("Benzene", 100, 110, 20)}));
  }
  // The last field is the offset from UTC in minutes: -300 is the -05:00 in the stamps below.
  FixedClock clock(DateTime{2026, 12, 22, 14, 30, 5, 0, -300});
  // The clock is captured by reference, so setting its day between runs moves the time of the next
  // freeze.
  auto run = [&](const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunQcCommandAt(args, out, err, clock, "mkowalski");
    return Outcome{code, out.str(), err.str()};
  };
  // Having no frozen limits yet is an answer, not an error, hence code 0.
  const Outcome none = run({"VO", "--limits"});
  EXPECT_EQ(none.code, 0) << none.err;
  EXPECT_EQ(none.out, "No limits of VO have been frozen.\n");

  // Five limits: the three surrogates of the demo hold files, and Benzene's recovery and RPD.
  // Without --effective they take effect on the clock's own day.
  const Outcome frozen = run({"VO", "--freeze", "--matrix", "water"});
  ASSERT_EQ(frozen.code, 0) << frozen.err;
  EXPECT_NE(frozen.out.find("frozen: 5 limits of VO, for samples analysed from 12-22-2026 on"), std::string::npos)
      << frozen.out;
  EXPECT_FALSE(Exists("QCLIMITS-VO-water.csv")) << "a freeze writes no tables";
  clock.now.day = 23;
  // Starting at 12-02-2026 leaves MW1 out, so the second freeze rests on other data than the
  // first, and it takes effect later than the day it is made.
  const Outcome newer = run({"VO", "--freeze", "--matrix", "water", "--since", "12-02-2026", "--effective",
                             "01-01-2027"});
  ASSERT_EQ(newer.code, 0) << newer.err;
  // Each freeze is on the audit trail, whose chain stays whole.
  const std::string log = ReadFileBytes(kAuditLogName);
  EXPECT_TRUE(VerifyAuditLog(log).intact) << log;
  size_t freezes = 0;
  // The tabs on both sides match the whole field, so the word inside some other text is not
  // counted.
  for (size_t at = log.find("\tqc-frozen\t"); at != std::string::npos; at = log.find("\tqc-frozen\t", at + 1)) ++freezes;
  EXPECT_EQ(freezes, 2u) << log;
  EXPECT_NE(log.find("effective 01-01-2027"), std::string::npos) << log;

  const std::vector<FrozenLimits> kept = OpenResultsStore("", "")->FrozenLimitsOf("VO");
  ASSERT_FALSE(kept.empty());
  // The list runs from the earliest effective date to the latest, so front() belongs to the first
  // freeze and back() to the second.
  const FrozenLimits& first = kept.front();
  EXPECT_EQ(first.frozenBy, "mkowalski");
  EXPECT_EQ(first.frozenAt, "2026-12-22T14:30:05-05:00");
  EXPECT_EQ(first.effective, (CalendarDate{2026, 12, 22}));
  EXPECT_EQ(first.kind, QcKind::Surrogate);
  const auto benzene = std::find_if(kept.begin(), kept.end(), [](const FrozenLimits& f) {
    return f.compound == "Benzene" && f.kind == QcKind::SpikeRecovery;
  });
  // Without a match the iterator must not be followed, so the test stops here.
  ASSERT_NE(benzene, kept.end());
  // The first match comes from the first freeze. n counts recoveries, not samples: 90, 100, 100
  // and 110 from two reports; the second freeze would give 2.
  EXPECT_EQ(benzene->n, 4);
  EXPECT_EQ(benzene->firstDate, "12-01-2026");
  EXPECT_EQ(benzene->lastDate, "12-02-2026");
  EXPECT_EQ(kept.back().effective, (CalendarDate{2027, 1, 1}));
  EXPECT_EQ(kept.back().frozenAt, "2026-12-23T14:30:05-05:00");

  const Outcome history = run({"VO", "--limits"});
  ASSERT_EQ(history.code, 0) << history.err;
  EXPECT_NE(history.out.find("VO water  effective 12-22-2026  frozen 2026-12-22T14:30:05-05:00 by mkowalski"),
            std::string::npos)
      << history.out;
  EXPECT_NE(history.out.find("VO water  effective 01-01-2027  frozen 2026-12-23T14:30:05-05:00 by mkowalski"),
            std::string::npos);
  // The last two figures are the control limits: mean 100, sd sqrt(200 / 3) = 8.165, and 100 less
  // and plus three times that is 75.5 and 124.5.
  EXPECT_NE(history.out.find("spike-recovery Benzene                    4  12-01-2026 12-02-2026   75.5  124.5"),
            std::string::npos)
      << history.out;

  const struct {
    std::vector<std::string> args;
    int code;
    const char* err;
  } refused[] = {
      {{"VO", "--effective", "01-01-2027"}, 2, "chemrep qc: --effective is the date a freeze takes effect: give it "
                                               "with --freeze"},
      {{"VO", "--freeze", "--effective", "2027-01-01"}, 2, "chemrep qc: --effective needs a date MM-DD-YYYY, not "
                                                         "2027-01-01"},
      {{"VO", "--freeze", "--database", "none"}, 1, "chemrep qc: --freeze needs the results database"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.err);
    const Outcome o = run(c.args);
    EXPECT_EQ(o.code, c.code);
    // Only the start of the error text is compared, so more may follow it.
    EXPECT_EQ(o.err.rfind(c.err, 0), 0u) << o.err;
  }
}

}  // namespace
}  // namespace chemrep::testing
